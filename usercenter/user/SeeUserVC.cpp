/*
 * Runs one user's page: it loads the profile, a fans preview and a paged list of posts or users,
 * draws the list in a single table and carries out the viewer's taps. uId_ has to be set before
 * the views are built, because header, bar and layout read isOwnPage() only then. List requests
 * leave through requestTableDataSoure() with a number from loads_, and a reply must pass
 * finishLoad() before it touches the rows. userCenterTypeURLString_ names the tab asked for and
 * rowsArePosts_ the records now drawn, so the two can disagree until a reply lands.
 */
#include "usercenter/user/SeeUserVC.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "feed/list/FeedSections.h"
#include "feed/views/FriendDynamicTableSectionFooterView.h"
#include "feed/views/FriendDynamicTableSectionHeaderView.h"
#include "foundation/base/NotchedPhone.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/PageFade.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/HttpList.h"
#include "foundation/network/ServiceQuery.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebModel.h"
#include "foundation/web/BasisWebVC.h"
#include "home/rank/RankListModel.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "usercenter/lists/UserListTable.h"
#include "usercenter/profile/EditUserInfoModel.h"

namespace vyx {

VYX_REGISTER_CLASS(SeeUserVC)

namespace see_user_vc_cpp {

constexpr const char* kPostsService = "App.Live.Dynamic";
// The order is the header's tab order, since a tab's index picks its service here. The posts
// service has to stay first: isUserTab() treats whatever follows it as a list of users.
constexpr const char* kTabServices[] = {kPostsService, "App.User.Followgz", "App.User.Followorther",
                                        "App.User.Orthergrud"};
constexpr double kBarSlideDuration = 0.2;

// The initializer runs while the program's statics are set up, so both actions are known before
// any page is made by name. The bool exists only to give that code a place to run.
const bool actionsRegistered = [] {
    auto& registry = core::Registry::shared();
    registry.registerAction("SeeUserVC", kUserPageIdAction, [](core::Object& object, const core::Json& uId) {
        // The registry hands over a plain Object, so the cast checks that it really is this page
        // before the argument is used.
        auto* page = dynamic_cast<SeeUserVC*>(&object);
        if (page && uId.is_string()) page->setUId(uId.get<std::string>());
    });
    registry.registerAction("SeeUserVC", kUserPageFadeAction, [](core::Object& object, const core::Json& fade) {
        auto* page = dynamic_cast<SeeUserVC*>(&object);
        if (page && fade.is_boolean()) page->setUseAnimationDismiss(fade.get<bool>());
    });
    return true;
}();

// Serves both as the scroll distance at which the bar appears and as the distance it is moved up
// to hide.
double topBarHeight() { return NotchedPhone::isNotchedPhone() ? 88 : 64; }

bool isUserTab(const std::string& service) {
    // The search starts one past the posts service, so "App.Live.Dynamic" gives false and
    // "App.User.Followgz" gives true.
    return std::find(std::begin(kTabServices) + 1, std::end(kTabServices), service) != std::end(kTabServices);
}

}  // namespace see_user_vc_cpp

bool SeeUserVC::isOwnPage() const { return uId_ == UserInfo::sharedUserInfo()->userid; }

bool SeeUserVC::onPostsTab() const { return userCenterTypeURLString_ == see_user_vc_cpp::kPostsService; }

// --- Views ---

const std::shared_ptr<ui::TableView>& SeeUserVC::seeUserTable() {
    // Built on first use, like the other view getters here, so callers may come in any order and
    // share one instance.
    if (seeUserTable_) return seeUserTable_;
    seeUserTable_ = ui::TableView::create({}, ui::TableViewStyle::Grouped);
    seeUserTable_->setBackgroundColor(ui::Color::whiteColor());
    seeUserTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    seeUserTable_->setShowsVerticalScrollIndicator(false);
    seeUserTable_->setShowsHorizontalScrollIndicator(false);
    // Keeps the system from adding its own inset at the top, so the header photo starts at the
    // very edge of the screen and the resting offset is 0, which scrollViewDidScroll() counts
    // from.
    seeUserTable_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    // Zero turns height estimates off; the table then takes its content size from the real
    // heights, and the scroll position does not jump as rows come into view.
    seeUserTable_->setEstimatedRowHeight(0);
    seeUserTable_->setEstimatedSectionHeaderHeight(0);
    seeUserTable_->setEstimatedSectionFooterHeight(0);
    seeUserTable_->setSectionFooterHeight(0);
    seeUserTable_->setRowHeight(50);
    seeUserTable_->setTableHeaderView(tableHeaderView());
    // The page owns the table, so the table gets weak references back; strong ones would keep both
    // alive for good.
    seeUserTable_->setDataSource(weakSelf<SeeUserVC>());
    seeUserTable_->setDelegate(weakSelf<SeeUserVC>());
    return seeUserTable_;
}

const std::shared_ptr<SeeUserTableHeaderView>& SeeUserVC::tableHeaderView() {
    if (tableHeaderView_) return tableHeaderView_;
    tableHeaderView_ = SeeUserTableHeaderView::create();
    tableHeaderView_->setDelegate(weakSelf<SeeUserVC>());
    // Read once, when the header is built: a later setUId() does not change which variant of the
    // header is shown.
    tableHeaderView_->setISSelf(isOwnPage());
    return tableHeaderView_;
}

const std::shared_ptr<SeeUserNavigationView>& SeeUserVC::navigationView() {
    if (navigationView_) return navigationView_;
    navigationView_ = SeeUserNavigationView::create();
    navigationView_->setDelegate(weakSelf<SeeUserVC>());
    navigationView_->setISSelf(isOwnPage());
    return navigationView_;
}

const std::shared_ptr<ui::Button>& SeeUserVC::linkMessageBtn() {
    if (linkMessageBtn_) return linkMessageBtn_;
    linkMessageBtn_ = ui::Button::create();
    linkMessageBtn_->setImage(ui::Image::named("user_icon_linkmessage"), ui::ControlState::Normal);
    // The button belongs to the page, so its handler holds the page weakly and does nothing once
    // the page is gone.
    linkMessageBtn_->addTarget(shared_from_this(), [weak = weakSelf<SeeUserVC>()](ui::Control&) {
        if (auto self = weak.lock()) self->linkMessageClicked();
    }, ui::ControlEvent::TouchUpInside);
    return linkMessageBtn_;
}

const std::shared_ptr<ui::Button>& SeeUserVC::focusBtn() {
    if (focusBtn_) return focusBtn_;
    focusBtn_ = ui::Button::create();
    focusBtn_->setImage(ui::Image::named("user_icon_addFocus"), ui::ControlState::Normal);
    focusBtn_->setImage(ui::Image::named("user_icon_jianFocus"), ui::ControlState::Selected);
    focusBtn_->addTarget(shared_from_this(), [weak = weakSelf<SeeUserVC>()](ui::Control&) {
        if (auto self = weak.lock()) self->focusClicked();
    }, ui::ControlEvent::TouchUpInside);
    return focusBtn_;
}

// --- Loading ---

void SeeUserVC::viewDidLoad() {
    BasisVC::viewDidLoad();
    requestTableDataSoure();
}

void SeeUserVC::initializeUserSource() {
    // Numbers this request so that its reply can be told from a later one's; a refresh and a
    // profile change can both ask while an earlier reply is still out.
    const unsigned profile = profileLoads_.start();
    SeeUserModel::queryUserInfoWithUId(uId_, true, [weak = weakSelf<SeeUserVC>(), profile](std::shared_ptr<SeeUserModel> user) {
        auto self = weak.lock();
        if (!self || !self->profileLoads_.finish(profile)) return;
        // A null user is stored too: the title becomes empty, the follow button unselected, and
        // report() and block() send nothing until a profile arrives.
        self->userModel_ = user;
        self->tableHeaderView()->setUserModel(user);
        self->navigationView()->setNameTitle(user ? user->nickname : "");
        self->focusBtn()->setSelected(user && user->isfav);
    });
    // The fans preview has a counter of its own, so a newer profile request does not discard a
    // fans reply, nor the other way round.
    const unsigned fans = fansLoads_.start();
    RankListModel::queryFanRankListWithType("1", 3, uId_, [weak = weakSelf<SeeUserVC>(), fans](auto contents) {
        auto self = weak.lock();
        if (self && self->fansLoads_.finish(fans)) self->tableHeaderView()->setFansRankContents(std::move(contents));
    });
}

void SeeUserVC::initializeUserInterface() {
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // Two equal buttons with 15 points left, between and right: on a 375 wide screen each is (375
    // - 45) / 2 = 165 wide, the second starts at 165 + 30 = 195 and ends at 360.
    const double width = (screen.width - 45) * 0.5;
    // Keeps the 183 to 62 shape of the buttons: a width of 165 gives a height of about 55.9. On a
    // 667 high screen without a notch, top is then 667 - 5 - 55.9, about 606.1.
    const double height = width / 183 * 62;
    const double top = screen.height - (NotchedPhone::isNotchedPhone() ? 39 : 5) - height;
    linkMessageBtn()->setFrame({15, top, width, height});
    focusBtn()->setFrame({width + 30, top, width, height});
    view()->addSubview(linkMessageBtn());
    view()->addSubview(focusBtn());
    // On another user's page the table ends where the buttons begin. On the own page it fills the
    // screen and, being added after the buttons, covers them.
    seeUserTable()->setFrame({0, 0, screen.width, isOwnPage() ? screen.height : top});
    view()->addSubview(seeUserTable());
    // Added last so that the bar lies over the table when it slides in.
    view()->addSubview(navigationView());
    Refresh::addObjectDown_pullRefresh(seeUserTable(), [weak = weakSelf<SeeUserVC>()] {
        if (auto self = weak.lock()) self->refreshAll();
    });
    Refresh::addObjectUp_pullRefresh(seeUserTable(), [weak = weakSelf<SeeUserVC>()] {
        if (auto self = weak.lock()) self->loadNextPage();
    });
    // Only the viewer's own profile can change through this notice, so other users' pages do not
    // listen for it.
    if (isOwnPage()) {
        core::NotificationCenter::defaultCenter().addObserver(
            self<SeeUserVC>(), kUserUpdateUserInformationNTSNames, [weak = weakSelf<SeeUserVC>()](const auto&) {
                if (auto self = weak.lock()) self->initializeUserSource();
            });
    }
}

void SeeUserVC::refreshAll() {
    // A load-more still running is replaced: its footer stops now, its reply is dropped.
    Refresh::stopUp_pullRefresh(*seeUserTable());
    // The page number is set before the request, which reads page() when it is sent.
    setPage(1);
    initializeUserSource();
    requestTableDataSoure();
}

void SeeUserVC::loadNextPage() {
    // A pull-up during a running load only ends its footer. The page number must not move here:
    // raised without a request, it would skip a page and no longer fit the reply still on its way.
    if (loads_.running()) return Refresh::stopUp_pullRefresh(*seeUserTable());
    setPage(page() + 1);
    requestTableDataSoure();
}

void SeeUserVC::requestTableDataSoure() {
    using namespace see_user_vc_cpp;
    // The first load has no tab chosen yet and falls to the posts, which matches shownTab_
    // starting at 0.
    if (userCenterTypeURLString_.empty()) userCenterTypeURLString_ = kPostsService;
    // Starting a load replaces the one before it, whichever tab asked, so one counter serves both
    // kinds of list.
    const unsigned load = loads_.start();
    if (onPostsTab()) {
        DynamicContentModel::queryDynamicContentWithURL(userCenterTypeURLString_, page(), uId_,
                                                        [weak = weakSelf<SeeUserVC>(), load](auto posts) {
                                                            if (auto self = weak.lock()) self->applyPosts(load, posts);
                                                        });
    } else if (isUserTab(userCenterTypeURLString_)) {
        UserListModel::queryOtherUserListWithURLString(userCenterTypeURLString_, uId_, page(),
                                                       [weak = weakSelf<SeeUserVC>(), load](auto users) {
                                                           if (auto self = weak.lock()) self->applyUsers(load, users);
                                                       });
    } else {
        // Nothing is sent for any other service, so no reply would end this load; left running, it
        // would make loadNextPage() turn down every pull-up.
        loads_.finish(load);
    }
}

// The common first step of both kinds of reply. The number is checked before anything else
// changes, so a replaced reply neither stops the newer load's refresh controls nor clears its
// rows.
bool SeeUserVC::finishLoad(unsigned load, std::size_t count) {
    listReplyArrived();
    if (!loads_.finish(load)) return false;
    stopRefresh();
    // A full page may have another behind it, a shorter one is the last: 20 records keep
    // load-more, 19 end it. A reply without records counts as 0 and ends it as well.
    if (count < static_cast<std::size_t>(kPageSize)) {
        Refresh::hideUp_pullRefresh(*seeUserTable());
    } else {
        Refresh::showUp_pullRefresh(*seeUserTable());
    }
    // page() still belongs to this reply, because each change of the page number is followed by a
    // new load that would have replaced it. Page 1 starts the list afresh and empties both kinds,
    // so rows of the former tab do not stay behind; later pages are appended.
    if (page() == 1) {
        posts_.clear();
        users_.clear();
    }
    return true;
}

void SeeUserVC::applyPosts(unsigned load, const std::optional<DynamicContentModel::Posts>& posts) {
    if (!finishLoad(load, posts ? posts->size() : 0)) return;
    // Switched here and not at the tab tap, so the table goes on drawing the old records correctly
    // while the new ones are fetched. It has to change together with the rows, before
    // reloadData().
    rowsArePosts_ = true;
    if (posts) posts_.insert(posts_.end(), posts->begin(), posts->end());
    seeUserTable()->reloadData();
}

void SeeUserVC::applyUsers(unsigned load, const std::optional<UserListModel::Users>& users) {
    if (!finishLoad(load, users ? users->size() : 0)) return;
    rowsArePosts_ = false;
    if (users) users_.insert(users_.end(), users->begin(), users->end());
    seeUserTable()->reloadData();
}

void SeeUserVC::stopRefresh() { stopUserListRefresh(*seeUserTable()); }

// --- Header and bar ---

void SeeUserVC::seeUserTableHeaderViewWithChangeUserContentIndex(SeeUserTableHeaderView&, int index) {
    // A tap on the tab already shown asks for nothing; pulling down is the way to reload it.
    if (index == shownTab_) return;
    setPage(1);
    // An index outside the four services leaves tab and service as they are and page 1 of the
    // current list is asked again. Index 2, for example, selects "App.User.Followorther".
    if (index >= 0 && index < static_cast<int>(std::size(see_user_vc_cpp::kTabServices))) {
        shownTab_ = index;
        userCenterTypeURLString_ = see_user_vc_cpp::kTabServices[index];
    }
    requestTableDataSoure();
}

// A table does not follow a change in its header's height by itself; assigning the same header
// again makes it measure and lay out anew.
void SeeUserVC::againSetHeaderView() { seeUserTable()->setTableHeaderView(tableHeaderView()); }

void SeeUserVC::seeUserTableHeaderViewWithActionBtn(SeeUserTableHeaderView&, ui::Button& button) {
    // The button's selected state carries the meaning "own page": selected leads to profile
    // editing, unselected to the report and block menu. The bar's button works the same way.
    userActionEventsWithSelf(button.isSelected());
}

void SeeUserVC::seeUserNavigationViewWithActionBtn(SeeUserNavigationView&, ui::Button& button) {
    userActionEventsWithSelf(button.isSelected());
}

void SeeUserVC::pushByName(const char* className) {
    auto screen = core::Registry::shared().createAs<ui::ViewController>(className);
    auto navigation = navigationController();
    if (screen && navigation) navigation->pushViewController(screen, true);
}

void SeeUserVC::userActionEventsWithSelf(bool own) {
    if (own) return pushByName("EditUserInfoVC");
    AlertUtil::presentAlertWithTitle("", "", {"举报", "拉黑"}, ui::AlertControllerStyle::ActionSheet,
                                     [weak = weakSelf<SeeUserVC>()](int index, const std::string&) {
                                         auto self = weak.lock();
                                         if (!self) return;
                                         // Choices are counted from 1 in the order of the list
                                         // above, so 1 reports and 2 blocks; any other index does
                                         // nothing.
                                         if (index == 1) self->report();
                                         if (index == 2) self->block();
                                     });
}

void SeeUserVC::report() {
    if (!userModel_ || userModel_->userid.empty()) return;
    // The reply uses nothing of the page, so the tip appears even if the viewer has left by then.
    HttpList::reportUserWithUserId(userModel_->userid, [](bool, const std::string& message) {
        HUDShow::showHudTipStr(message);
    });
}

void SeeUserVC::block() {
    if (!userModel_ || userModel_->userid.empty()) return;
    ServiceQuery::formPost({{"service", "App.User.Addblack"}, {"tosuerid", userModel_->userid}}, false,
                           [](const core::Json* data, const std::string&) {
                               if (data) HUDShow::showHudTipStr(SafeAccess::objectForKey(*data, "msg"));
                           });
}

void SeeUserVC::openGuardEvents() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto model = BasisWebModel::create();
    // Built from uId_ rather than the loaded profile, so the guard page can be opened before the
    // profile has arrived.
    model->webURLString = StringHelpers::shareLink(URLModel::pageAddress(&URLModel::guard), "uid", uId_);
    auto web = BasisWebVC::create();
    web->setWebModel(model);
    navigation->pushViewController(web, true);
}

