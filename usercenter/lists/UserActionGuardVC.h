#pragma once
// "我的守护": two tabs over one paged list of users, "守护我的" (who guards the current user,
// guard type 1, shown first) and "我守护的" (whom the current user guards, type 0). A tab
// change asks page 1 of its type and keeps the old rows until that page arrives; a row opens
// that user's page. An empty list is a bare table. The line under the navigation bar is
// hidden while the page shows.
//
// Paging follows UserListPaging.h; a reply for a tab that is no longer shown is dropped.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "foundation/slide/SlideView.h"
#include "platform/ui/TableView.h"
#include "usercenter/lists/UserListPaging.h"
#include "usercenter/user/UserListModel.h"

namespace vyx {

class UserActionGuardVC : public BasisVC,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public SlideViewDelegate {
public:
    static constexpr int kGuardsMeTab = 101;
    static constexpr int kIGuardTab = 102;

    static std::shared_ptr<UserActionGuardVC> create() { return std::make_shared<UserActionGuardVC>(); }

    // The tab bar and the list, each made on first use.
    const std::shared_ptr<SlideView>& slideView();
    const std::shared_ptr<ui::TableView>& guardTable();
    const UserListModel::Users& guardContents() const { return guardContents_; }
    // 1: who guards the current user; 0: whom the current user guards.
    int guardType() const { return guardType_; }
    const NewestLoad& userListLoads() const { return loads_; }

    // Loads page `page()` of the list `guardType()`.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;

    void slideView(SlideView& slideView, ui::Button& clickedItem) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    // Asks the server for a page of the guard list of the type.
    virtual void queryPage(int page, int guardType, UserListModel::ListComplate reply);
    bool hidesNavigationBarLine() const override { return true; }

private:
    std::shared_ptr<SlideView> slideView_;
    std::shared_ptr<ui::TableView> guardTable_;
    UserListModel::Users guardContents_;
    int guardType_ = 1;
    NewestLoad loads_;
};

}  // namespace vyx
