/*
 * Interpolates two key frames into an in-between frame and turns a frame's placement into the
 * affine transform used to draw it. A tweened frame starts without a transform;
 * refreshTransformValue builds one from the frame's fields and the player's scale and offset, and
 * stores it in the frame. The stored value does not follow later changes to those inputs, so it
 * must be cleared or refreshed after one.
 */
#include "gifts/flash/FlashViewFrameNode.h"

#include <cmath>
#include <cstdint>

namespace vyx {
namespace flash_view_frame_node_cpp {

float tween(float from, float to, float per) {
    return from + (to - from) * per;
}

// Skew angles take the shorter way round: from 170 to -170 passes 180, not 0.
float tweenAngle(float from, float to, float per) {
    float distance = std::fabs(to - from);
    if (distance <= 180.0f) return tween(from, to, per);
    float side = from < 0 ? -1.0f : 1.0f;
    float gap = 360.0f - distance;
    // Share of the way at which the angle meets ±180. From 170 to -170 the gap is 20 and the seam
    // 0.5: per 0.25 gives 170 + 5 = 175, per 0.75 gives 5 - 180 = -175.
    float seam = std::fabs(side * 180.0f - from) / gap;
    if (per < seam) return from + side * gap * per;
    return side * gap * (per - seam) - side * 180.0f;
}

// Whole part, low 8 bits. Channels are bytes and `per` finite, so the value is in range of
// int64 in any file that parsed; the clamp only keeps a cast of anything else defined.
std::uint8_t tweenChannel(std::uint8_t from, std::uint8_t to, float per) {
    float value = tween(from, to, per);
    if (!std::isfinite(value) || std::fabs(value) > 1e15f) return 0;
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(value) & 0xFF);
}

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace flash_view_frame_node_cpp

FlashViewFrameNode FlashViewFrameNode::copy() const {
    FlashViewFrameNode copied = *this;
    copied.transformValue.reset();
    return copied;
}

FlashViewFrameNode FlashViewFrameNode::tweened(const FlashViewFrameNode& from, const FlashViewFrameNode& to,
                                               float per) {
    namespace detail = flash_view_frame_node_cpp;
    // isEmpty, isTween, duration and mark keep their defaults, so the result counts as a picture
    // to draw.
    FlashViewFrameNode frame;
    frame.frameIndex = from.frameIndex;
    frame.imageName = from.imageName;
    frame.x = detail::tween(from.x, to.x, per);
    frame.y = detail::tween(from.y, to.y, per);
    frame.scaleX = detail::tween(from.scaleX, to.scaleX, per);
    frame.scaleY = detail::tween(from.scaleY, to.scaleY, per);
    frame.skewX = detail::tweenAngle(from.skewX, to.skewX, per);
    frame.skewY = detail::tweenAngle(from.skewY, to.skewY, per);
    frame.alpha = detail::tween(from.alpha, to.alpha, per);
    frame.r = detail::tweenChannel(from.r, to.r, per);
    frame.g = detail::tweenChannel(from.g, to.g, per);
    frame.b = detail::tweenChannel(from.b, to.b, per);
    frame.a = detail::tweenChannel(from.a, to.a, per);
    return frame;
}

void FlashViewFrameNode::refreshTransformValue(double drawScaleX, double drawScaleY, double animOffX, double animOffY) {
    float kx = skewX * flash_view_frame_node_cpp::kRadiansPerDegree;
    float ky = skewY * flash_view_frame_node_cpp::kRadiansPerDegree;
    ui::AffineTransform t;
    // Equal skews make a plain rotation: both 90 with scale 1 give a 0, b 1, c -1, d 0, up to
    // rounding.
    t.a = scaleX * std::cos(ky);
    t.b = scaleX * std::sin(ky);
    t.c = -scaleY * std::sin(kx);
    t.d = scaleY * std::cos(kx);
    t.tx = x * drawScaleX + animOffX;
    // Subtracting flips the upward y: y 10 at drawScaleY 0.5 and offset 0 gives -5.
    t.ty = animOffY - y * drawScaleY;
    transformValue = t;
}

}  // namespace vyx