void SeeUserVC::lookUserFansRankList() {
    auto& registry = core::Registry::shared();
    auto fans = registry.createAs<ui::ViewController>("FansRankListVC");
    auto navigation = navigationController();
    if (!fans || !navigation) return;
    // The user is set before the push, so the ranking already knows whose fans to show when its
    // view loads.
    registry.perform(*fans, "setUserId", uId_);
    navigation->pushViewController(fans, true);
}

void SeeUserVC::editUserSaying() {
    auto navigation = navigationController();
    if (!navigation) return;
    const std::string signature = UserInfo::sharedUserInfo()->gxqm;
    auto editor = EditDetailUserInfoVC::create();
    // The placeholder sentence goes into the subtitle only; the text to edit below is the real
    // signature, even when empty, so the placeholder is not offered as the user's own words.
    editor->setParams({{"title", "个性签名"},
                       {"subTitle", signature.empty() ? "TA好像什么都没说.." : signature},
                       {"maxLength", "50"},
                       {"dbField", "gxqm"}});
    editor->setDelegate(weakSelf<SeeUserVC>());
    editor->setUpdateText(signature);
    navigation->pushViewController(editor, true);
}

// The record's change notice reloads this page's profile.
void SeeUserVC::editSuccessWithFixText(const std::string& text, const core::Json& info) {
    const std::string dbField = StringHelpers::checkValidity(SafeAccess::objectForKey(info, "dbField"));
    EditUserInfoModel::editUserInfoWithDBField(
        dbField, text, [dbField, text, asked = UserInfo::currentLogin()](bool ok, const std::string&) {
            if (ok) UserInfo::updateDBField(asked, dbField, text);
        });
}

