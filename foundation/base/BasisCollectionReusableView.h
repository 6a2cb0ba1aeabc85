#pragma once
// The base of the app's grid headers and footers. They come from class-level factories that
// register the view's class on the grid for a supplementary kind and dequeue it for an index
// path under a reuse identifier made of the class name and a suffix.
//
//   auto header = BasisCollectionReusableView::viewWithCollectionView<RankHeader>(
//       &collectionView, kind, indexPath);
//
// A view class derives from BasisCollectionReusableView, keeps its constructor's signature
// (a frame, defaulted) and builds its subviews there. The "layout file" form builds the same
// class in code and differs from the code form only by its identifier.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"

namespace vyx {

inline constexpr const char* kReusaLoadViewIdentifier = "kReusaLoadViewIdentifier";
inline constexpr const char* kReusaLoadNibViewIdentifierName = "kReusaLoadNibViewIdentifierName";

class BasisCollectionReusableView : public ui::CollectionReusableView {
public:
    explicit BasisCollectionReusableView(const ui::Rect& frame = {}) : ui::CollectionReusableView(frame) {}

    // A view of class V from the grid's queue for the kind, or a new one when there is no grid.
    template <class V>
    static std::shared_ptr<V> viewWithCollectionView(ui::CollectionView* collectionView, const std::string& kind,
                                                     const ui::IndexPath& indexPath) {
        return make<V>(collectionView, kind, indexPath, kReusaLoadViewIdentifier);
    }
    template <class V>
    static std::shared_ptr<V> nibViewWithCollectionView(ui::CollectionView* collectionView, const std::string& kind,
                                                        const ui::IndexPath& indexPath) {
        return make<V>(collectionView, kind, indexPath, kReusaLoadNibViewIdentifierName);
    }

private:
    template <class V>
    static std::shared_ptr<V> make(ui::CollectionView* collectionView, const std::string& kind,
                                   const ui::IndexPath& indexPath, const char* suffix) {
        if (!collectionView) return std::make_shared<V>();
        auto identifier = core::plainTypeName(typeid(V).name()) + suffix;
        collectionView->registerSupplementaryClass<V>(kind, identifier);
        return std::dynamic_pointer_cast<V>(
            collectionView->dequeueReusableSupplementaryView(kind, identifier, indexPath));
    }
};

}  // namespace vyx
