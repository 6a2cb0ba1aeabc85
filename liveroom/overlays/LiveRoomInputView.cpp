/*
 * Lays out the text entry bar and turns the send button and the return key into one hand-over of
 * the typed line. Both routes meet in submitMessage, which offers the line and the switch's state
 * to the delegate and clears the field only if the delegate accepts. The selected flag of the
 * switch button is the sole record of the barrage state, so there is no second copy to keep in
 * step.
 */
#include "liveroom/overlays/LiveRoomInputView.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Animation.h"

namespace vyx {
namespace live_room_input_view_cpp {

constexpr double kMargin = 10;
constexpr double kSwitchWidth = 44;
constexpr double kSendWidth = 55;
constexpr double kControlHeight = 30;
constexpr double kFieldHeight = 40;
constexpr double kFieldInset = 15;
// Half of kFieldHeight, which makes the container's ends full semicircles; change the two
// together.
constexpr double kCornerRadius = 20;
constexpr double kSwitchDuration = 0.2;

}  // namespace live_room_input_view_cpp

std::shared_ptr<LiveRoomInputView> LiveRoomInputView::initWithFrame(const ui::Rect& frame) {
    auto bar = std::make_shared<LiveRoomInputView>(frame);
    // Runs after construction because it takes shared and weak references to the bar, which need
    // an owning shared_ptr to exist.
    bar->initializeUserInterface();
    return bar;
}

void LiveRoomInputView::initializeUserInterface() {
    using namespace live_room_input_view_cpp;
    const double width = bounds().width();
    const double height = bounds().height();
    // The field's rounded container sits on the bar's own colour, which paints its corners.
    const ui::Color barColor = HexString::colorWithHexString("FAFAFA");
    setBackgroundColor(barColor);
    // The bar owns its buttons and they keep their handlers, so a strong capture would form a
    // cycle and the bar would never be freed.
    auto weak = weakSelf<LiveRoomInputView>();

    bulletSwitchBtn_->setFrame({kMargin, (height - kControlHeight) / 2, kSwitchWidth, kControlHeight});
    bulletSwitchBtn_->setImage(ui::Image::named("liveRoom_icon_bullet_off"), ui::ControlState::Normal);
    bulletSwitchBtn_->setImage(ui::Image::named("liveRoom_icon_bullet_on"), ui::ControlState::Selected);
    bulletSwitchBtn_->addTarget(
        self(), [weak](ui::Control&) {
            if (auto bar = weak.lock()) bar->bulletSwitchClicked();
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(bulletSwitchBtn_);

    // The field gets what the fixed-width controls leave. At a width of 375 it starts at 10 + 44 +
    // 10 = 64 and ends at 310 - 10 = 300, so it is 236 wide, and the text inside it 206.
    const double fieldLeft = bulletSwitchBtn_->frame().maxX() + kMargin;
    const double sendLeft = width - kMargin - kSendWidth;
    inputView_->setFrame({fieldLeft, (height - kFieldHeight) / 2, sendLeft - kMargin - fieldLeft, kFieldHeight});
    inputView_->setBackgroundColor(ui::Color::whiteColor());
    addSubview(inputView_);

    inputTF_->setFrame({kFieldInset, 0, inputView_->bounds().width() - 2 * kFieldInset, kFieldHeight});
    inputTF_->setFont(ui::Font::systemFont(14));
    inputTF_->setPlaceholder(kPlainPlaceholder);
    inputTF_->setReturnKeyType(ui::ReturnKeyType::Send);
    inputTF_->setDelegate(self<LiveRoomInputView>());
    inputView_->addSubview(inputTF_);
    Corners::cutCornerWithRadius(inputView_, kCornerRadius, barColor);

    sendButton_->setFrame({sendLeft, (height - kControlHeight) / 2, kSendWidth, kControlHeight});
    sendButton_->setTitle("发送", ui::ControlState::Normal);
    sendButton_->setTitleFont(ui::Font::systemFont(14));
    sendButton_->setBackgroundColor(HexString::colorWithHexString("FF4B6E"));
    sendButton_->layer()->setCornerRadius(kControlHeight / 2);
    sendButton_->addTarget(
        self(), [weak](ui::Control&) {
            if (auto bar = weak.lock()) bar->submitMessage();
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(sendButton_);
}

bool LiveRoomInputView::isInputEdit() const {
    return inputTF_->isFirstResponder();
}

void LiveRoomInputView::inputMessageWithText(const std::string& text) {
    inputTF_->setText(text);
}

void LiveRoomInputView::becomeEditMessage() {
    // Keeps siblings added later from covering the bar. Without a parent there is nothing to
    // reorder, and the focus is still requested.
    if (auto parent = superview()) parent->bringSubviewToFront(self<ui::View>());
    inputTF_->becomeFirstResponder();
}

void LiveRoomInputView::submitMessage() {
    const std::string text = inputTF_->text();
    // Only a field with no characters counts as empty; a line of spaces is handed over like any
    // other.
    if (text.empty()) {
        HUDShow::showHudTipStr(bulletState() ? "弹幕不能为空" : "消息不能为空");
        return;
    }
    auto delegate = this->delegate();
    // With no delegate, or one that refuses the line, the text and the focus stay as they are.
    // Clearing the field before the answer would lose a refused line.
    if (!delegate || !delegate->inputViewWithSendMessageText(*this, text, bulletState())) return;
    inputTF_->setText("");
    inputTF_->resignFirstResponder();
}

bool LiveRoomInputView::textFieldShouldReturn(ui::TextField&) {
    submitMessage();
    return true;
}

void LiveRoomInputView::bulletSwitchClicked() {
    ui::animate(live_room_input_view_cpp::kSwitchDuration, [this] { setBulletState(!bulletState()); });
}

// Sets the flag that submitMessage reads together with the placeholder, so the price shows exactly
// while the next line would go out as a barrage line. Code that changes the button's selected
// state directly would leave the placeholder behind.
void LiveRoomInputView::setBulletState(bool on) {
    bulletSwitchBtn_->setSelected(on);
    inputTF_->setPlaceholder(on ? "发送弹幕100" + StringHelpers::replaceMoneyName() + "/条" : kPlainPlaceholder);
}

}  // namespace vyx
