/*
 * Shows the signed-in user's menu and keeps it as one Json value, built once from the stored
 * record and then patched row by row. initializeUserSource() asks for banners and profile; an
 * accepted profile goes through showProfile(), which asks for the ranking, and that reply ends in
 * showRanking(). Row taps and header buttons meet in pushUserActionVcWithClassName(), which runs
 * an action or creates a screen by class name. Callbacks hold the screen weakly, so a reply
 * landing after it is gone does nothing. Methods that write to the menu call contentDataSource()
 * first, since it may not have been built.
 */
#include "usercenter/me/UserVC.h"

#include <algorithm>
#include <cstddef>

#include "foundation/config/URLModel.h"
#include "foundation/helpers/BarButtonItems.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/session/UserInfo.h"
#include "foundation/share/ShareView.h"
#include "foundation/web/BasisWebModel.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/me/UserMenu.h"
#include "usercenter/me/UserTableCell.h"

namespace vyx {

VYX_REGISTER_CLASS(UserVC)

namespace user_vc_cpp {

constexpr const char* kShareTitle = "沐岚 - 开启一万种可能";
constexpr const char* kShareDesc = "沐岚 - 开启一万种可能,更多精彩等你发现";
constexpr const char* kUnderReviewTip = "资料正在审核~";
constexpr double kSectionHeaderHeight = 10;

}  // namespace user_vc_cpp

// The member is set before the header is attached, so a reloadTableHeaderView() call in the middle
// would find this same table. Data source and delegate are handed over as weak references: the
// screen owns the table, and a strong one back would keep both alive.
const std::shared_ptr<ui::TableView>& UserVC::userTable() {
    if (userTable_) return userTable_;
    userTable_ = ui::TableView::create({}, ui::TableViewStyle::Grouped);
    userTable_->setDataSource(weakSelf<UserVC>());
    userTable_->setDelegate(weakSelf<UserVC>());
    userTable_->setEstimatedRowHeight(0);
    userTable_->setEstimatedSectionHeaderHeight(0);
    userTable_->setEstimatedSectionFooterHeight(0);
    userTable_->setSectionFooterHeight(0);
    userTable_->setRowHeight(50);
    userTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    userTable_->setBackgroundColor(ui::Color::whiteColor());
    userTable_->setShowsVerticalScrollIndicator(false);
    userTable_->setShowsHorizontalScrollIndicator(false);
    userTable_->setTableHeaderView(userTableHeaderView());
    return userTable_;
}

const std::shared_ptr<UserTableHeaderView>& UserVC::userTableHeaderView() {
    if (userTableHeaderView_) return userTableHeaderView_;
    userTableHeaderView_ = UserTableHeaderView::create();
    userTableHeaderView_->setDelegate(weakSelf<UserVC>());
    return userTableHeaderView_;
}

// Null means not built yet. The result is a snapshot: a tgurl or shouyi stored later adds no row
// to a menu that already exists, while the balance, ranking and anchor rows are patched by their
// own methods.
const core::Json& UserVC::contentDataSource() {
    if (contentDataSource_.is_null()) contentDataSource_ = UserMenu::build(*UserInfo::sharedUserInfo());
    return contentDataSource_;
}

void UserVC::viewDidLoad() {
    BasisVC::viewDidLoad();
    core::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kUserUpdateUserInformationNTSNames,
                                                          [weak = weakSelf<UserVC>()](const core::Notification&) {
                                                              if (auto self = weak.lock()) self->updateBalance();
                                                          });
    // Catches a balance stored after the menu was built but before the observer was in place.
    updateBalance();
}

void UserVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItems({});
    initializeNavigationBar();
    initializeUserSource();
}

// Banners and profile have a counter each. start() hands out a ticket and finish() accepts just
// the latest one, so of tickets 1 and 2 a reply to 1 is dropped even if it lands last. finish() is
// asked before the null test, so it hears of a failed reply as well.
void UserVC::initializeUserSource() {
    const unsigned banners = newestBanners_.start();
    UserModel::queryUserBannnerComplate([weak = weakSelf<UserVC>(), banners](auto list) {
        auto self = weak.lock();
        if (!self || !self->newestBanners_.finish(banners) || !list) return;
        self->userTableHeaderView()->setBannerArr(std::move(*list));
    });
    const unsigned profile = newestProfile_.start();
    // The login stamp is taken now, when the question is asked. Read inside the callback it would
    // name whoever is signed in by then, and mergeUserRecord() could not tell that the login had
    // changed.
    UserModel::queryUserAllMessageComplate(
        [weak = weakSelf<UserVC>(), profile, asked = UserInfo::currentLogin()](std::shared_ptr<UserModel> model,
                                                                               const core::Json& data) {
            auto self = weak.lock();
            if (!self || !self->newestProfile_.finish(profile) || !model) return;
            self->showProfile(asked, std::move(model), data);
        });
    // Ends the pull-down at once; it does not wait for the replies.
    stopRefresh();
}

