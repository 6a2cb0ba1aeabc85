#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gifts/flash/FlashFile.h"
#include "gifts/flash/FlashFrameExpansion.h"

// Parses a `.flabin` file as the Flash-style player loads it and builds every layer's frame
// table, as the player does right after.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = vyx::FlashFile::parseBinary({reinterpret_cast<const char*>(data), size});
    if (!file) return 0;
    for (const auto& anim : file->anims)
        for (const auto& layer : anim.layers) vyx::expandKeyFrames(layer.keyFrames, anim.frameCount, {1, 1}, {0, 0});
    return 0;
}
