#pragma once
// A small anchor grid cell: the anchor's cover (a random colour until it arrives) over the
// name, on a card with round corners. Nothing in the app lists anchors with it yet.
//
//   auto cell = BasisCollectionItem::nibCellWithCollectionView<FocusAnchorItem>(&grid, indexPath);
//   cell->parseEntity(anchors[indexPath.item()]);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class FocusAnchorItem : public BasisCollectionItem {
public:
    explicit FocusAnchorItem(const ui::Rect& frame = {});

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& anchorCoverImageV() const { return anchorCoverImageV_; }
    const std::shared_ptr<ui::Label>& anchorNameLabel() const { return anchorNameLabel_; }

    // Takes any anchor list record (it has `showcover` and `nickname`); any other record is
    // only kept.
    void parseEntity(const core::ObjectPtr& entity) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> anchorCoverImageV_;
    std::shared_ptr<ui::Label> anchorNameLabel_;
    ui::Size roundedSize_;
};

}  // namespace vyx
