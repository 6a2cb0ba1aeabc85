/*
 * Runs the sheet from which an anchor invites another by number or asks for a random PK, and then
 * waits for the answer. The popup is as large as the screen and is shown or hidden by moving it,
 * while a bottom constraint lifts the sheet inside it above the keyboard. Two panes share one
 * place in the sheet, one for choosing and one for waiting. Requests go out through the weakly
 * held delegate. `moves_` and `paneChanges_` number the animations, so that a late completion can
 * tell it has been overtaken.
 */
#include "anchor/pk/AnchorPKPopupView.h"

#include "anchor/pk/PKSheetStyle.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/session/UserInfo.h"
#include "foundation/slide/GradientTitleStyle.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace anchor_pk_popup_view_cpp {

constexpr double kTitleHeight = 44;
constexpr double kMargin = 15;
constexpr double kButtonHeight = 44;
constexpr double kDimDuration = 0.1;

std::shared_ptr<ui::Button> titledButton(const ui::Rect& frame, const char* title, const ui::Color& color) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(color, ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(15));
    return button;
}

}  // namespace anchor_pk_popup_view_cpp

std::shared_ptr<AnchorPKPopupView> AnchorPKPopupView::create() {
    const auto screen = ui::Screen::mainScreen().bounds();
    // Starts two screen heights down, at 1334 on a screen 667 high, the same place `hidePKView`
    // moves it to.
    auto popup = std::make_shared<AnchorPKPopupView>(
        ui::Rect{0, 2 * screen.height(), screen.width(), screen.height()});
    popup->initializeUserInterface();
    return popup;
}

void AnchorPKPopupView::initializeUserInterface() {
    namespace here = anchor_pk_popup_view_cpp;
    const double width = bounds().width();
    // Covers the whole popup and is added before the sheet, so it lies beneath it: taps beside the
    // sheet close the popup, taps on the sheet do not reach it.
    hideBtn_ = ui::Button::create(ui::ButtonType::Custom, bounds());
    addSubview(hideBtn_);
    PKSheetStyle::onTap(hideBtn_, *this, &AnchorPKPopupView::hideClicked);

    bView_ = ui::View::create({0, bounds().height() - kSheetHeight, width, kSheetHeight});
    bView_->setBackgroundColor(ui::Color::whiteColor());
    addSubview(bView_);
    // Ties the sheet's bottom to the popup's with an offset of 0. A negative constant lifts the
    // sheet.
    buttomMargin_ = ui::LayoutConstraint::create(bView_, ui::LayoutAttribute::Bottom, self<ui::View>(),
                                                 ui::LayoutAttribute::Bottom, 1, 0);
    buttomMargin_->setActive(true);
    Corners::cutCornerWithRadius(bView_, 8, ui::RectCornerTopLeft | ui::RectCornerTopRight);

    slideV_ = SlideView::create({0, 0, width, here::kTitleHeight});
    slideV_->setSlideArray({"申请连麦"});
    applyGradientTitleStyle(*slideV_, 13, 18);
    bView_->addSubview(slideV_);
    slideV_->autoAdjust();

    // The choosing pane comes first, because the waiting pane copies its frame.
    buildSelectView(width);
    buildWaitView(width);
}