void SeeUserVC::pushUserLiveRoom() {
    if (isOwnPage()) return;
    JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(uId_, self<ui::ViewController>());
}

void SeeUserVC::linkMessageClicked() { HUDShow::showHudTipStr("该功能暂未开放!"); }

void SeeUserVC::focusClicked() {
    // One request per intent: a tap while the last one is out would repeat or undo it.
    if (followOut_) return;
    followOut_ = true;
    auto weak = weakSelf<SeeUserVC>();
    // Both requests end here. It frees the button for the next tap in every case and changes its
    // state only when given a value; nullopt stands for a failure and leaves the button as it was.
    auto answered = [weak](std::optional<bool> selected) {
        auto self = weak.lock();
        if (!self) return;
        self->followOut_ = false;
        if (selected) self->focusBtn()->setSelected(*selected);
    };
    // The button's state picks the direction: unselected follows, selected unfollows. The profile
    // sets it from isfav, and after that only a confirmed answer does, so it is not flipped at the
    // tap.
    if (!focusBtn()->isSelected()) {
        HttpList::focusUserWithUId(uId_, [answered](bool success, const std::string& message) {
            HUDShow::showHudTipStr(message);
            answered(success ? std::optional(true) : std::nullopt);
        });
        return;
    }
    ServiceQuery::formPost({{"service", "App.User.Nofollow"}, {"touserid", uId_}}, false,
                           [answered](const core::Json* data, const std::string&) {
                               // Needs both an answer and a true status. Without data there is no
                               // tip, and the button stays selected.
                               const bool unfollowed =
                                   data && core::text::boolFromJson(SafeAccess::objectForKey(*data, "status"));
                               if (data) HUDShow::showHudTipStr(SafeAccess::objectForKey(*data, "msg"));
                               answered(unfollowed ? std::optional(false) : std::nullopt);
                           });
}

