/*
 * Carries one invitation at a time from display to answer. showPKInviteView stores the model and
 * the kind, restarts the one-second timer and presents the sheet. Taps and the expired countdown
 * end in receiceClicked or noReceiveClicked, which pick the delegate's handler by kind. Those two
 * dismiss the sheet only after a handler was called. The timer and the button actions refer to the
 * sheet weakly, so it must be owned by a shared pointer before its views are built, which create
 * sees to.
 */
#include "anchor/pk/ReceivePKInviteView.h"

#include "anchor/pk/PKSheetStyle.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/popups/PopupHelper.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace receive_pk_invite_view_cpp {

constexpr double kSheetHeight = 175;
constexpr double kMargin = 15;
constexpr double kAvatarSide = 44;
constexpr double kButtonHeight = 44;

std::shared_ptr<ui::Button> leftAlignedTextButton(const ui::Rect& frame, double fontSize, const char* colorHex) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTitleFont(ui::Font::systemFont(fontSize));
    button->setTitleColor(HexString::colorWithHexString(colorHex), ui::ControlState::Normal);
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // With interaction off, the button serves as a plain text label and takes no taps.
    button->setUserInteractionEnabled(false);
    return button;
}

}  // namespace receive_pk_invite_view_cpp

std::shared_ptr<ReceivePKInviteView> ReceivePKInviteView::create() {
    auto sheet = std::make_shared<ReceivePKInviteView>(
        ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), receive_pk_invite_view_cpp::kSheetHeight});
    // Runs after make_shared and not in the constructor, because self() and the weak references
    // taken for the taps need an existing shared owner.
    sheet->initializeUserInterface();
    return sheet;
}

ReceivePKInviteView::~ReceivePKInviteView() {
    // The run loop's repeating timer holds the sheet weakly and would otherwise go on ticking to
    // no effect after the sheet is gone.
    if (downTimer_) downTimer_->invalidate();
}

void ReceivePKInviteView::initializeUserInterface() {
    namespace here = receive_pk_invite_view_cpp;
    const double width = bounds().width();
    setBackgroundColor(ui::Color::whiteColor());
    Corners::cutCornerWithRadius(self<ui::View>(), 8, ui::RectCornerTopLeft | ui::RectCornerTopRight);

    toUserCoverImageV_ = ui::ImageView::create({here::kMargin, 25, here::kAvatarSide, here::kAvatarSide});
    toUserCoverImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    const double textX = here::kMargin * 2 + here::kAvatarSide;
    toUserMessageBtn_ = here::leftAlignedTextButton({textX, 25, width - textX - here::kMargin, 22}, 15, "333333");
    tipicBtn_ = here::leftAlignedTextButton({textX, 47, width - textX - here::kMargin, 22}, 12, "999999");

    // The 45 is three margins of 15: left, between the buttons and right. On a screen 375 wide
    // each button is 165 wide, so they span 15 to 180 and 195 to 360.
    const double buttonWidth = (width - 45) / 2;
    const double buttonY = bounds().height() - here::kButtonHeight - 30;
    noReceiveBtn_ = ui::Button::create(ui::ButtonType::Custom, {here::kMargin, buttonY, buttonWidth, here::kButtonHeight});
    noReceiveBtn_->setTitle("拒绝", ui::ControlState::Normal);
    noReceiveBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    receiveBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                     {here::kMargin * 2 + buttonWidth, buttonY, buttonWidth, here::kButtonHeight});
    receiveBtn_->setTitle("接受", ui::ControlState::Normal);
    receiveBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);

    for (const ui::ViewPtr& view :
         std::initializer_list<ui::ViewPtr>{toUserCoverImageV_, toUserMessageBtn_, tipicBtn_, noReceiveBtn_, receiveBtn_}) {
        addSubview(view);
    }
    PKSheetStyle::mainButton(receiveBtn_);
    PKSheetStyle::roundedByOverlay(toUserCoverImageV_, 22);
    PKSheetStyle::outlinedButton(noReceiveBtn_, "#999999");

    PKSheetStyle::onTap(receiveBtn_, *this, &ReceivePKInviteView::receiceClicked);
    PKSheetStyle::onTap(noReceiveBtn_, *this, &ReceivePKInviteView::noReceiveClicked);
}

