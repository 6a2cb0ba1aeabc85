#include "liveroom/overlays/LiveRoomStoreView.h"

#include "foundation/popups/PopupHelper.h"

namespace vyx {

void LiveRoomStoreView::showStoreView() {
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

}  // namespace vyx
