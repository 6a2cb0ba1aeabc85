#include "liveroom/overlays/LiveRoomCloseView.h"

#include "platform/kits/ModalPopup.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::shared_ptr<LiveRoomCloseView> LiveRoomCloseView::initWithTer(int terType) {
    return std::make_shared<LiveRoomCloseView>(terType);
}

LiveRoomCloseView::LiveRoomCloseView(int terType)
    : BasisView({30, 0, ui::Screen::mainScreen().bounds().width() - 60, 175}), terType_(terType) {}

void LiveRoomCloseView::showCloseView() {
    kits::ModalPopup::shared().show(self<ui::View>());
}

void LiveRoomCloseView::closeButtonClicked(int buttonIdx) {
    if (auto delegate = this->delegate()) delegate->closeViewWithUserClickedBtnIdx(*this, buttonIdx);
    kits::ModalPopup::shared().dismiss();
}

}  // namespace vyx