// The reply is laid over the stored record rather than replacing it: a reply for a login
// that has ended, one that names another user, or one without a dictionary is refused, and
// keys the reply lacks keep their values.
void UserVC::showProfile(const UserInfo::LoginStamp& asked, std::shared_ptr<UserModel> model, const core::Json& data) {
    // The merge goes first because its refusal must leave model, header and rows untouched. After
    // that userModel_ has to be set before updateRichRank() and updateUserApplyState(), which both
    // go by isAnchor().
    if (!UserInfo::mergeUserRecord(asked, data)) return;
    userModel_ = std::move(model);
    updateRichRank();
    userTableHeaderView()->setUModel(userModel_);
    updateUserApplyState();
    userTable()->reloadData();
}

void UserVC::initializeUserInterface() {
    const auto& table = userTable();
    view()->addSubview(table);
    ui::LayoutConstraint::pinEdges(table, view(), {0, 0, 0, 0});
    // The ranking is asked for here as well, so it refreshes even when the profile reply is
    // refused.
    Refresh::addObjectDown_pullRefresh(table, [weak = weakSelf<UserVC>()] {
        if (auto self = weak.lock()) {
            self->initializeUserSource();
            self->updateRichRank();
        }
    });
}

void UserVC::initializeNavigationBar() {
    auto close = ui::Image::named("liveRoom_icon_anchor_close-1");
    navigationItem()->setRightBarButtonItem(
        BarButtonItems::initRightItemWithImage(close, close, [weak = weakSelf<UserVC>()](ui::Button&) {
            auto self = weak.lock();
            if (auto navigation = self ? self->navigationController() : nullptr) navigation->popViewControllerAnimated(true);
        }));
}

// Goes by the last accepted profile, not the stored record: until a reply has been accepted the
// answer is false, even for a user whose record says 1.
bool UserVC::isAnchor() const { return userModel_ && core::text::integerValue(userModel_->isachor) != 0; }

// isAnchor() is tested here to choose the list to ask for and again in showRanking() for title and
// target, so those two follow the profile held when the reply lands.
void UserVC::updateRichRank() {
    auto complate = [weak = weakSelf<UserVC>()](std::optional<RankListModel::RankList> list) {
        if (auto self = weak.lock()) self->showRanking(list);
    };
    if (!isAnchor()) {
        return RankListModel::queryRankListWithRankURL("App.User.Costlist", "1", kRankPreviewSize, complate);
    }
    RankListModel::queryFanRankListWithType("1", kRankPreviewSize, UserInfo::sharedUserInfo()->userid, complate);
}

// Title and target are set even when the list is missing or empty; the avatars of an earlier reply
// then stay.
void UserVC::showRanking(const std::optional<RankListModel::RankList>& list) {
    contentDataSource();
    core::Json& row = contentDataSource_[UserMenu::kRankSection][0];
    const bool anchor = isAnchor();
    row["pushVCClass"] = anchor ? "FansRankListVC" : "RankListVC";
    row["tipicTitle"] = anchor ? "粉丝贡献榜" : "富豪榜";
    if (list && !list->empty()) {
        // A fresh array replaces the old one, so entries of two replies never add up. Two entries
        // give two avatars, 1000 give three.
        core::Json entries = core::Json::array();
        // The row shows three avatars: entries past them are never written out.
        const std::size_t shown = std::min(list->size(), static_cast<std::size_t>(kRankPreviewSize));
        for (std::size_t at = 0; at < shown; ++at) entries.push_back((*list)[at]->modelToJSONObject());
        row["tyrant"] = std::move(entries);
    }
    reloadRow(UserMenu::kRankSection, 0);
}

void UserVC::updateBalance() {
    contentDataSource();
    contentDataSource_[UserMenu::kBalanceSection][0]["grayText"] = UserInfo::sharedUserInfo()->balance;
    reloadRow(UserMenu::kBalanceSection, 0);
}

void UserVC::updateUserApplyState() {
    if (!isAnchor()) return;
    contentDataSource();
    core::Json& row = contentDataSource_[UserMenu::kAnchorSection][0];
    row["tipicTitle"] = "我的直播";
    row["pushVCClass"] = "UserActionMyLiveVC";
    reloadRow(UserMenu::kAnchorSection, 0);
}

// Reads the member, not userTable(): a balance notice must not build the table. One built later
// takes its rows from the patched menu.
void UserVC::reloadRow(int section, int row) {
    if (userTable_) userTable_->reloadRows({{section, row}}, ui::TableViewRowAnimation::None);
}

