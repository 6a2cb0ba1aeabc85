#pragma once
// The app's grid that shows the common empty-list picture: "chanpin_kong_icon" above
// "暂无数据" (system font 15, "bfc7d3") while it has no items, moved down by half of what
// the grid is shorter than the screen, so a short grid shows it nearer the screen's centre.
// It is its own placeholder source; touches on its bare background (no item or subview) go
// to the views behind it.
//
//   auto grid = BasisCollectionView::create(frame, layout);
//
// However it is made (create(), make_shared of it or of a subclass), the grid installs its
// placeholder as soon as it is held by a shared_ptr and used: added to a view, laid out or
// asked for the placeholder. The placeholder is checked at every layout pass of the grid and
// asked afresh when the number of items has changed.
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/EmptyDataSet.h"
#include "platform/ui/CollectionView.h"

namespace vyx {

class BasisCollectionView : public ui::CollectionView, public kits::EmptyDataSetSource {
public:
    static std::shared_ptr<BasisCollectionView> create(const ui::Rect& frame, std::shared_ptr<ui::FlowLayout> layout);
    using ui::CollectionView::CollectionView;

    // The placeholder, installed on first need however the list was made.
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet();

    // A touch on the grid itself (not on an item or subview) hits nothing.
    std::shared_ptr<ui::View> hitTest(ui::Point point) override;

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    // Marks the grid for layout; (screen height - own height) / 2.
    double verticalOffsetForEmptyDataSet(ui::ScrollView& list) override;

protected:
    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    // Installs the placeholder once the list is held by a shared_ptr (it needs one).
    void setupEmptyDataShow();

    std::shared_ptr<kits::EmptyDataSetView> emptyDataSet_;
};

}  // namespace vyx
