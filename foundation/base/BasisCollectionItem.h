#pragma once
// The base of the app's grid cells: a cell holds the model it shows (entity) and fills
// itself from it in parseEntity. Cells come from a class-level factory that registers the
// cell's class on the grid and dequeues it for an index path under a reuse identifier made of
// the class name and "kCollectionCellNibIdentifierName".
//
//   auto cell = BasisCollectionItem::nibCellWithCollectionView<GiftItem>(&collectionView, indexPath);
//   cell->parseEntity(gifts[indexPath.item()]);
//
// A cell class derives from BasisCollectionItem, keeps its constructor's signature (a frame,
// defaulted) and builds its subviews there, into contentView(); an override of parseEntity
// calls the base first. The platform loads these cells from a layout file named like the
// class; here the class builds itself in code.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"

namespace vyx {

inline constexpr const char* kCollectionCellNibIdentifierName = "kCollectionCellNibIdentifierName";

class BasisCollectionItem : public ui::CollectionViewCell {
public:
    explicit BasisCollectionItem(const ui::Rect& frame = {}) : ui::CollectionViewCell(frame) {}

    const core::ObjectPtr& entity() const { return entity_; }
    // Stores the model (also an empty one).
    virtual void parseEntity(const core::ObjectPtr& entity) { entity_ = entity; }

    // A cell of class Cell from the grid's queue (registered again on every call), or a new
    // one when there is no grid.
    template <class Cell>
    static std::shared_ptr<Cell> nibCellWithCollectionView(ui::CollectionView* collectionView,
                                                           const ui::IndexPath& indexPath) {
        if (!collectionView) return std::make_shared<Cell>();
        auto identifier = core::plainTypeName(typeid(Cell).name()) + kCollectionCellNibIdentifierName;
        collectionView->registerClass<Cell>(identifier);
        return std::dynamic_pointer_cast<Cell>(collectionView->dequeueReusableCell(identifier, indexPath));
    }

private:
    core::ObjectPtr entity_;
};

}  // namespace vyx
