/*
 * Builds the tabbed root screen from parts made on first use and keeps the title row and the pages
 * on one index. Making the title row also makes the page container, so the order of calls while
 * the interface is built decides which view lies on top. A clicked title sets the page index, and
 * the page reached sets the title. The actions of the top bar and the ranking button open other
 * screens through the navigation controller, and those pushes are skipped when there is none.
 * Between appearing and disappearing the screen also serves as that controller's delegate.
 */
#include "home/HomePageVC.h"

#include <algorithm>
#include <array>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/session/UserInfo.h"
#include "home/ALLRankVC.h"
#include "home/search/SearchVC.h"
#include "home/tabs/HomePage_FocusVC.h"
#include "home/tabs/HomePage_HotVC.h"
#include "home/tabs/HomePage_LiveVC.h"
#include "home/tabs/HomePage_LobbyVC.h"
#include "home/views/ConsumeHintView.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/kits/PushTransitionAnimator.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePageVC)

namespace home_page_vc_cpp {

constexpr double kTitleRowHeight = 44;
constexpr double kRankButtonWidth = 44;
// The phones too old to stream, by the server client's model names.
constexpr std::array<const char*, 6> kPhonesThatCannotStream = {"iOS_iPhone 4", "iOS_iPhone 4 Verizon", "iOS_iPhone 4S",
                                                                 "iOS_iPhone 5", "iOS_iPhone 5c", "iOS_iPhone 5s"};

double barHeight() { return NotchedPhone::isNotchedPhone() ? 88 : 64; }
double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// An empty screen fills in when the feed class is not registered, so the fifth title still has a
// page behind it and titles and pages stay equal in number.
ui::ViewControllerPtr feedTab() {
    if (auto feed = core::Registry::shared().createAs<ui::ViewController>(kFeedTabClassName)) return feed;
    return BasisVC::create();
}

}  // namespace home_page_vc_cpp

const std::shared_ptr<HomePageNavigationView>& HomePageVC::navigationView() {
    if (!navigationView_) {
        navigationView_ = HomePageNavigationView::create(HomePageNavigationView::barFrame());
        navigationView_->setDelegate(weakSelf<HomePageVC>());
    }
    return navigationView_;
}

const std::shared_ptr<SlideView>& HomePageVC::slideView() {
    using namespace home_page_vc_cpp;
    if (slideView_) return slideView_;
    // The row stops 44 points short of the right edge to leave room for the ranking button: on a
    // screen 375 wide it covers 331 points and the button starts at 331.
    slideView_ = SlideView::create({0, barHeight(), screenWidth() - kRankButtonWidth, kTitleRowHeight},
                                   {"热门", "关注", "最新", "大厅", "动态"});
    slideView_->setOtherItemTextColor(HexString::colorWithHexString("999999"));
    slideView_->setSelectItemTextColor(HexString::colorWithHexString("333333"));
    slideView_->setOtherItemFont(ui::Font::systemFont(14));
    slideView_->setSelectItemFont(ui::Font::systemFont(20, ui::FontWeight::Medium));
    // The gradient is drawn at 13 by 3, the size given to the moving line below, so one tile of
    // the pattern covers the line exactly. A change to one size needs the same change to the
    // other.
    slideView_->setMoveLineBackgroundColor(ui::Color::pattern(CutHelp::gradientColor(
        {HexString::colorWithHexString("#FA71CD"), HexString::colorWithHexString("#C471F5")}, 1, {13, 3})));
    slideView_->setMoveLineWidth(13);
    slideView_->setMoveLineHeight(3);
    slideView_->setEnableSeparateLine(true);
    slideView_->setSeparateLineColor(HexString::colorWithHexString("#F5F5F5"));
    slideView_->setBackgroundColor(ui::Color::whiteColor());
    slideView_->setDelegate(weakSelf<HomePageVC>());
    // Selecting the first title asks for page 0, which makes the page container.
    slideView_->autoAdjust();
    slideView_->setMoveLineCircular(2);
    return slideView_;
}

const std::shared_ptr<SlideVC>& HomePageVC::slideVC() {
    using namespace home_page_vc_cpp;
    if (slideVC_) return slideVC_;
    // The pages start below the bar and the titles and reach the bottom of the screen: on a
    // notched phone 812 high, the top is 88 + 44 = 132 and the height 680.
    const double top = barHeight() + kTitleRowHeight;
    slideVC_ = SlideVC::create({0, top, screenWidth(), ui::Screen::mainScreen().bounds().height() - top});
    addChildViewController(slideVC_);
    view()->addSubview(slideVC_->view());
    slideVC_->setDataSource(weakSelf<HomePageVC>());
    slideVC_->setDelegate(weakSelf<HomePageVC>());
    return slideVC_;
}

const std::shared_ptr<ui::Button>& HomePageVC::rankBtn() {
    using namespace home_page_vc_cpp;
    if (rankBtn_) return rankBtn_;
    rankBtn_ = ui::Button::create(ui::ButtonType::Custom, {screenWidth() - kRankButtonWidth, barHeight(), kRankButtonWidth, 43.5});
    rankBtn_->setBackgroundColor(ui::Color::whiteColor());
    rankBtn_->setImage(ui::Image::named("homePage_icon_rank"), ui::ControlState::Normal);
    // The screen owns the button, so a strong reference in the handler would keep both alive for
    // good.
    rankBtn_->addTarget(self(), [weak = weakSelf<HomePageVC>()](ui::Control&) {
        if (auto home = weak.lock()) home->gotoRankListVc();
    }, ui::ControlEvent::TouchUpInside);
    return rankBtn_;
}

