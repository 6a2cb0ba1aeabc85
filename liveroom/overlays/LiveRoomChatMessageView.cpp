#include "liveroom/overlays/LiveRoomChatMessageView.h"

namespace vyx {

void LiveRoomChatMessageView::messageClicked(const Line& line) {
    if (auto delegate = this->delegate()) delegate->chatMessageViewWithClickedCellEntity(*this, line);
}

}  // namespace vyx
