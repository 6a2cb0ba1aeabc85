/*
 * Builds a bar with two buttons set evenly about its middle and hands their taps to a weakly held
 * delegate. `create` hides the bar before it builds the buttons, and a tap leaves the bar's
 * visibility alone, so showing and hiding stay with the owner.
 */
#include "anchor/pk/AnchorConnectMicActionView.h"

#include "anchor/pk/PKSheetStyle.h"
#include "foundation/helpers/CutHelp.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace anchor_connect_mic_action_view_cpp {

constexpr double kButtonWidth = 80;
constexpr double kButtonHeight = 25;

}  // namespace anchor_connect_mic_action_view_cpp

std::shared_ptr<AnchorConnectMicActionView> AnchorConnectMicActionView::create(const ui::Rect& frame) {
    auto bar = std::make_shared<AnchorConnectMicActionView>(frame);
    bar->setHidden(true);
    // Called on the finished object: from a base constructor this virtual call would not reach the
    // override below.
    bar->initializeUserInterface();
    return bar;
}

void AnchorConnectMicActionView::initializeUserInterface() {
    namespace here = anchor_connect_mic_action_view_cpp;
    // Centers the buttons vertically: a bar 33 high gives (33 - 25) / 2 = 4.
    const double y = (bounds().height() - here::kButtonHeight) / 2;
    const double width = bounds().width();
    auto makeButton = [this](const ui::Rect& frame, const char* title, void (AnchorConnectMicActionView::*action)(ui::Button&)) {
        auto button = ui::Button::create(ui::ButtonType::Custom, frame);
        button->setTitle(title, ui::ControlState::Normal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
        button->setTitleFont(ui::Font::systemFont(12));
        // Half of the button height of 25, which makes the ends half circles.
        button->layer()->setCornerRadius(12.5);
        PKSheetStyle::onTap(button, *this, action);
        addSubview(button);
        return button;
    };
    // The buttons keep 20 points between them. In a bar 375 wide this one spans 97.5 to 177.5 and
    // the other 197.5 to 277.5.
    disconnectMicBtn_ = makeButton({width / 2 - here::kButtonWidth - 10, y, here::kButtonWidth, here::kButtonHeight},
                                   "断开连麦", &AnchorConnectMicActionView::disConnectMicClicked);
    disconnectMicBtn_->setBackgroundColor(ui::Color::black().withAlpha(0.4));
    contentPKBtn_ = makeButton({width / 2 + 10, y, here::kButtonWidth, here::kButtonHeight}, "发起PK",
                               &AnchorConnectMicActionView::connectPKClicked);
    contentPKBtn_->setBackgroundColor(
        ui::Color::pattern(CutHelp::getMainGradientImageWithSize({here::kButtonWidth, here::kButtonHeight})));
}

void AnchorConnectMicActionView::disConnectMicClicked(ui::Button& sender) {
    // The locked pointer keeps the delegate alive during the callback. With no delegate, or with
    // this callback unset, the tap does nothing.
    auto delegate = delegate_.lock();
    if (delegate && delegate->connectMicActionViewWithDisconnectMicActBtn)
        delegate->connectMicActionViewWithDisconnectMicActBtn(*this, sender);
}

void AnchorConnectMicActionView::connectPKClicked(ui::Button& sender) {
    auto delegate = delegate_.lock();
    if (delegate && delegate->connectMicActionViewWithInvitePKActBtn)
        delegate->connectMicActionViewWithInvitePKActBtn(*this, sender);
}

}  // namespace vyx
