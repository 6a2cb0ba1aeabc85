#pragma once
// A user's page (or the viewer's own): the photo header with the profile, four tabs (the
// user's posts, whom the user follows, the user's fans, the user's guards), and on another
// user's page the private-message and follow buttons at the bottom. From here the viewer
// follows or unfollows, reports or blocks the user, opens the guard page, the fans ranking,
// the owner's live room, a post, a user of the lists, and on the own page profile editing.
//
// Made by class name too, since the room entry that opens it is also entered from it:
// core::Registry knows "SeeUserVC" and its actions "setUId" (argument: a JSON string) and
// "setUseAnimationDismiss" (argument: a JSON boolean); anything else is ignored.
//
//   auto page = core::Registry::shared().createAs<ui::ViewController>("SeeUserVC");
//   core::Registry::shared().perform(*page, "setUId", "10300");
//
// Loading: the profile (with the loading indicator) and the top three fans at once, then the
// posts' page 1. A tab change asks its page 1, a pull-down the profile, the fans and page 1
// again, a pull-up the next page; 20 rows a page, fewer put load-more into its no-more-data
// state. Only the reply to the newest list request counts, and the rows are drawn by the kind
// of records they hold, so a late reply of a tab left behind never lands under another tab.
// Likewise only the newest profile and fans preview count: an older one that answers late
// never replaces a newer one.
// Report and block name the loaded profile's user: before it has loaded they send nothing.
//
// The system bar is hidden while the page shows; its own top bar slides in once a drag ends
// below the top bar's height and out again above it.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <string>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "usercenter/lists/UserListPaging.h"
#include "usercenter/profile/EditDetailUserInfoVC.h"
#include "usercenter/user/SeeUserModel.h"
#include "usercenter/user/SeeUserNavigationView.h"
#include "usercenter/user/SeeUserTableHeaderView.h"
#include "usercenter/user/UserListModel.h"

