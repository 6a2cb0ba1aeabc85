#pragma once
// The barrage renderer's sprite of a rich barrage line (a chat line sent as barrage): the
// line as the chat shows it, walking across the video at the height the room gives it. The
// renderer makes it by this class name.
//
//   renderer->receive({"UserJoinBarrageSprite", {{"speed", 80}, {"direction", 1}, {"side", 1},
//                                                {"otherParams", chatLine}, {"newHeight", top}}});
//
// It enters at 0.9 of the canvas width, at "newHeight"; the line's own "y" does not move it.
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/BarrageRenderer.h"

namespace vyx {

class UserJoinBarrageSprite : public kits::BarrageSprite {
public:
    static std::shared_ptr<UserJoinBarrageSprite> create() { return std::make_shared<UserJoinBarrageSprite>(); }

protected:
    std::shared_ptr<ui::View> makeView(const core::Json& params, const ui::Rect& canvas) override;
};

}  // namespace vyx
