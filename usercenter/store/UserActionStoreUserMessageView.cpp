/*
 * Shows the signed-in user's avatar and balance beside two links and keeps them in step with the
 * stored user record. create() makes the bar and then runs initializeUserInterface(), which places
 * the controls, wires the taps, subscribes to the user-information notification and does the first
 * fill. Each later notification comes back to updateUserInfo(), and the destructor ends the
 * subscription. Taps only pass a screen's class name to the delegate.
 */
#include "usercenter/store/UserActionStoreUserMessageView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace user_action_store_user_message_view_cpp {

constexpr double kAvatarSide = 30;
constexpr double kLinkWidth = 80;
constexpr double kLinkHeight = 30;
// The controls are centred in the top 49 pt whatever the bar's height; on a notched phone the
// remaining 34 of the 83 pt stay empty below them.
constexpr double kContentHeight = 49;

}  // namespace user_action_store_user_message_view_cpp

// Works in two steps because initializeUserInterface() needs shared_from_this() and weakSelf(),
// which are not usable inside a constructor. A bar made with the constructor alone has no content,
// taps or subscription until that method runs.
std::shared_ptr<UserActionStoreUserMessageView> UserActionStoreUserMessageView::create() {
    auto bar = std::make_shared<UserActionStoreUserMessageView>(
        ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), barHeight()});
    bar->initializeUserInterface();
    return bar;
}

double UserActionStoreUserMessageView::barHeight() { return NotchedPhone::isNotchedPhone() ? 83 : 49; }

UserActionStoreUserMessageView::UserActionStoreUserMessageView(const ui::Rect& frame)
    : BasisView(frame),
      userCoverImageV_(ui::ImageView::create()),
      userBalanceBtn_(ui::Button::create()),
      goRechargeBtn_(ui::Button::create()),
      userPropBtn_(ui::Button::create()) {}

UserActionStoreUserMessageView::~UserActionStoreUserMessageView() {
    // The centre is told by raw pointer, since shared_from_this() can no longer be used during
    // destruction.
    core::NotificationCenter::defaultCenter().removeObserver(this);
}

void UserActionStoreUserMessageView::initializeUserInterface() {
    using namespace user_action_store_user_message_view_cpp;
    // The frames below are worked out once from this width, so it has to be set before this method
    // runs.
    const double width = bounds().width();
    const double y = (kContentHeight - kLinkHeight) / 2;
    setBackgroundColor(HexString::colorWithHexString("#FAFAFA"));
    userCoverImageV_->setFrame({15, y, kAvatarSide, kAvatarSide});
    // On a 375 pt wide bar the balance runs from 53 to 188, 我的道具 from 190 to 270 and 充值 from 280
    // to 360, which leaves 15 at the right edge.
    userBalanceBtn_->setFrame({15 + kAvatarSide + 8, y, width - 2 * kLinkWidth - kAvatarSide - 50, kLinkHeight});
    userBalanceBtn_->setImage(ui::Image::named("user_icon_coin"), ui::ControlState::Normal);
    userBalanceBtn_->setTitleFont(ui::Font::named("DIN-Bold", 16));
    userBalanceBtn_->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    userBalanceBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // The balance is display only, so it takes no touches.
    userBalanceBtn_->setUserInteractionEnabled(false);
    userPropBtn_->setFrame({width - 2 * kLinkWidth - 25, y, kLinkWidth, kLinkHeight});
    userPropBtn_->setTitle("我的道具", ui::ControlState::Normal);
    userPropBtn_->setTitleFont(ui::Font::systemFont(13));
    userPropBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    goRechargeBtn_->setFrame({width - kLinkWidth - 15, y, kLinkWidth, kLinkHeight});
    goRechargeBtn_->setTitle("充值", ui::ControlState::Normal);
    goRechargeBtn_->setTitleFont(ui::Font::systemFont(13));
    goRechargeBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    goRechargeBtn_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({100, 30})));
    const ui::Color corner = HexString::colorWithHexString("#FAFAFA");
    Corners::cutCornerWithRadius(userCoverImageV_, 15, corner);
    Corners::cutCornerWithRadius(goRechargeBtn_, 15, corner);
    Corners::cutCornerWithRadius(userPropBtn_, 15, corner, HexString::colorWithHexString("999999"), 0.5);
    addSubview(userCoverImageV_);
    addSubview(userBalanceBtn_);
    addSubview(userPropBtn_);
    addSubview(goRechargeBtn_);

    // The tap handlers and the observer hold the bar weakly, so that none of them keeps it alive.
    auto weak = weakSelf<UserActionStoreUserMessageView>();
    userPropBtn_->addTarget(shared_from_this(), [weak](ui::Control&) {
        if (auto self = weak.lock()) self->goMyPropClicked();
    }, ui::ControlEvent::TouchUpInside);
    goRechargeBtn_->addTarget(shared_from_this(), [weak](ui::Control&) {
        if (auto self = weak.lock()) self->goRechargeClicked();
    }, ui::ControlEvent::TouchUpInside);
    core::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kUserUpdateUserInformationNTSNames,
                                                          [weak](const auto&) {
                                                              if (auto self = weak.lock()) self->updateUserInfo();
                                                          });
    // The notification tells only of later changes, so the first values are filled in here.
    updateUserInfo();
}

void UserActionStoreUserMessageView::updateUserInfo() {
    const auto user = UserInfo::sharedUserInfo();
    // Reads the shared user record anew on each call, so the notification's own content is not
    // needed.
    userCoverImageV_->setImageWithURL(user->avatar, CutHelp::getRandomColorPlaceholderImage());
    userBalanceBtn_->setTitle(" " + user->balance, ui::ControlState::Normal);
}

void UserActionStoreUserMessageView::goMyPropClicked() {
    // Without a living delegate the tap does nothing.
    if (auto delegate = delegate_.lock()) delegate->pushOtherVC("UserActionPropVC");
}

void UserActionStoreUserMessageView::goRechargeClicked() {
    if (auto delegate = delegate_.lock()) delegate->pushOtherVC("UserActionAccountVC");
}

}  // namespace vyx