void HomePageVC::initializeUserInterface() {
    view()->addSubview(navigationView());
    // Evaluating slideView() already adds the pages' view, before the title row itself is added.
    // The titles and the ranking button therefore lie above the pages.
    view()->addSubview(slideView());
    view()->addSubview(rankBtn());
    // The order has to match the titles in slideView(), because a title and its page are paired by
    // position alone.
    controllerArray_ = {HomePage_HotVC::create(), HomePage_FocusVC::create(), HomePage_LiveVC::create(),
                        HomePage_LobbyVC::create(), home_page_vc_cpp::feedTab()};
    // The container may have been made while this array was still empty and the page count 0, so
    // it has to ask again now.
    slideVC()->reloadData();
    ConsumeHintView::create();
}

void HomePageVC::initializeNavigationBar() {
    // This runs again on each appearance, because viewWillDisappear gives the delegate role up.
    if (auto navigation = navigationController()) navigation->setDelegate(weakSelf<HomePageVC>());
}

void HomePageVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    initializeNavigationBar();
}

void HomePageVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, animated);
        // As long as this screen is the delegate, willShowViewController hides the bar for
        // whatever screen is shown. Showing the bar is therefore not enough for a pushed screen to
        // keep it; the role has to go as well.
        navigation->setDelegate({});
    }
}

void HomePageVC::gotoTheUserCenterEvents() {
    auto navigation = navigationController();
    auto userCenter = core::Registry::shared().createAs<ui::ViewController>(kUserCenterClassName);
    if (navigation && userCenter) navigation->pushViewController(userCenter, kits::PushTransitionAnimator::create());
}

// The checks run from the most advanced state down: a certified anchor, then one whose papers are
// under review, then everyone else. An anchor with isachor "1" on an "iOS_iPhone 5s" gets the
// alert about the phone and goes no further, whatever applysign_pass holds.
void HomePageVC::gotoStartLiveStearmEvents() {
    const auto user = UserInfo::sharedUserInfo();
    if (core::text::integerValue(user->isachor) != 0) {
        const auto model = VyxHttpClient::getCurrentPhoneModel();
        const auto& tooOld = home_page_vc_cpp::kPhonesThatCannotStream;
        // A phone is turned away only when its whole model name is in the list, so the 5, 5c and
        // 5s each need an entry of their own.
        if (std::find(tooOld.begin(), tooOld.end(), model) != tooOld.end()) {
            AlertUtil::presentAlertViewWithTitle("目前您的手机不支持直播", "", "确定", nullptr);
            return;
        }
        pushNamed(kAnchorScreenClassName);
        return;
    }
    // The value 2 means the papers are still being looked at, so the user gets a message and is
    // not offered verification again.
    if (user->applysign_pass == 2) {
        HUDShow::showHudTipStr("主播认证资料正在审核~");
        return;
    }
    AlertUtil::presentAlertViewWithTitle("马上去认证", "您还不是平台认证主播,目前不能开播~~", "取消", "go", true, nullptr,
                                         [weak = weakSelf<HomePageVC>()] {
                                             // The alert can outlast the screen, so its confirm
                                             // action holds the screen weakly and does nothing
                                             // once it is gone.
                                             if (auto home = weak.lock()) home->pushNamed(kAnchorAuthClassName);
                                         });
}

void HomePageVC::gotoSearchEvents() {
    if (auto navigation = navigationController()) navigation->pushViewController(SearchVC::create(), true);
}

void HomePageVC::gotoRankListVc() {
    auto rankings = ALLRankVC::create();
    rankings->setIsLookAnchor(true);
    if (auto navigation = navigationController()) navigation->pushViewController(rankings, true);
}

void HomePageVC::pushNamed(const char* className) {
    auto navigation = navigationController();
    auto screen = core::Registry::shared().createAs<ui::ViewController>(className);
    // An unregistered class name gives no screen, and the action then ends without a message.
    if (navigation && screen) navigation->pushViewController(screen, true);
}

void HomePageVC::willShowViewController(ui::NavigationController& navigationController, const ui::ViewControllerPtr&,
                                        bool animated) {
    // The screen about to be shown is not looked at: the bar is hidden for any of them while this
    // one is the delegate.
    navigationController.setNavigationBarHidden(true, animated);
}

int HomePageVC::numberInSlideViewController(SlideVC&) { return static_cast<int>(controllerArray_.size()); }

ui::ViewControllerPtr HomePageVC::slideViewController(SlideVC&, int index) {
    // The title row can ask for page 0 before the tabs exist; the empty array then yields no page
    // instead of a read past its end.
    if (index < 0 || index >= static_cast<int>(controllerArray_.size())) return nullptr;
    return controllerArray_[index];
}

void HomePageVC::getSlideViewControllerSlideIndex(SlideVC&, int slideIndex) { slideView()->setWillShowItemIdx(slideIndex); }

// The tag counts from the base tag, so the title "最新", third in the row, selects page 2.
void HomePageVC::slideView(SlideView&, ui::Button& clickedItem) { slideVC()->setSelectIndex(clickedItem.tag() - kSlideViewItemBaseTag); }

}  // namespace vyx
