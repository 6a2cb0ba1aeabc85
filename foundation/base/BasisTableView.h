#pragma once
// The app's table that shows the common empty-list picture: "chanpin_kong_icon" above
// "暂无数据" (system font 15, "bfc7d3"), centred, while it has no rows. It is its own
// placeholder source; touches on its bare background (no row, cell or subview) go to the
// views behind it, so a short list over a page does not block the page.
//
//   auto table = BasisTableView::create(frame);
//   table->setDataSource(weakSelf<OrdersVC>());
//
// However it is made (create(), make_shared of it or of a subclass), the table installs its
// placeholder as soon as it is held by a shared_ptr and used: added to a view, laid out or
// asked for the placeholder. The placeholder is checked at every layout pass of the table
// (after each reload and update) and asked afresh when the number of rows has changed.
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/EmptyDataSet.h"
#include "platform/ui/TableView.h"

namespace vyx {

class BasisTableView : public ui::TableView, public kits::EmptyDataSetSource {
public:
    static std::shared_ptr<BasisTableView> create(const ui::Rect& frame = {},
                                                  ui::TableViewStyle style = ui::TableViewStyle::Plain);
    using ui::TableView::TableView;

    // The placeholder, installed on first need however the list was made.
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet();

    // A touch on the table itself (not on a row, cell or subview) hits nothing.
    std::shared_ptr<ui::View> hitTest(ui::Point point) override;

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    // Lays the table out first; no offset.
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
