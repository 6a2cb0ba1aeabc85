/*
 * Lays out the home screen's top bar and fills it from the shared user record. create() makes the
 * object first and then runs initializeUserInterface, which places the views from bounds(), adds
 * them, ties three buttons to delegate operations and ends with showCurrentUser. A tap travels
 * from its button through the handler made in wire() to whichever delegate is set at that moment,
 * so the delegate may be set after the bar is built.
 */
#include "home/views/HomePageNavigationView.h"

#include <initializer_list>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/session/UserInfo.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace home_page_navigation_view_cpp {

constexpr const char* kBarColor = "2F3542";
constexpr double kRowHeight = 44;  // the bar's content sits in the bottom 44 pt, under the status area
constexpr double kAvatarSide = 30;
// Half of kAvatarSide, so the 30 pt avatar is cut to a circle. The search field is made twice this
// high, which turns its ends into half circles.
constexpr double kCornerRadius = 15;
constexpr double kMargin = 12;
constexpr double kBadgeWidth = 35;
constexpr double kBadgeHeight = 18;
constexpr double kNameWidth = 90;
constexpr double kSearchWidth = 110;

}  // namespace home_page_navigation_view_cpp

ui::Rect HomePageNavigationView::barFrame() {
    return {0, 0, ui::Screen::mainScreen().bounds().width(), NotchedPhone::isNotchedPhone() ? 88.0 : 64.0};
}

ui::Rect HomePageNavigationView::adjustedFrame(const ui::Rect&) const { return barFrame(); }

std::shared_ptr<HomePageNavigationView> HomePageNavigationView::create(const ui::Rect&) {
    // The real frame is passed in directly, because the adjustedFrame override cannot take effect
    // while a base constructor is running.
    auto bar = std::make_shared<HomePageNavigationView>(barFrame());
    bar->setBackgroundColor(HexString::colorWithHexString(home_page_navigation_view_cpp::kBarColor));
    // Runs after make_shared, since wire() needs self() and a weak reference, and an object has no
    // shared owner inside its constructor.
    bar->initializeUserInterface();
    return bar;
}

void HomePageNavigationView::initializeUserInterface() {
    using namespace home_page_navigation_view_cpp;
    const double width = bounds().width();
    // Measured up from the bottom edge: an 88 pt bar gives rowTop 44 and centre 66, a 64 pt bar
    // gives 20 and 42.
    const double rowTop = bounds().height() - kRowHeight;
    const double centre = rowTop + kRowHeight / 2;
    userCoverImageV_ = ui::ImageView::create({kMargin, centre - kAvatarSide / 2, kAvatarSide, kAvatarSide});
    // The name takes rowTop + 4 to rowTop + 22, and the two badges begin 1 pt below it at rowTop +
    // 23.
    userNameLabel_ = ui::Label::create({kMargin + kAvatarSide + 8, rowTop + 4, kNameWidth, 18});
    userNameLabel_->setFont(ui::Font::systemFont(14));
    userNameLabel_->setTextColor(ui::Color::whiteColor());
    userLevelImageV_ = ui::ImageView::create({kMargin + kAvatarSide + 8, rowTop + 23, kBadgeWidth, kBadgeHeight - 2});
    // Starts at 12 + 30 + 12 + 35 = 89, 4 pt after the level picture, which ends at 85.
    userSexImageV_ = ui::ImageView::create({kMargin + kAvatarSide + 12 + kBadgeWidth, rowTop + 23, kBadgeWidth, kBadgeHeight});
    // On a 375 pt wide screen the field runs from 375 - 24 - 30 - 110 = 211 to 321, 12 pt short of
    // the live button at 333.
    searchBackgroundView_ = ui::View::create({width - kMargin * 2 - kAvatarSide - kSearchWidth, centre - kCornerRadius,
                                              kSearchWidth, kCornerRadius * 2});
    searchBackgroundView_->setBackgroundColor(HexString::colorWithHexString("4B5262"));
    // Gets no title or image: it is a tap area 140 pt wide and the full row high, reaching over
    // the avatar, the name and both badges, the last of which ends at 124.
    userCenterButton_ = ui::Button::create(ui::ButtonType::Custom, {0, rowTop, kMargin + kAvatarSide + 8 + kNameWidth, kRowHeight});
    searchButton_ = ui::Button::create(ui::ButtonType::Custom, searchBackgroundView_->frame());
    searchButton_->setTitle("搜索主播", ui::ControlState::Normal);
    searchButton_->setTitleFont(ui::Font::systemFont(13));
    searchButton_->setTitleColor(HexString::colorWithHexString("A4B0BE"), ui::ControlState::Normal);
    liveStartButton_ = ui::Button::create(ui::ButtonType::Custom, {width - kMargin - kAvatarSide, centre - kAvatarSide / 2, kAvatarSide, kAvatarSide});
    liveStartButton_->setImage(ui::Image::named("homePage_icon_live"), ui::ControlState::Normal);
    // The order is the stacking order. The user button must come after the avatar, name and
    // badges, and the search button after its background, to lie on top and receive the taps.
    for (const auto& view : std::initializer_list<ui::ViewPtr>{userCoverImageV_, userNameLabel_, userLevelImageV_,
                                                               userSexImageV_, searchBackgroundView_, userCenterButton_,
                                                               searchButton_, liveStartButton_}) {
        addSubview(view);
    }
    wire(userCenterButton_, &HomePageNavigationViewDelegate::gotoTheUserCenterEvents);
    wire(liveStartButton_, &HomePageNavigationViewDelegate::gotoStartLiveStearmEvents);
    wire(searchButton_, &HomePageNavigationViewDelegate::gotoSearchEvents);
    showCurrentUser();
}

void HomePageNavigationView::wire(const std::shared_ptr<ui::Button>& button,
                                  void (HomePageNavigationViewDelegate::*operation)()) {
    // The handler holds the bar weakly, so the button the bar owns does not keep the bar alive in
    // turn. A tap with no bar or no delegate left does nothing.
    button->addTarget(self(), [weak = weakSelf<HomePageNavigationView>(), operation](ui::Control&) {
        auto bar = weak.lock();
        if (auto delegate = bar ? bar->delegate() : nullptr) ((*delegate).*operation)();
    }, ui::ControlEvent::TouchUpInside);
}

void HomePageNavigationView::showCurrentUser() {
    using namespace home_page_navigation_view_cpp;
    const auto barColor = HexString::colorWithHexString(kBarColor);
    // Both views must exist by now, which is why initializeUserInterface makes this call last.
    Corners::cutCornerWithRadius(userCoverImageV_, kCornerRadius, barColor);
    Corners::cutCornerWithRadius(searchBackgroundView_, kCornerRadius, barColor);
    const auto user = UserInfo::sharedUserInfo();
    userCoverImageV_->setImageWithURL(user->avatar, CutHelp::getRandomColorPlaceholderImage());
    userNameLabel_->setText(StringHelpers::checkValidity(user->nickname));
    // The level picture unpacked into the documents folder, when `level` names one there.
    if (auto level = BadgeImages::getUserGuiZhuImage(user->level)) {
        userLevelImageV_->setImage(level);
    } else {
        // Without a local picture the level comes from the address in the user record instead.
        userLevelImageV_->setImageWithURL(user->network_level);
    }
    userSexImageV_->setImage(SexAgeBadge::getAddImageUserSex(user->gender, user->age));
}

}  // namespace vyx