void AnchorPKPopupView::buildSelectView(double width) {
    namespace here = anchor_pk_popup_view_cpp;
    selectView_ = ui::View::create({0, here::kTitleHeight, width, kSheetHeight - here::kTitleHeight});
    bView_->addSubview(selectView_);

    inputAccountTF_ = ui::TextField::create({here::kMargin, 10, width - 2 * here::kMargin, 40});
    inputAccountTF_->setPlaceholder("请输入对方" + StringHelpers::replaceUserNum());
    inputAccountTF_->setKeyboardType(ui::KeyboardType::NumberPad);
    inputAccountTF_->setFont(ui::Font::systemFont(15));
    inputAccountTF_->setBackgroundColor(HexString::colorWithHexString("F5F5F5"));
    selectView_->addSubview(inputAccountTF_);
    // The keyboard's will-hide comes after the field stopped editing, when isInputPKNum no
    // longer lets the anchor screen lower the sheet: the sheet lowers itself.
    inputAccountTF_->addTarget(
        self(),
        [weak = weakSelf<AnchorPKPopupView>()](ui::Control&) {
            if (auto popup = weak.lock()) popup->setButtomMarginAnimated(0);
        },
        ui::ControlEvent::EditingDidEnd);

    // The 45 is three margins of 15: left, between and right. At a width of 375 each button gets
    // 165, the second starts at 195 and ends at 360.
    const double buttonWidth = (width - 45) / 2;
    sendPKBtn_ = here::titledButton({here::kMargin, 65, buttonWidth, here::kButtonHeight}, "发送邀请",
                                    ui::Color::whiteColor());
    randomPKBtn_ = here::titledButton({2 * here::kMargin + buttonWidth, 65, buttonWidth, here::kButtonHeight}, "随机PK",
                                      HexString::colorWithHexString("DF71E1"));
    selectView_->addSubview(sendPKBtn_);
    selectView_->addSubview(randomPKBtn_);
    PKSheetStyle::mainButton(sendPKBtn_);
    PKSheetStyle::outlinedButton(randomPKBtn_, "#DF71E1");
    PKSheetStyle::onTap(sendPKBtn_, *this, &AnchorPKPopupView::sendPKClicked);
    PKSheetStyle::onTap(randomPKBtn_, *this, &AnchorPKPopupView::randomPKClicked);
}

void AnchorPKPopupView::buildWaitView(double width) {
    namespace here = anchor_pk_popup_view_cpp;
    waitView_ = ui::View::create(selectView_->frame());
    // Only one pane shows at a time, and the sheet opens with the choosing pane.
    waitView_->setHidden(true);
    bView_->addSubview(waitView_);

    toUserCoverImageV_ = ui::ImageView::create({here::kMargin, 10, 30, 30});
    toUserCoverImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    toUserMessageBtn_ = here::titledButton({55, 10, width - 55 - here::kMargin, 30}, "",
                                           HexString::colorWithHexString("#333333"));
    toUserMessageBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // The button serves as a text line for the nickname and takes no taps.
    toUserMessageBtn_->setUserInteractionEnabled(false);
    cancelBtn_ = here::titledButton({here::kMargin, 65, width - 2 * here::kMargin, here::kButtonHeight}, "取消邀请",
                                    HexString::colorWithHexString("999999"));
    // The list type is spelled out because the three pointers have different types and would not
    // deduce to one.
    for (const ui::ViewPtr& view : std::initializer_list<ui::ViewPtr>{toUserCoverImageV_, toUserMessageBtn_, cancelBtn_}) {
        waitView_->addSubview(view);
    }
    // Half of the picture's side of 30, which makes it a circle.
    PKSheetStyle::roundedByOverlay(toUserCoverImageV_, 15);
    PKSheetStyle::outlinedButton(cancelBtn_, "#CCCCCC");
    PKSheetStyle::onTap(cancelBtn_, *this, &AnchorPKPopupView::cancelWaitClicked);
}

void AnchorPKPopupView::showPKView() {
    // Remembers which move this is, for the completion below.
    const unsigned move = ++moves_;
    ui::animate(kMoveDuration, [this] {
        if (auto parent = superview()) parent->bringSubviewToFront(self<ui::View>());
        auto frame = this->frame();
        frame.origin.y = 0;
        setFrame(frame);
    }, [weak = weakSelf<AnchorPKPopupView>(), move](bool) {
        auto popup = weak.lock();
        // Dims only if no other move has begun since. If show takes number 1 and a hide then takes
        // 2, the completion still carries 1 and stops; otherwise it would darken a popup that is
        // on its way out.
        if (!popup || popup->moves_ != move) return;
        ui::animate(anchor_pk_popup_view_cpp::kDimDuration,
                    [&popup] { popup->setBackgroundColor(ui::Color::black().withAlpha(0.6)); });
    });
}

// Works in two stages. While the number is being typed, a call only ends the editing and lowers
// the sheet, and the popup stays on screen; a call without typing moves it away.
void AnchorPKPopupView::hidePKView() {
    // Makes the dimming of a show still under way give up.
    ++moves_;
    setBackgroundColor(ui::Color::clear());
    ui::animate(kMoveDuration, [this] {
        if (isInputPKNum()) {
            endEditing(true);
            buttomMargin_->setConstant(0);
            layoutIfNeeded();
            return;
        }
        if (auto parent = superview()) parent->bringSubviewToFront(self<ui::View>());
        auto frame = this->frame();
        frame.origin.y = 2 * ui::Screen::mainScreen().bounds().height();
        setFrame(frame);
    });
}

