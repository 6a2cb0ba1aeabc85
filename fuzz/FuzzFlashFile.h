#pragma once
// What the Flash-style player does with a file that parsed: builds every layer's frame table.
// Shared by the `.flabin` and `.flajson` targets.

#include "gifts/flash/FlashFile.h"
#include "gifts/flash/FlashFrameExpansion.h"

namespace vyx::fuzz {

inline void expandEveryLayer(const FlashFile& file) {
    for (const auto& anim : file.anims)
        for (const auto& layer : anim.layers) expandKeyFrames(layer.keyFrames, anim.frameCount, {1, 1}, {0, 0});
}

}  // namespace vyx::fuzz
