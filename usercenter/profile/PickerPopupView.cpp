/*
 * Lays out a button bar over a picker supplied by the caller and turns a press on either button
 * into one callback with that button's tag. The width is read from the main screen once, at
 * creation.
 */
#include "usercenter/profile/PickerPopupView.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace picker_popup_view_cpp {
constexpr double kButtonWidth = 70;
}  // namespace picker_popup_view_cpp

std::shared_ptr<PickerPopupView> PickerPopupView::create(const ui::ViewPtr& picker, int cancelTag, int confirmTag) {
    using picker_popup_view_cpp::kButtonWidth;
    const double width = ui::Screen::mainScreen().bounds().width();
    // The buttons are added after make_shared because addButton() calls shared_from_this(), which
    // needs an owner already in place.
    auto popup = std::make_shared<PickerPopupView>(ui::Rect{0, 0, width, kHeight});
    popup->setBackgroundColor(ui::Color::whiteColor());
    popup->addButton(popup->cancelBtn_, "取消", cancelTag, 0);
    popup->addButton(popup->confirmBtn_, "确定", confirmTag, width - kButtonWidth);
    // The picker gets what the bar leaves, 220 - 44 = 176.
    picker->setFrame({0, kBarHeight, width, kHeight - kBarHeight});
    popup->addSubview(picker);
    return popup;
}

void PickerPopupView::addButton(const std::shared_ptr<ui::Button>& button, const char* title, int tag, double x) {
    button->setFrame({x, 0, picker_popup_view_cpp::kButtonWidth, kBarHeight});
    button->setTag(tag);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(15));
    button->addTarget(
        shared_from_this(),
        [weak = weakSelf<PickerPopupView>()](ui::Control& sender) {
            auto self = weak.lock();
            if (self && self->clicked_) self->clicked_(sender.tag());
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(button);
}

}  // namespace vyx
