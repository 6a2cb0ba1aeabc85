/*
 * Shows two guard lists in one table and one contents vector, so a tab change swaps the rows
 * rather than the view. The tab and the page number are the state a load reads: a tab report or a
 * paging gesture sets them first and then calls initializeUserSource. That numbers the load,
 * queries, and lets only the newest load's reply reach the table.
 */
#include "usercenter/lists/UserActionGuardVC.h"

#include <utility>

#include "foundation/base/ListPlaceholder.h"
#include "platform/core/Registry.h"
#include "platform/ui/LayoutConstraint.h"
#include "usercenter/UserCentreTabBar.h"
#include "usercenter/lists/UserListTable.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionGuardVC)

const std::shared_ptr<SlideView>& UserActionGuardVC::slideView() {
    if (slideView_) return slideView_;
    slideView_ = makeUserCentreTabBar({"守护我的", "我守护的"});
    slideView_->setDelegate(weakSelf<UserActionGuardVC>());
    slideView_->autoAdjust();
    return slideView_;
}

const std::shared_ptr<ui::TableView>& UserActionGuardVC::guardTable() {
    if (guardTable_) return guardTable_;
    guardTable_ = makeUserListTable();
    guardTable_->setContentInset({0, 0, ListPlaceholder::bottomInset(), 0});
    guardTable_->setDataSource(weakSelf<UserActionGuardVC>());
    guardTable_->setDelegate(weakSelf<UserActionGuardVC>());
    return guardTable_;
}

void UserActionGuardVC::initializeUserSource() {
    const unsigned load = loads_.start();
    // Captured now because page() may have moved on by the time the reply arrives, and the reply
    // must be applied as the page that was asked.
    const int asked = page();
    queryPage(asked, guardType_, [weak = weakSelf<UserActionGuardVC>(), load, asked](auto users) {
        auto self = weak.lock();
        if (self && self->loads_.finish(load)) applyUserPage(*self->guardTable(), self->guardContents_, asked, users);
    });
}

void UserActionGuardVC::queryPage(int page, int guardType, UserListModel::ListComplate reply) {
    UserListModel::queryGuardUserListWithPage(page, guardType, std::move(reply));
}

void UserActionGuardVC::initializeUserInterface() {
    view()->addSubview(slideView());
    const auto& table = guardTable();
    view()->addSubview(table);
    ui::LayoutConstraint::pinEdges(table, view(), {kUserCentreTabBarHeight, 0, ListPlaceholder::bottomInset(), 0});
    installUserListPaging(table, weakSelf<UserActionGuardVC>());
}

void UserActionGuardVC::initializeNavigationBar() { setNavTitle("我的守护"); }

void UserActionGuardVC::slideView(SlideView&, ui::Button& clickedItem) {
    // Tag 101 gives type 1; any other tag, 102 included, gives type 0.
    const int type = clickedItem.tag() == kGuardsMeTab ? 1 : 0;
    // The bar's first report names the tab whose first page the view's loading already asked for.
    if (type == guardType_ && loads_.running()) return;
    // Must come before the load: after page 2 of one tab, the other tab would otherwise be asked
    // for page 2 and its rows appended to the first tab's.
    setPage(1);
    guardType_ = type;
    initializeUserSource();
}

int UserActionGuardVC::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(guardContents_.size()); }

ui::TableViewCellPtr UserActionGuardVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    return userListCell(tableView, guardContents_, indexPath);
}

void UserActionGuardVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // With 20 rows, an index of 20 or more opens nothing instead of reading past the end.
    if (indexPath.row >= static_cast<int>(guardContents_.size())) return;
    pushUserPage(*this, guardContents_[indexPath.row]->userid);
}

}  // namespace vyx
