#pragma once
// Key frames of a Flash-style animation layer as a load makes them, for tests of the frame
// tables and the drawing: image "a.png" at full opacity and scale, nothing else set.
//
//   auto key = testing::flashKeyFrame(0, 10, true);   // tweened over frames 0-9
//
// Threading: plain values.

#include <cstdint>

#include "gifts/flash/FlashViewFrameNode.h"

namespace vyx::testing {

inline FlashViewFrameNode flashKeyFrame(std::int32_t frameIndex, std::int32_t duration, bool isTween = false) {
    FlashViewFrameNode key;
    key.frameIndex = frameIndex;
    key.duration = duration;
    key.isTween = isTween;
    key.imageName = "a.png";
    key.scaleX = key.scaleY = 1;
    key.alpha = 255;
    return key;
}

inline FlashViewFrameNode emptyFlashKeyFrame(std::int32_t frameIndex) {
    FlashViewFrameNode key;
    key.frameIndex = frameIndex;
    key.duration = 1;
    key.isEmpty = true;
    return key;
}

}  // namespace vyx::testing
