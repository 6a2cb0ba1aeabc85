#include "liveroom/overlays/LiveRoomOnlineUserView.h"

#include "foundation/popups/PopupHelper.h"

namespace vyx {

void LiveRoomOnlineUserView::showOnlineUserView() {
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void LiveRoomOnlineUserView::onlineTypeClicked(int type) {
    if (auto delegate = this->delegate()) delegate->onlineUserViewWithUserChangeOnlineType(*this, type);
}

void LiveRoomOnlineUserView::privilegeClicked(int type) {
    if (auto delegate = this->delegate()) delegate->onlineUserViewWithUserOpenpPrivilegeType(*this, type);
}

}  // namespace vyx
