#pragma once
// One key frame of a Flash-style animation layer as loaded, or one frame of the layer's
// expanded table: the image it places, where (centre from the drawing view's centre, in
// design units, y upwards), its scale, skew in degrees, opacity 0-255 and tint, and an
// event mark. A plain value: copying it is the key frame's `copy`, less the transform; the
// image name and the mark are shared by every copy, not duplicated.
//
// The drawing transform is computed on demand from the player's drawing scale and offset
// in single precision, as the files' authoring tool did, and cleared when those change.
//
// Threading: a plain value.

#include <cstdint>
#include <optional>

#include "gifts/flash/FlashSharedText.h"
#include "platform/ui/Geometry.h"

namespace vyx {

struct FlashViewFrameNode {
    std::int32_t frameIndex = 0;
    std::int32_t duration = 0;
    bool isEmpty = false;
    bool isTween = false;
    FlashSharedText imageName;
    float x = 0, y = 0;
    float scaleX = 0, scaleY = 0;
    float skewX = 0, skewY = 0;
    float alpha = 0;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    FlashSharedText mark;  // empty: none
    std::optional<ui::AffineTransform> transformValue;

    // Every field but the transform.
    FlashViewFrameNode copy() const;
    // The frame `per` of the way from `from` towards `to`: numbers
    // interpolated, skews the shorter way round across ±180, tint channels cut to whole
    // numbers keeping their low 8 bits; image and frame index are `from`'s, no mark.
    static FlashViewFrameNode tweened(const FlashViewFrameNode& from, const FlashViewFrameNode& to, float per);

    void refreshTransformValue(double drawScaleX, double drawScaleY, double animOffX, double animOffY);
    void updateTransform() { transformValue.reset(); }
};

}  // namespace vyx
