/*
 * Shows a tab bar above a table of account records, with the controller as delegate of both and as
 * the table's data source. Each view is built by its accessor on first use and kept for later
 * calls, so initializeUserInterface creates them simply by adding them. The row count is fixed and
 * depends on neither the section nor the selected tab.
 */
#include "usercenter/pay/UserActionAccountDetailVC.h"

#include "foundation/base/ListPlaceholder.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/LayoutConstraint.h"
#include "usercenter/UserCentreTabBar.h"
#include "usercenter/pay/UserActionAccountDetailTableCell.h"

namespace vyx {

const std::shared_ptr<SlideView>& UserActionAccountDetailVC::slideView() {
    if (slideView_) return slideView_;
    slideView_ = makeUserCentreTabBar({"送出礼物", "收到礼物", "充值记录", "购买记录"});
    // The controller owns the bar, so the bar gets a weak reference back; a strong one would form
    // a cycle and keep both alive.
    slideView_->setDelegate(weakSelf<UserActionAccountDetailVC>());
    slideView_->autoAdjust();
    return slideView_;
}

const std::shared_ptr<ui::TableView>& UserActionAccountDetailVC::accountDetailTable() {
    if (accountDetailTable_) return accountDetailTable_;
    accountDetailTable_ = ui::TableView::create();
    accountDetailTable_->setDataSource(weakSelf<UserActionAccountDetailVC>());
    accountDetailTable_->setDelegate(weakSelf<UserActionAccountDetailVC>());
    // Zero turns height estimation off, so the content size comes from the real heights and
    // doesn't shift while scrolling.
    accountDetailTable_->setEstimatedRowHeight(0);
    accountDetailTable_->setEstimatedSectionHeaderHeight(0);
    accountDetailTable_->setEstimatedSectionFooterHeight(0);
    accountDetailTable_->setRowHeight(kRowHeight);
    // The cell leaves its own one-point gap at the bottom, so a system separator would double the
    // line.
    accountDetailTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    accountDetailTable_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    accountDetailTable_->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    accountDetailTable_->setShowsVerticalScrollIndicator(false);
    accountDetailTable_->setShowsHorizontalScrollIndicator(false);
    return accountDetailTable_;
}

void UserActionAccountDetailVC::initializeUserInterface() {
    view()->addSubview(slideView());
    view()->addSubview(accountDetailTable());
    // Both views must be in the hierarchy before pinning, since the constraints need a common
    // ancestor. The top inset keeps the table below the tab bar.
    ui::LayoutConstraint::pinEdges(accountDetailTable(), view(),
                                   {kUserCentreTabBarHeight, 0, ListPlaceholder::bottomInset(), 0});
}

int UserActionAccountDetailVC::numberOfRowsInSection(ui::TableView&, int) { return kRowCount; }

ui::TableViewCellPtr UserActionAccountDetailVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath&) {
    return BasisTableCell::nibCellWithTableView<UserActionAccountDetailTableCell>(&tableView);
}

void UserActionAccountDetailVC::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Clears the highlight, which would otherwise stay on the tapped row.
    tableView.deselectRow(indexPath, true);
}

}  // namespace vyx
