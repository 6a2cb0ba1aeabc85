/*
 * Picks the parser for an encoding and holds the checks shared by both, which test the frame rate
 * and charge each layer's expanded frames to the parse's budget.
 */
#include "gifts/flash/FlashFile.h"

#include <algorithm>

namespace vyx {

std::optional<FlashFile> FlashFile::parse(std::string_view bytes, Encoding encoding) {
    return encoding == Encoding::Json ? parseJson(bytes) : parseBinary(bytes);
}

std::size_t FlashFile::expandedFrameCount(const std::vector<FlashViewFrameNode>& keyFrames,
                                          std::int32_t frameCount) {
    std::size_t frames = 0;
    for (const auto& keyFrame : keyFrames) {
        // 64-bit sums keep index plus duration from overflowing. With 10 frames, index 8 and
        // duration 5 end at min(13, 10) and add 2; index 12 adds none.
        auto first = std::int64_t(keyFrame.frameIndex);
        auto end = std::min<std::int64_t>(first + keyFrame.duration, frameCount);
        if (end > first) frames += std::size_t(end - first);
    }
    return frames;
}

std::optional<FlashFile> FlashFile::checked(FlashFile file, Budget& budget) {
    // Playback divides by the frame's length in whole milliseconds: above 1000 fps it is 0.
    if (file.frameRate == 0 || file.frameRate > kMaxFrameRate) return std::nullopt;
    for (const auto& anim : file.anims)
        for (const auto& layer : anim.layers)
            if (!budget.takeFrames(expandedFrameCount(layer.keyFrames, anim.frameCount))) return std::nullopt;
    return file;
}

}  // namespace vyx