void SeeUserVC::goBackLastVc() {
    auto navigation = navigationController();
    // The fade is added only when leaving really uncovers another screen: this page must be on top
    // with at least one below it. It comes before the base class call so that it is in place when
    // the screens change.
    if (useAnimationDismiss_ && navigation && navigation->viewControllers().size() > 1 &&
        navigation->topViewController().get() == this) {
        PageFade::addToNavigationView(*navigation);
    }
    BasisVC::goBackLastVc();
}

// --- Navigation ---

void SeeUserVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    auto navigation = navigationController();
    if (!navigation) return;
    const auto current = navigation->delegate();
    // When this page is the delegate already, the stored former one is kept; storing the current
    // one would make the page forward to itself.
    if (current.get() != this) {
        // The navigation controller's own delegate, never another user page: two pages that
        // took it from each other would forward to each other without end.
        const auto* page = dynamic_cast<const SeeUserVC*>(current.get());
        // With D as the first delegate, page A stores D. Page B opened from A finds A and copies D
        // from it; back on A, the delegate is B and A again ends up with D.
        formerNavigationDelegate_ = page ? page->formerNavigationDelegate_ : current;
        navigation->setDelegate(weakSelf<SeeUserVC>());
    }
    navigation->setNavigationBarHidden(true, animated);
}

void SeeUserVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    // Brings the system bar back for whatever comes next; if that is another user page, it hides
    // the bar again as it appears.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

// The navigation controller's own bookkeeping (its former delegate) still hears of every
// screen; the bar's state is this page's to say.
void SeeUserVC::willShowViewController(ui::NavigationController& navigation, const ui::ViewControllerPtr& screen,
                                       bool animated) {
    // The former delegate is told first, so that whatever it does to the bar is overruled by the
    // next line.
    if (auto former = formerNavigationDelegate_.lock()) former->willShowViewController(navigation, screen, animated);
    navigation.setNavigationBarHidden(dynamic_cast<SeeUserVC*>(screen.get()) != nullptr, animated);
}

void SeeUserVC::didShowViewController(ui::NavigationController& navigation, const ui::ViewControllerPtr& screen,
                                      bool animated) {
    if (auto former = formerNavigationDelegate_.lock()) former->didShowViewController(navigation, screen, animated);
}

// --- Scrolling ---

void SeeUserVC::scrollViewDidScroll(ui::ScrollView& scrollView) {
    const double y = scrollView.contentOffset().y;
    // Pulled down past the top, the offset is negative and the photo grows by the same amount: at
    // -40 on a 375 wide screen it is 415 high. Offset 0 is included so that it returns to exactly
    // 375.
    if (y <= 0) tableHeaderView()->setCoverImageVHeight(ui::Screen::mainScreen().bounds().width() + std::fabs(y));
}

