#pragma once
// The plain user lists of the user centre: one table of users, loaded page by page from the
// service in userListURLString, with pull-down refresh, load-more, the "empty1" / "暂无数据"
// placeholder, and a row tap that opens that user's page. The fans and follows lists name
// their service; the room's admin list and blacklist load their whole list instead
// (RoomUserListVC).
//
//   class UserActionFansVC : public UserActionUserListVC {
//       void initializeUserSource() override { setUserListURLString("App.User.Followme"); UserActionUserListVC::initializeUserSource(); }
//   };
//
// Paging follows UserListPaging.h. An empty service sends nothing and only ends the refresh
// animations. A failed page counts as an empty one: page 1 empties the list.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <optional>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "platform/kits/EmptyDataSet.h"
#include "platform/ui/TableView.h"
#include "usercenter/lists/UserListPaging.h"
#include "usercenter/user/UserListModel.h"

namespace vyx {

class UserActionUserListVC : public BasisVC,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public kits::EmptyDataSetSource {
public:
    static std::shared_ptr<UserActionUserListVC> create() { return std::make_shared<UserActionUserListVC>(); }

    const std::string& userListURLString() const { return userListURLString_; }
    void setUserListURLString(std::string service) { userListURLString_ = std::move(service); }
    // The list, made on first use.
    const std::shared_ptr<ui::TableView>& userListTable();
    // The rows in display order.
    const UserListModel::Users& userListContents() const { return userListContents_; }
    const NewestLoad& userListLoads() const { return loads_; }
    // Made with the table.
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet() const { return emptyDataSet_; }

    // Loads page `page()` of userListURLString.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    // Ends the load-more animation, then the pull-down animation.
    void stopRefresh();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    double verticalOffsetForEmptyDataSet(ui::ScrollView& list) override;

protected:
    // Asks the server for a page of the service; a stand-in list may answer otherwise.
    virtual void queryPage(const std::string& service, int page, UserListModel::ListComplate reply);
    // A tap on a user's row: their page.
    virtual void didSelectUser(const std::shared_ptr<UserListModel>& user);

    // Replaces the rows and shows them (a whole-list load).
    void replaceContents(UserListModel::Users users);
    // Takes the user's row out in one batch, sliding left; nothing when that user has no row.
    void removeRowOfUser(const std::string& userid);
    NewestLoad& loads() { return loads_; }

private:
    std::string userListURLString_;
    std::shared_ptr<ui::TableView> userListTable_;
    std::shared_ptr<kits::EmptyDataSetView> emptyDataSet_;
    UserListModel::Users userListContents_;
    NewestLoad loads_;
};

}  // namespace vyx
