#include "liveroom/overlays/LiveRoomAnchorPointView.h"

namespace vyx {

void LiveRoomAnchorPointView::pointClicked() {
    if (auto delegate = this->delegate()) delegate->pointViewWithPointNum(*this, todayPoint_);
}

}  // namespace vyx
