#pragma once
// "我的": the me screen, root of the user centre. The current user's header (profile,
// counters, activities, banners) over a grouped menu; every row, counter and activity opens
// its screen by class name, or runs one of the actions "CallPhone" (dial the hotline),
// "WEB_TG" (share the promotion link) and "WEB_Kyv" (the earnings page); those two, and the
// banners, open only http and https addresses. The home screen pushes a new one by the name
// "UserVC" each time.
//
//   auto me = core::Registry::shared().createAs<ui::ViewController>("UserVC");
//   navigation->pushViewController(me, true);
//
// The banners and the profile load when the screen loads and again at every appearance (so
// twice at first display) and on a pull-down; only the newest request's reply counts. A
// profile reply is laid over the stored user record when it names the stored user (a
// reply for someone else, or no dictionary, changes nothing), then the ranking preview
// (three top spenders, or an anchor's top three fans) loads. The balance row follows every
// kUserUpdateUserInformationNTSNames.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "foundation/session/UserInfo.h"
#include "foundation/session/UserModel.h"
#include "home/rank/RankListModel.h"
#include "platform/core/Json.h"
#include "platform/ui/TableView.h"
#include "usercenter/me/UserTableHeaderView.h"

namespace vyx {

class UserVC : public BasisVC,
               public ui::TableViewDataSource,
               public ui::TableViewDelegate,
               public UserTableHeaderViewDelegate {
public:
    static constexpr int kRankPreviewSize = 3;

    static std::shared_ptr<UserVC> create() { return std::make_shared<UserVC>(); }

    const std::shared_ptr<ui::TableView>& userTable();
    const std::shared_ptr<UserTableHeaderView>& userTableHeaderView();
    // The menu (UserMenu.h), built from the stored record on first use.
    const core::Json& contentDataSource();
    const std::shared_ptr<UserModel>& userModel() const { return userModel_; }

    // Banners and profile.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;

    // The ranking preview.
    void updateRichRank();
    void updateBalance();
    // For an anchor the verification row becomes "我的直播".
    void updateUserApplyState();
    void pushUserActionVcWithClassName(const std::string& className);
    void stopRefresh();

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void userActionClickedWithClassNameString(const std::string& className) override;
    void pushUserCenterVc() override;
    void clickedBannerIdx(int index) override;
    void reloadTableHeaderView() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool isAnchor() const;
    void showProfile(const UserInfo::LoginStamp& asked, std::shared_ptr<UserModel> model, const core::Json& data);
    void showRanking(const std::optional<std::vector<std::shared_ptr<RankListModel>>>& list);
    void reloadRow(int section, int row);
    void push(const ui::ViewControllerPtr& screen);

    std::shared_ptr<ui::TableView> userTable_;
    std::shared_ptr<UserTableHeaderView> userTableHeaderView_;
    core::Json contentDataSource_;
    std::shared_ptr<UserModel> userModel_;
    NewestLoad newestProfile_;
    NewestLoad newestBanners_;
};

}  // namespace vyx