void UserVC::push(const ui::ViewControllerPtr& screen) {
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// The three action names are no classes, so they are dealt with before the registry is asked. An
// unregistered name yields no screen and nothing happens. The ranking screens are set up by method
// name, which spares this code their headers.
void UserVC::pushUserActionVcWithClassName(const std::string& className) {
    using namespace user_vc_cpp;
    auto user = UserInfo::sharedUserInfo();
    if (className == "CallPhone") {
        ui::Application::sharedApplication().openURL("telprompt:" +
                                                     UserMenu::hotlineDigits(store::Settings::current().hotline));
        return;
    }
    // Addresses from the user record open only as web pages: a server value must not reach a
    // local file, run a script or start another app.
    if (className == "WEB_TG") {
        // The user id is appended to the address, so an empty one would share a link that names
        // nobody: an address ending in ?u= and the id 10086 give ?u=10086.
        if (user->userid.empty() || !core::text::isWebAddress(user->tgurl)) return;
        auto sheet = ShareView::create();
        sheet->setShareTitle(kShareTitle);
        sheet->setShareDesc(kShareDesc);
        sheet->setShareURL(user->tgurl + user->userid);
        sheet->showShareView();
        return;
    }
    if (className == "WEB_Kyv") {
        if (!core::text::isWebAddress(user->shouyi)) return;
        auto web = BasisWebVC::create();
        web->setWebURLString(user->shouyi);
        return push(web);
    }
    auto& registry = core::Registry::shared();
    auto screen = registry.createAs<ui::ViewController>(className);
    if (!screen) return;
    if (className == "FansRankListVC") {
        // The id is empty until a profile has been accepted.
        registry.perform(*screen, "setUserId", userModel_ ? userModel_->userid : std::string());
    } else if (className == "RankListVC") {
        registry.perform(*screen, "setIsLookAnchor", false);
    } else if (auto web = std::dynamic_pointer_cast<BasisWebVC>(screen)) {
        // Reached by type, not by name, so a registered subclass of BasisWebVC gets this page
        // address as well.
        auto page = BasisWebModel::create();
        page->webURLString = URLModel::pageAddress(&URLModel::guizhu);
        web->setWebModel(page);
    }
    // The stored record holds the state the verification page itself writes after a
    // submission, which a profile reply without the key leaves in place.
    if (className == "UserActionAnchorAuth" && user->applysign_pass == 2) {
        HUDShow::showHudTipStr(kUnderReviewTip);
        return;
    }
    push(screen);
}

void UserVC::stopRefresh() { Refresh::stopDown_pullRefresh(*userTable()); }

int UserVC::numberOfSectionsInTableView(ui::TableView&) { return static_cast<int>(contentDataSource().size()); }

// A section outside the menu counts as empty. That lets the row checks in cellForRowAtIndexPath()
// and didSelectRowAtIndexPath() cover a bad section too, before they index the menu.
int UserVC::numberOfRowsInSection(ui::TableView&, int section) {
    const auto& menu = contentDataSource();
    return section >= 0 && section < static_cast<int>(menu.size()) ? static_cast<int>(menu[section].size()) : 0;
}

ui::TableViewCellPtr UserVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<UserTableCell>(&tableView);
    if (indexPath.row < numberOfRowsInSection(tableView, indexPath.section)) {
        cell->parseEntity(contentDataSource()[indexPath.section][indexPath.row]);
    }
    return cell;
}

std::optional<double> UserVC::heightForHeaderInSection(ui::TableView&, int) {
    return user_vc_cpp::kSectionHeaderHeight;
}

ui::ViewPtr UserVC::viewForHeaderInSection(ui::TableView&, int) {
    auto header = ui::View::create();
    header->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    return header;
}

void UserVC::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.row >= numberOfRowsInSection(tableView, indexPath.section)) return;
    const std::string target =
        StringHelpers::checkValidity(contentDataSource()[indexPath.section][indexPath.row]["pushVCClass"]);
    if (!target.empty()) pushUserActionVcWithClassName(target);
}

void UserVC::userActionClickedWithClassNameString(const std::string& className) {
    if (!className.empty()) pushUserActionVcWithClassName(className);
}

// Takes the id from the stored record, so it works before the first profile reply.
void UserVC::pushUserCenterVc() {
    auto& registry = core::Registry::shared();
    auto page = registry.createAs<ui::ViewController>("SeeUserVC");
    if (!page) return;
    registry.perform(*page, "setUId", UserInfo::sharedUserInfo()->userid);
    push(page);
}

// The index is checked against the header's present list, and a null entry is passed over. An
// app_open value other than the two below does nothing.
void UserVC::clickedBannerIdx(int index) {
    const auto& banners = userTableHeaderView()->bannerArr();
    if (index < 0 || index >= static_cast<int>(banners.size()) || !banners[index]) return;
    const auto& banner = *banners[index];
    // Only web addresses open: a banner must not run a script or start another app.
    if (!core::text::isWebAddress(banner.url)) return;
    if (banner.app_open == "webview") {
        auto web = BasisWebVC::create();
        web->setWebURLString(banner.url);
        push(web);
    } else if (banner.app_open == "browser") {
        ui::Application::sharedApplication().openURL(banner.url);
    }
}

// Hands the table the header it already has, so that it takes up the changed height.
void UserVC::reloadTableHeaderView() { userTable()->setTableHeaderView(userTableHeaderView()); }

}  // namespace vyx
