#pragma once
// The barrage renderer's sprite of a rich barrage line (a chat line sent as barrage): the
// line as the chat renders it, on a translucent pill (UserJoinBarrageView), walking right to
// left at the height the room gives it. The renderer makes it by this class name.
//
//   renderer->receive({"UserJoinBarrageSprite", {{"speed", 80}, {"direction", 1}, {"side", 1},
//                                                {"newHeight", top}}, chatLine, {}});
//
// It enters at 0.9 of the screen width at "newHeight"; the line's own "y" does not move it.
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/BarrageWalkingSprite.h"

namespace vyx {

class LiveRoomChatMessageDetailModel;

class UserJoinBarrageSprite : public kits::BarrageWalkingSprite {
public:
    static std::shared_ptr<UserJoinBarrageSprite> create() { return std::make_shared<UserJoinBarrageSprite>(); }
    UserJoinBarrageSprite();

    // The chat-line record a descriptor carries under "otherParams", or none.
    static std::shared_ptr<LiveRoomChatMessageDetailModel> lineOf(const kits::BarrageDescriptor& descriptor);

    ui::Point originInBounds(const ui::Rect& canvas, ui::Size viewSize) override;
    // At the renderer's very first frame the pill stands at x 10.
    void updateWithTime(double time) override;
};

}  // namespace vyx