// Takes the height as a positive number; the sign is turned where the constraint is set.
void AnchorPKPopupView::inputIngMoveViewY(double keyboardHeight) { setButtomMarginAnimated(keyboardHeight); }

void AnchorPKPopupView::setButtomMarginAnimated(double margin) {
    ui::animate(kMoveDuration, [this, margin] {
        // A height of 216 becomes -216, which puts the sheet's bottom 216 points above the
        // popup's.
        buttomMargin_->setConstant(-margin);
        // Lays out inside the animation, so the sheet glides; left to a later layout pass, it
        // would jump.
        layoutIfNeeded();
    });
}

void AnchorPKPopupView::showWaitViewWithAssignPKModel(const std::shared_ptr<AnchorAssignPKModel>& assignPKModel) {
    // A missing model is replaced by an empty one, so the cancel button has a model to pass on.
    assignPKModel_ = assignPKModel ? assignPKModel : AnchorAssignPKModel::create();
    toUserCoverImageV_->setImageWithURL(assignPKModel_->avatar, CutHelp::getRandomColorPlaceholderImage());
    toUserMessageBtn_->setTitle(assignPKModel_->nickname, ui::ControlState::Normal);
    // The waiting pane appears only once the choosing pane has gone. If `hideWaitView` runs in
    // between, it raises the number and the completion leaves the waiting pane hidden, instead of
    // showing both.
    const unsigned change = ++paneChanges_;
    ui::animate(kMoveDuration, [this] { selectView_->setHidden(true); },
                [weak = weakSelf<AnchorPKPopupView>(), change](bool) {
                    auto popup = weak.lock();
                    if (popup && popup->paneChanges_ == change) popup->waitView_->setHidden(false);
                });
}

void AnchorPKPopupView::hideWaitView() {
    // Raised before the panes are switched back, so that a pending completion cannot bring the
    // waiting pane up again.
    ++paneChanges_;
    selectView_->setHidden(false);
    waitView_->setHidden(true);
    hidePKView();
}

// Checks the number before anything is sent: an empty one and the anchor's own each get a hint,
// and the button stays usable.
void AnchorPKPopupView::sendPKClicked(ui::Button&) {
    const std::string number = inputAccountTF_->text();
    if (number.empty()) {
        HUDShow::showHudTipStr("请输入对方" + StringHelpers::replaceUserNum(), bView_);
        return;
    }
    if (number == UserInfo::sharedUserInfo()->usernumber) {
        HUDShow::showHudTipStr("怎么可能跟自己连麦呐?", bView_);
        return;
    }
    auto delegate = delegate_.lock();
    // Comes before the button is disabled: with nobody to send the request, no answer would ever
    // enable it again.
    if (!delegate || !delegate->pkViewWithAssignUserWithUserNum) return;
    // Before the call: a request refused at once (no network) answers inside it, and its
    // answer enables the button again.
    sendPKBtn_->setEnabled(false);
    delegate->pkViewWithAssignUserWithUserNum(*this, number);
    // Ending the edit also lowers the sheet, through the field's own handler.
    endEditing(true);
}

void AnchorPKPopupView::randomPKClicked(ui::Button& sender) {
    auto delegate = delegate_.lock();
    // Without a receiver the popup stays open, since no request would follow.
    if (!delegate || !delegate->pkViewWithRandomPk) return;
    hidePKView();
    delegate->pkViewWithRandomPk(*this, sender);
}

void AnchorPKPopupView::hideClicked(ui::Button&) {
    // Must come before `endEditing`. While the number is being typed, this call sees that and only
    // lowers the sheet; with the editing ended first, the same tap would close the popup.
    hidePKView();
    endEditing(true);
}

void AnchorPKPopupView::cancelWaitClicked(ui::Button&) {
    auto delegate = delegate_.lock();
    // Hands over the model kept by `showWaitViewWithAssignPKModel`, which names the anchor whose
    // invitation is withdrawn.
    if (delegate && delegate->pkViewWithUserCancelPKInviteWithModel)
        delegate->pkViewWithUserCancelPKInviteWithModel(*this, assignPKModel_);
    // Runs with or without a delegate, so the waiting pane can be left in either case.
    hideWaitView();
}

}  // namespace vyx