void SeeUserVC::scrollViewWillEndDragging(ui::ScrollView&, ui::Point, ui::Point& targetContentOffset) {
    const double barHeight = see_user_vc_cpp::topBarHeight();
    // Judged by where the scroll will come to rest, not by where the finger lifts, so a flick
    // counts with its full run. With a height of 64, a resting offset of 65 shows the bar at 0,
    // and 64 hides it at -64.
    const bool show = targetContentOffset.y > barHeight;
    const auto& bar = navigationView();
    ui::animate(see_user_vc_cpp::kBarSlideDuration, [&] {
        auto frame = bar->frame();
        frame.origin.y = show ? 0 : -barHeight;
        bar->setFrame(frame);
    });
}

// --- Table ---

DynamicContentModel::Ptr SeeUserVC::postAt(int64_t section) const {
    // Gives null while the rows are users and for a section past the end. The table methods below
    // rely on this: without a post, headers and footers get height 0 and taps open nothing.
    if (!rowsArePosts_ || section < 0 || section >= static_cast<int64_t>(posts_.size())) return nullptr;
    return posts_[static_cast<std::size_t>(section)];
}

int SeeUserVC::numberOfSectionsInTableView(ui::TableView&) {
    // Each post is a section of its own with one row, its header and footer around it; users share
    // one section. Three posts make 3 sections of 1 row, twelve users 1 section of 12.
    return rowsArePosts_ ? static_cast<int>(posts_.size()) : 1;
}

