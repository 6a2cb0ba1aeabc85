/*
 * Shows a small notice card with two buttons in the shared modal popup and records in the user
 * defaults that it was shown. create() does the whole job: it makes the card, fills it, then puts
 * it up. Either button closes the popup; the one tagged kConsumeHintCallTag goes on to call the
 * hotline from the settings.
 */
#include "home/views/ConsumeHintView.h"

#include "foundation/helpers/HexString.h"
#include "platform/kits/ModalPopup.h"
#include "platform/store/Settings.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

namespace vyx {

namespace consume_hint_view_cpp {

constexpr double kWidth = 315;
constexpr double kHeight = 219;
constexpr double kButtonHeight = 44;
// Has to differ from kConsumeHintCallTag, the one tag that leads to a call.
constexpr int kCloseTag = 101;
constexpr const char* kTitle = "温馨提示";
constexpr const char* kMessage = "平台内的礼物、道具等均为虚拟商品，请理性消费。如遇充值或消费问题，请联系客服。";

}  // namespace consume_hint_view_cpp

std::shared_ptr<ConsumeHintView> ConsumeHintView::create() {
    using namespace consume_hint_view_cpp;
    const double width = ui::Screen::mainScreen().bounds().width();
    // Centred across: on a 375 pt screen x is (375 - 315) / 2 = 30.
    auto hint = std::make_shared<ConsumeHintView>(ui::Rect{(width - kWidth) / 2, 0, kWidth, kHeight});
    hint->initializeUserInterface();
    hint->show();
    return hint;
}

void ConsumeHintView::initializeUserInterface() {
    using namespace consume_hint_view_cpp;
    setBackgroundColor(ui::Color::whiteColor());
    layer()->setCornerRadius(10);
    setClipsToBounds(true);
    auto title = ui::Label::create({0, 20, kWidth, 24});
    title->setText(kTitle);
    title->setFont(ui::Font::systemFont(17, ui::FontWeight::Medium));
    title->setTextAlignment(ui::TextAlignment::Center);
    // The text gets the height between title and buttons, 219 - 56 - 44 - 12 = 107 pt, and wraps
    // freely since the line limit is 0.
    auto message = ui::Label::create({20, 56, kWidth - 40, kHeight - 56 - kButtonHeight - 12});
    message->setText(kMessage);
    message->setFont(ui::Font::systemFont(14));
    message->setTextColor(HexString::colorWithHexString("666666"));
    message->setNumberOfLines(0);
    addSubview(title);
    addSubview(message);
    const struct {
        const char* title;
        int tag;
        double x;
    } buttons[] = {{"我知道了", kCloseTag, 0}, {"联系客服", kConsumeHintCallTag, kWidth / 2}};
    for (const auto& spec : buttons) {
        auto button = ui::Button::create(ui::ButtonType::Custom, {spec.x, kHeight - kButtonHeight, kWidth / 2, kButtonHeight});
        button->setTitle(spec.title, ui::ControlState::Normal);
        button->setTitleColor(HexString::colorWithHexString(spec.tag == kConsumeHintCallTag ? "FA71CD" : "333333"),
                              ui::ControlState::Normal);
        button->setTag(spec.tag);
        // The card holds its buttons, so a strong capture here would let the card keep itself
        // alive.
        button->addTarget(self(), [weak = weakSelf<ConsumeHintView>()](ui::Control& sender) {
            if (auto hint = weak.lock()) hint->hintPopViewClicked(static_cast<ui::Button&>(sender));
        }, ui::ControlEvent::TouchUpInside);
        addSubview(button);
    }
}

void ConsumeHintView::show() {
    kits::ModalPopup::shared().show(self<ui::View>());
    // Set on showing, not on a tap, so the flag holds however the card is closed.
    auto& defaults = store::UserDefaults::standard();
    defaults.setBool(true, kConsumeHintKey);
    defaults.synchronize();
}

void ConsumeHintView::hintPopViewClicked(ui::Button& sender) {
    kits::ModalPopup::shared().dismiss();
    if (sender.tag() != kConsumeHintCallTag) return;
    // The web view hands the "tel:" address to the phone, which asks before it dials.
    auto dialer = ui::WebView::create({});
    // As a subview the web view outlives this function.
    addSubview(dialer);
    dialer->loadRequest(ui::URLRequest{"tel:" + store::Settings::current().hotline});
}

}  // namespace vyx
