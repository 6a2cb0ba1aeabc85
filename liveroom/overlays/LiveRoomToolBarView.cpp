#include "liveroom/overlays/LiveRoomToolBarView.h"

#include <algorithm>

#include "liveroom/controller/LiveRoomTer.h"

namespace vyx {
namespace live_room_tool_bar_view_cpp {

std::vector<std::string> creationIcons(int terType) {
    if (terType == kAudienceTer) {
        return {"liveRoom_icon_close", "liveRoom_icon_share", "liveRoom_icon_more", "liveRoom_icon_gift"};
    }
    if (terType == kAnchorTer) return {"liveRoom_icon_close", "liveRoom_icon_share", "liveRoom_icon_more"};
    return {};
}

}  // namespace live_room_tool_bar_view_cpp

std::shared_ptr<LiveRoomToolBarView> LiveRoomToolBarView::initWithFrame(const ui::Rect& frame, int terType) {
    auto bar = std::make_shared<LiveRoomToolBarView>(frame, terType);
    bar->messageButton_->setTag(kMessageButtonTag);
    bar->addSubview(bar->messageButton_);
    return bar;
}

LiveRoomToolBarView::LiveRoomToolBarView(const ui::Rect& frame, int terType)
    : BasisView(frame),
      terType_(terType),
      iconNames_(live_room_tool_bar_view_cpp::creationIcons(terType)),
      messageButton_(ui::Button::create()) {}

int LiveRoomToolBarView::tagOfIcon(const std::string& iconName) const {
    auto found = std::find(iconNames_.begin(), iconNames_.end(), iconName);
    return found == iconNames_.end() ? 0 : kFirstToolTag + static_cast<int>(found - iconNames_.begin());
}

void LiveRoomToolBarView::addStore(bool hasStore) {
    iconNames_ = {"liveRoom_icon_close", "liveRoom_icon_share", "liveRoom_icon_more"};
    if (hasStore && terType_ == kAudienceTer) iconNames_.push_back("liveRoom_icon_store");
    iconNames_.push_back("liveRoom_icon_gift");
}

void LiveRoomToolBarView::toolButtonClicked(int tag) {
    if (auto delegate = this->delegate()) delegate->toolBarWithClickedToolDetailId(*this, tag);
}

void LiveRoomToolBarView::messageButtonClicked() {
    if (auto delegate = this->delegate()) delegate->toolBarWithOpenMessageBtn(*this, *messageButton_);
}

}  // namespace vyx