int SeeUserVC::numberOfRowsInSection(ui::TableView&, int section) {
    if (!rowsArePosts_) return static_cast<int>(users_.size());
    return postAt(section) ? 1 : 0;
}

ui::TableViewCellPtr SeeUserVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (!rowsArePosts_) return userListCell(tableView, users_, indexPath);
    return FeedSections::cell(tableView, indexPath, postAt(indexPath.section), weakSelf<SeeUserVC>());
}

std::optional<double> SeeUserVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    if (!rowsArePosts_) return kUserRowHeight;
    auto post = postAt(indexPath.section);
    return post ? post->contentHeight() : 0;
}

std::optional<double> SeeUserVC::heightForHeaderInSection(ui::TableView&, int section) {
    auto post = postAt(section);
    return post ? post->headerViewHeight() : 0;
}

std::optional<double> SeeUserVC::heightForFooterInSection(ui::TableView&, int section) {
    return postAt(section) ? FeedSections::kFooterHeight : 0;
}

ui::ViewPtr SeeUserVC::viewForHeaderInSection(ui::TableView& tableView, int section) {
    return FeedSections::header(tableView, section, postAt(section), weakSelf<SeeUserVC>());
}

ui::ViewPtr SeeUserVC::viewForFooterInSection(ui::TableView& tableView, int section) {
    return FeedSections::footer(tableView, section, postAt(section), weakSelf<SeeUserVC>());
}

void SeeUserVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    if (rowsArePosts_) return pushFriendDynamicDetailVCWithSection(indexPath.section);
    // Users are addressed by row, posts by section; the row is checked against the list before it
    // is used as an index.
    if (indexPath.row < static_cast<int>(users_.size())) pushUserPage(*this, users_[std::size_t(indexPath.row)]->userid);
}