namespace vyx {

class SeeUserVC : public BasisVC,
                  public ui::TableViewDataSource,
                  public ui::TableViewDelegate,
                  public ui::NavigationControllerDelegate,
                  public FriendDynamicProtocol,
                  public SeeUserNavigationViewDelegate,
                  public SeeUserTableHeaderViewDelegate,
                  public EditDetailUserInfoVCDelegate {
public:
    static constexpr int kPageSize = 20;
    static constexpr double kUserRowHeight = 80;

    static std::shared_ptr<SeeUserVC> create() { return std::make_shared<SeeUserVC>(); }

    // Whose page this is; set before the page shows.
    const std::string& uId() const { return uId_; }
    void setUId(const std::string& uId) { uId_ = uId; }
    // The page leaves with the fade it came in with.
    bool useAnimationDismiss() const { return useAnimationDismiss_; }
    void setUseAnimationDismiss(bool fade) { useAnimationDismiss_ = fade; }
    bool isOwnPage() const;

    // The current tab's service; empty until the first list load.
    const std::string& userCenterTypeURLString() const { return userCenterTypeURLString_; }
    // The rows: posts or users, whichever the last applied page held.
    bool showsPosts() const { return rowsArePosts_; }
    const DynamicContentModel::Posts& posts() const { return posts_; }
    const UserListModel::Users& users() const { return users_; }
    const std::shared_ptr<SeeUserModel>& userModel() const { return userModel_; }
    // A list page has been asked for and its reply has not come.
    bool isLoadingList() const { return loads_.running(); }

    const std::shared_ptr<ui::TableView>& seeUserTable();
    const std::shared_ptr<SeeUserTableHeaderView>& tableHeaderView();
    const std::shared_ptr<SeeUserNavigationView>& navigationView();
    const std::shared_ptr<ui::Button>& linkMessageBtn();
    const std::shared_ptr<ui::Button>& focusBtn();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    // The profile and the fans preview.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    // The current tab's page `page()`.
    void requestTableDataSoure();
    void stopRefresh();
    void userActionEventsWithSelf(bool own);
    void openGuardEvents();
    void pushFriendDynamicDetailVCWithSection(int64_t section);
    void linkMessageClicked();
    void focusClicked();
    void goBackLastVc() override;

    // Header and bar.
    void goBack() override { goBackLastVc(); }
    void againSetHeaderView() override;
    // The signature editor, saving through the profile's own request.
    void editUserSaying() override;
    void editSuccessWithFixText(const std::string& text, const core::Json& info) override;
    void lookUserFansRankList() override;
    // Enters the owner's live room; nothing on the viewer's own page.
    void pushUserLiveRoom() override;
    void seeUserTableHeaderViewWithOpenGuardBtn(SeeUserTableHeaderView&, ui::Button&) override { openGuardEvents(); }
    void seeUserTableHeaderViewWithActionBtn(SeeUserTableHeaderView&, ui::Button& button) override;
    void seeUserTableHeaderViewWithChangeUserContentIndex(SeeUserTableHeaderView&, int index) override;
    void seeUserNavigationViewWithOpenGuardBtn(SeeUserNavigationView&, ui::Button&) override { openGuardEvents(); }
    void seeUserNavigationViewWithActionBtn(SeeUserNavigationView&, ui::Button& button) override;

    // Table.
    int numberOfSectionsInTableView(ui::TableView&) override;
    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(ui::TableView&, int section) override;
    std::optional<double> heightForFooterInSection(ui::TableView&, int section) override;
    ui::ViewPtr viewForHeaderInSection(ui::TableView&, int section) override;
    ui::ViewPtr viewForFooterInSection(ui::TableView&, int section) override;
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewWillEndDragging(ui::ScrollView&, ui::Point velocity, ui::Point& targetContentOffset) override;

    // Navigation: the system bar hides before a user page and shows before any other.
    void willShowViewController(ui::NavigationController&, const ui::ViewControllerPtr&, bool animated) override;
    void didShowViewController(ui::NavigationController&, const ui::ViewControllerPtr&, bool animated) override;

    // Posts.
    void headerViewWithClickedTextInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t section) override;
    void headerViewWithClickedMoreInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t section) override;
    void footerView(FriendDynamicTableSectionFooterView&, int64_t section, int64_t tag) override;
    void playTheVideoAtIndexPath(const ui::IndexPath& indexPath) override;
    void didTableSelectCellWithIndexPath(const ui::IndexPath& indexPath) override;
    void reloadDynamicListWithSection(int64_t section, const std::shared_ptr<DynamicContentModel>& post) override;

protected:
    // Every list reply as it arrives, a replaced one's too.
    virtual void listReplyArrived() {}

private:
    bool onPostsTab() const;
    DynamicContentModel::Ptr postAt(int64_t section) const;
    void reloadPost(const DynamicContentModel::Ptr& post);
    void applyPosts(unsigned load, const std::optional<DynamicContentModel::Posts>& posts);
    void applyUsers(unsigned load, const std::optional<UserListModel::Users>& users);
    // Ends the refresh controls and sets load-more by the page's size; false for a replaced load.
    bool finishLoad(unsigned load, std::size_t count);
    void refreshAll();
    void loadNextPage();
    void report();
    void block();
    void pushByName(const char* className);

    std::string uId_;
    bool useAnimationDismiss_ = false;
    std::string userCenterTypeURLString_;
    int shownTab_ = 0;
    bool rowsArePosts_ = true;
    DynamicContentModel::Posts posts_;
    UserListModel::Users users_;
    std::shared_ptr<SeeUserModel> userModel_;
    NewestLoad loads_;
    NewestLoad profileLoads_, fansLoads_;
    bool followOut_ = false;  // a follow or unfollow has been sent and not answered
    std::weak_ptr<ui::NavigationControllerDelegate> formerNavigationDelegate_;

    std::shared_ptr<ui::TableView> seeUserTable_;
    std::shared_ptr<SeeUserTableHeaderView> tableHeaderView_;
    std::shared_ptr<SeeUserNavigationView> navigationView_;
    std::shared_ptr<ui::Button> linkMessageBtn_;
    std::shared_ptr<ui::Button> focusBtn_;
};

}  // namespace vyx
