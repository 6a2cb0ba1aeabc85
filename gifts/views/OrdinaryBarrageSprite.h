#pragma once
// The barrage renderer's sprite of an ordinary barrage line: the sender's avatar and text on
// a translucent pill (OrdinaryBarrageView), walking right to left across the video at the
// height the line asks for. The renderer makes it by this class name.
//
//   renderer->receive({"OrdinaryBarrageSprite", {{"speed", 80}, {"direction", 1}, {"side", 1},
//                                                {"otherParams", frameData}}, {}, {}});
//
// Its descriptor's "otherParams" is the barrage frame's data: "sendmsg" (percent-escaped),
// "avatar", "bgcolor", "fontcolor" and "y", the height as a fraction of a 16:9 video as wide
// as the screen, kept within 0.1 to 0.9.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/kits/BarrageWalkingSprite.h"

namespace vyx {

class OrdinaryBarrageSprite : public kits::BarrageWalkingSprite {
public:
    static std::shared_ptr<OrdinaryBarrageSprite> create() { return std::make_shared<OrdinaryBarrageSprite>(); }
    OrdinaryBarrageSprite();

    // The line's data under the parameters' "otherParams"; an empty one when it is no dictionary.
    static const core::Json& lineOf(const core::Json& params);
    // The line's text: "sendmsg" without its percent escapes, or as received when they do
    // not decode.
    static std::string lineText(const core::Json& line);
    // Its width in the pill's font.
    static double lineTextWidth(const core::Json& line);

    // Starts at 0.9 of the screen width and walks until the pill has left on the left.
    ui::Point originInBounds(const ui::Rect& canvas, ui::Size viewSize) override;
};

}  // namespace vyx