// --- Posts ---

void SeeUserVC::pushFriendDynamicDetailVCWithSection(int64_t section) {
    auto post = postAt(section);
    auto navigation = navigationController();
    if (!post || !navigation) return;
    FeedSections::pushPostPage(FeedSections::PostPage::Detail, *navigation, post, section, weakSelf<SeeUserVC>());
}

void SeeUserVC::headerViewWithClickedTextInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t section) {
    pushFriendDynamicDetailVCWithSection(section);
}

void SeeUserVC::didTableSelectCellWithIndexPath(const ui::IndexPath& indexPath) {
    pushFriendDynamicDetailVCWithSection(indexPath.section);
}

void SeeUserVC::playTheVideoAtIndexPath(const ui::IndexPath& indexPath) {
    auto post = postAt(indexPath.section);
    auto navigation = navigationController();
    if (!post || !navigation) return;
    FeedSections::pushPostPage(FeedSections::PostPage::Player, *navigation, post, indexPath.section,
                               weakSelf<SeeUserVC>());
}

void SeeUserVC::headerViewWithClickedMoreInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t section) {
    // After a tab change the old posts stay on screen until the reply comes; a tap on one of them
    // in that time is ignored.
    auto post = onPostsTab() ? postAt(section) : nullptr;
    if (!post) return;
    const bool own = post->userid == UserInfo::sharedUserInfo()->userid;
    AlertUtil::presentAlertWithTitle("", "", {own ? "删除" : "举报"}, ui::AlertControllerStyle::ActionSheet,
                                     [post, own](int index, const std::string&) {
                                         if (index != 1) return;
                                         // A deleted post stays in the list: the tip is all.
                                         auto tip = [](bool, const std::string& message) { HUDShow::showHudTipStr(message); };
                                         own ? HttpList::deleteWithDynamicId(post->photoid, tip)
                                             : HttpList::reportWithDynamicId(post->photoid, tip);
                                     });
}

void SeeUserVC::footerView(FriendDynamicTableSectionFooterView& footer, int64_t, int64_t tag) {
    // Works from the post the footer shows instead of the section number passed in, which may no
    // longer fit the list.
    auto post = footer.contentModel();
    if (!post || !onPostsTab() || !rowsArePosts_) return;
    if (tag != FriendDynamicTableSectionFooterView::kLikeButtonTag) {
        // Looks up the post's present place, since the detail page is opened by section; a post no
        // longer in the list opens nothing.
        const auto found = std::find(posts_.begin(), posts_.end(), post);
        if (found != posts_.end()) pushFriendDynamicDetailVCWithSection(found - posts_.begin());
        return;
    }
    // The callback keeps the post alive but not the page, and the section is looked up only when
    // the like is done, as the list may have changed by then.
    post->likeWithComplate([weak = weakSelf<SeeUserVC>(), post] {
        if (auto self = weak.lock()) self->reloadPost(post);
    });
}

void SeeUserVC::reloadDynamicListWithSection(int64_t section, const std::shared_ptr<DynamicContentModel>& post) {
    // A post handed in takes precedence; the section serves only when there is none.
    if (onPostsTab()) reloadPost(post ? post : postAt(section));
}

void SeeUserVC::reloadPost(const DynamicContentModel::Ptr& post) {
    if (!rowsArePosts_) return;
    // Compares pointers, not ids: after a refresh the same post is a new object, so a late call
    // for the old one finds nothing and reloads no section. If the third post matches, section 2
    // alone is redrawn.
    const auto found = std::find(posts_.begin(), posts_.end(), post);
    if (found == posts_.end()) return;
    seeUserTable()->reloadSections({static_cast<int>(found - posts_.begin())}, ui::TableViewRowAnimation::Fade);
}

}  // namespace vyx
