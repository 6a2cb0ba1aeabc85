/*
 * Runs a paged user list from request to row tap. A load needs a service name; it takes a number
 * from loads_, asks for the current page, and on reply merges the users into the contents, reloads
 * the table and then refreshes the placeholder. Subclasses steer it by naming the service or by
 * overriding the query and the tap, and whole-list screens use replaceContents and removeRowOfUser
 * instead of paging. Table and placeholder are created together, so the table getter has to run
 * before the placeholder is used.
 */
#include "usercenter/lists/UserActionUserListVC.h"

#include <algorithm>
#include <utility>

#include "foundation/base/ListPlaceholder.h"
#include "platform/ui/LayoutConstraint.h"
#include "usercenter/lists/UserListTable.h"

namespace vyx {

const std::shared_ptr<ui::TableView>& UserActionUserListVC::userListTable() {
    if (userListTable_) return userListTable_;
    userListTable_ = makeUserListTable();
    userListTable_->setDataSource(weakSelf<UserActionUserListVC>());
    userListTable_->setDelegate(weakSelf<UserActionUserListVC>());
    emptyDataSet_ = kits::EmptyDataSetView::install(userListTable_);
    emptyDataSet_->setSource(weakSelf<UserActionUserListVC>());
    return userListTable_;
}

void UserActionUserListVC::initializeUserSource() {
    // Returns before a load is started, so loads_ is not left running with no reply to finish it,
    // which would block every later load-more.
    if (!core::json::isValidText(userListURLString_)) return stopRefresh();
    const unsigned load = loads_.start();
    // The reply is applied as the page asked here, even if page() has changed in the meantime.
    const int asked = page();
    queryPage(userListURLString_, asked, [weak = weakSelf<UserActionUserListVC>(), load, asked](auto users) {
        auto self = weak.lock();
        // A reply for a closed screen or a replaced load stops here, before it can touch the rows
        // or the placeholder.
        if (!self || !self->loads_.finish(load)) return;
        applyUserPage(*self->userListTable(), self->userListContents_, asked, users);
        self->emptyDataSet_->reloadEmptyDataSet();
    });
}

void UserActionUserListVC::queryPage(const std::string& service, int page, UserListModel::ListComplate reply) {
    UserListModel::queryUserListWithURLString(service, page, std::move(reply));
}

void UserActionUserListVC::initializeUserInterface() {
    // This call also creates emptyDataSet_, which the last line of the method dereferences.
    const auto& table = userListTable();
    view()->addSubview(table);
    ui::LayoutConstraint::pinEdges(table, view(), {0, 0, ListPlaceholder::bottomInset(), 0});
    installUserListPaging(table, weakSelf<UserActionUserListVC>());
    emptyDataSet_->reloadEmptyDataSet();
}

void UserActionUserListVC::stopRefresh() { stopUserListRefresh(*userListTable()); }

void UserActionUserListVC::replaceContents(UserListModel::Users users) {
    userListContents_ = std::move(users);
    userListTable()->reloadData();
    emptyDataSet_->reloadEmptyDataSet();
}

void UserActionUserListVC::removeRowOfUser(const std::string& userid) {
    auto found = std::find_if(userListContents_.begin(), userListContents_.end(),
                              [&](const auto& user) { return user->userid == userid; });
    if (found == userListContents_.end()) return;
    // Worked out before the erase, which invalidates the iterator: the third user gives row 2.
    const int row = static_cast<int>(found - userListContents_.begin());
    const auto& table = userListTable();
    // The table's deletion and the contents' erase belong to one batch, because the table compares
    // its row count before and after: with 5 users it must find 4 once the batch ends.
    table->performBatchUpdates([&] {
        table->deleteRows({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::Left);
        userListContents_.erase(found);
    });
    // Removing the last user leaves no rows, and this is what brings up the placeholder.
    emptyDataSet_->reloadEmptyDataSet();
}

int UserActionUserListVC::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(userListContents_.size());
}

ui::TableViewCellPtr UserActionUserListVC::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                 const ui::IndexPath& indexPath) {
    return userListCell(tableView, userListContents_, indexPath);
}

void UserActionUserListVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // An index at or past the end is ignored, so an empty list never reaches didSelectUser.
    if (indexPath.row >= static_cast<int>(userListContents_.size())) return;
    didSelectUser(userListContents_[indexPath.row]);
}

void UserActionUserListVC::didSelectUser(const std::shared_ptr<UserListModel>& user) {
    pushUserPage(*this, user->userid);
}

ui::ImagePtr UserActionUserListVC::imageForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::image(); }

std::optional<ui::AttributedString> UserActionUserListVC::titleForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::title("暂无数据");
}

double UserActionUserListVC::verticalOffsetForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::verticalOffset(0);
}

}  // namespace vyx
