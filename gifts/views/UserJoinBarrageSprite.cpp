/*
 * Places and moves a barrage line: the descriptor gives its height, the chat line its width, and
 * the walking base class the motion between the start and the destination set here.
 */
#include "gifts/views/UserJoinBarrageSprite.h"

#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(UserJoinBarrageSprite)

namespace user_join_barrage_sprite_cpp {
constexpr double kStartOfWidth = 0.9;
constexpr double kPadding = 20;
constexpr double kFirstFrameX = 10;
}  // namespace user_join_barrage_sprite_cpp

UserJoinBarrageSprite::UserJoinBarrageSprite() {
    setTrackNumber(2);
    setViewClassName("UserJoinBarrageView");
}

// Empty also when the parameter holds an object of another type.
std::shared_ptr<LiveRoomChatMessageDetailModel> UserJoinBarrageSprite::lineOf(const kits::BarrageDescriptor& descriptor) {
    return std::dynamic_pointer_cast<LiveRoomChatMessageDetailModel>(descriptor.otherParams);
}

ui::Point UserJoinBarrageSprite::originInBounds(const ui::Rect&, ui::Size) {
    namespace local = user_join_barrage_sprite_cpp;
    // Besides returning the start, this sets the destination. A label 100 wide on a 375-wide
    // screen starts at 337.5 and walks to -120, where the pill has fully left.
    const double y = core::text::doubleFromJson(descriptor().params.value("newHeight", core::Json()));
    const auto line = lineOf(descriptor());
    const double width = line ? line->messageLabelSize().width : 0;
    setDestination({-(width + local::kPadding), y});
    return {local::kStartOfWidth * ui::Screen::mainScreen().bounds().width(), y};
}

void UserJoinBarrageSprite::updateWithTime(double time) {
    BarrageWalkingSprite::updateWithTime(time);
    // The base class has already placed the view, so the override must follow it.
    if (time != 0 || !view()) return;
    ui::Rect frame = view()->frame();
    frame.origin.x = user_join_barrage_sprite_cpp::kFirstFrameX;
    view()->setFrame(frame);
}

}  // namespace vyx
