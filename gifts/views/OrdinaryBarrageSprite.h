#pragma once
// The barrage renderer's sprite of an ordinary barrage line: the sender's avatar and text in
// the line's colours, walking across the video. The renderer makes it by this class name.
//
//   renderer->receive({"OrdinaryBarrageSprite", {{"speed", 80}, {"direction", 1}, {"side", 1},
//                                                {"otherParams", frameData}}});
//
// Its descriptor's "otherParams" is the barrage frame's data (sendmsg, avatar, bgcolor,
// fontcolor, y).
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/BarrageRenderer.h"

namespace vyx {

class OrdinaryBarrageSprite : public kits::BarrageSprite {
public:
    static std::shared_ptr<OrdinaryBarrageSprite> create() { return std::make_shared<OrdinaryBarrageSprite>(); }

protected:
    // Enters at the canvas's far edge.
    std::shared_ptr<ui::View> makeView(const core::Json& params, const ui::Rect& canvas) override;
};

}  // namespace vyx