void ReceivePKInviteView::showPKInviteView(const std::shared_ptr<AnchorPKModel>& pkModel, int64_t popType) {
    // A missing model becomes a fresh one, so the reads of pktime, avatar and nickname below need
    // no null check.
    pkModel_ = pkModel ? pkModel : AnchorPKModel::create();
    popType_ = popType;
    if (popType_ == kConnectMicInvite) {
        tipicBtn_->setTitle(" 向你发起连麦邀请,等待回应...", ui::ControlState::Normal);
    } else if (popType_ == kPKInvite) {
        tipicBtn_->setTitle(" 向你发起PK邀请,PK时长" + pkModel_->pktime + "分钟,等待回应...", ui::ControlState::Normal);
    }
    // The earlier invitation's timer has to end first. Two timers lowering the same count would
    // use up the 30 seconds in half the time.
    stopCountdown();
    downCount_ = kAnswerSeconds;
    downTimer_ = core::Timer::scheduled(
        1, true, [weak = weakSelf<ReceivePKInviteView>()](core::Timer&) {
            if (auto sheet = weak.lock()) sheet->downTimerEvent();
        });
    toUserCoverImageV_->setImageWithURL(pkModel_->avatar, CutHelp::getRandomColorPlaceholderImage());
    toUserMessageBtn_->setTitle(pkModel_->nickname, ui::ControlState::Normal);
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void ReceivePKInviteView::dismiss() {
    PKSheetStyle::closePresented(*this);
    stopCountdown();
}

void ReceivePKInviteView::stopCountdown() {
    if (!downTimer_) return;
    downTimer_->invalidate();
    downTimer_ = nullptr;
}

void ReceivePKInviteView::downTimerEvent() {
    // The count is tested before it is lowered. Ticks 1 to 30 take it from 30 to 0 and show 29
    // down to 0; tick 31 finds 0 and refuses.
    if (downCount_ != 0) {
        --downCount_;
        noReceiveBtn_->setTitle("拒绝(" + std::to_string(downCount_) + ")", ui::ControlState::Normal);
        return;
    }
    // Stopped before the refusal, since noReceiveClicked returns without dismissing when no
    // handler answers, and a live timer would then try to refuse again each second.
    stopCountdown();
    noReceiveClicked(*noReceiveBtn_);
}

void ReceivePKInviteView::receiceClicked(ui::Button&) {
    // The locked reference is held until the method returns, so the delegate outlives its handler
    // even if the handler drops the last other reference to it.
    auto delegate = delegate_.lock();
    if (!delegate || !pkModel_) return;
    if (popType_ == kConnectMicInvite && delegate->pkInviteViewWithConnectMicUserActionWithConnectMicToUserNumber) {
        delegate->pkInviteViewWithConnectMicUserActionWithConnectMicToUserNumber(*this, "startlianmai",
                                                                                 pkModel_->toroomnumber);
    } else if (popType_ == kPKInvite && delegate->pkInviteViewWithAgreePKToUserNumberWithPKTime) {
        delegate->pkInviteViewWithAgreePKToUserNumberWithPKTime(*this, pkModel_->toroomnumber, pkModel_->pktime);
    } else {
        // No handler took the answer, so the sheet stays up and the countdown goes on.
        return;
    }
    dismiss();
}

void ReceivePKInviteView::noReceiveClicked(ui::Button&) {
    auto delegate = delegate_.lock();
    if (!delegate || !pkModel_) return;
    if (popType_ == kConnectMicInvite && delegate->pkInviteViewWithConnectMicUserActionWithConnectMicToUserNumber) {
        delegate->pkInviteViewWithConnectMicUserActionWithConnectMicToUserNumber(*this, "refuse", pkModel_->toroomnumber);
    } else if (popType_ == kPKInvite && delegate->pkInviteViewWithRefusePKToUserNumber) {
        // The kind decides the message: a connect-mic refusal travels as the action "refuse"
        // through the same handler as its acceptance, while a PK refusal has a handler of its own.
        delegate->pkInviteViewWithRefusePKToUserNumber(*this, pkModel_->toroomnumber);
    } else {
        return;
    }
    dismiss();
}

}  // namespace vyx
