#include "liveroom/audience/LiveRoomPasswordShowView.h"

#include "foundation/helpers/HUDShow.h"
#include "platform/core/Text.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::shared_ptr<LiveRoomPasswordShowView> LiveRoomPasswordShowView::init() {
    auto sheet = std::make_shared<LiveRoomPasswordShowView>(ui::Screen::mainScreen().bounds());
    sheet->addSubview(sheet->passwordTF_);
    sheet->addSubview(sheet->closeButton_);
    return sheet;
}

void LiveRoomPasswordShowView::submitPasswordClicked() {
    const std::string& password = passwordTF_->text();
    if (core::text::utf16Length(password) != kPasswordLength) {
        HUDShow::showHudTipStr("请填写房间密码");
        return;
    }
    if (auto delegate = this->delegate()) delegate->inPasswordViewWithInputPasswordText(*this, password);
}

void LiveRoomPasswordShowView::closeClicked() {
    if (auto delegate = this->delegate()) delegate->inPasswordViewWithUserClickedCancel(*this, *closeButton_);
}

}  // namespace vyx
