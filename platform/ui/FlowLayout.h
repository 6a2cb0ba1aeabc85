#pragma once
// Lays a collection view's items out in lines, section after section, along its scroll
// direction: a section's header, then its inset, its items in lines, the inset's far side
// and its footer. Sizes, insets, spacings and header and footer sizes come from the
// collection view's delegate where it is a CollectionViewDelegateFlowLayout and answers,
// else from the layout's own values. The collection view owns its layout.
//
//   auto layout = FlowLayout::create();
//   layout->setItemSize({(375 - 27) / 2.0, (375 - 27) / 2.0});
//   layout->setMinimumLineSpacing(7);
//   layout->setSectionInset({10, 10, 10, 10});
//   auto grid = CollectionView::create({0, 0, 375, 600}, layout);
//
// The lines, vertical scrolling (horizontal swaps the axes): a line takes items from the
// left while they fit in the width less the content inset and the section inset, at least
// the minimum item spacing apart. Every line but a section's last is spread to the full
// width (equal gaps, the first item at the left inset, the last at the right one); the last
// line keeps the minimum spacing from the left. A line is as tall as its tallest item,
// whose neighbours are centred on it, and lines are the minimum line spacing apart. Headers
// and footers span the whole width at the height of their reference size (a height of 0:
// none). An item wider than the line stands on a line of its own. The content size is the
// width by the bottom of the last section.
//
// The frames are worked out when first needed after invalidateLayout, which reloads, a new
// size of the collection view and every change of the layout's values call.
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace vyx::ui {

class CollectionView;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

inline constexpr const char* kCollectionElementKindSectionHeader = "CollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter = "CollectionElementKindSectionFooter";

class FlowLayout : public core::Object {
public:
    static std::shared_ptr<FlowLayout> create();

    CollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(CollectionViewScrollDirection direction);
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    // Between lines, and between items of a line.
    double minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    const EdgeInsets& sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& insets);
    Size headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(Size size);
    Size footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(Size size);

    std::shared_ptr<CollectionView> collectionView() const { return collectionView_.lock(); }
    void invalidateLayout();

    // In the collection view's content, laid out first when needed; nothing for an item or
    // a header or footer the sections do not have.
    Size collectionViewContentSize();
    std::optional<Rect> frameForItem(const IndexPath& indexPath);
    std::optional<Rect> frameForSupplementaryView(const std::string& kind, int section);

private:
    friend class CollectionView;
    struct Section {
        std::optional<Rect> header, footer;
        std::vector<Rect> items;
        Rect extent;  // the whole section, header to footer
    };

    void prepare(CollectionView& collectionView);
    void layOutSection(CollectionView& collectionView, int section, double cross, double& main);
    Rect flowRect(double main, double cross, double mainSize, double crossSize) const;
    bool ensurePrepared();

    CollectionViewScrollDirection scrollDirection_ = CollectionViewScrollDirection::Vertical;
    Size itemSize_{50, 50};
    double minimumLineSpacing_ = 10;
    double minimumInteritemSpacing_ = 10;
    EdgeInsets sectionInset_;
    Size headerReferenceSize_;
    Size footerReferenceSize_;

    std::weak_ptr<CollectionView> collectionView_;
    bool prepared_ = false;
    std::vector<Section> sections_;
    Size contentSize_;
};

}  // namespace vyx::ui
