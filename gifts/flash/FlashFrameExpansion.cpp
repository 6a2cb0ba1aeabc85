/*
 * Builds the frame table in one pass over the key frames, writing each key's run into a map keyed
 * by frame index, so the order of the keys decides which frame stays where runs overlap.
 */
#include "gifts/flash/FlashFrameExpansion.h"

#include <algorithm>

namespace vyx {

FlashFrameDict expandKeyFrames(const std::vector<FlashViewFrameNode>& keyFrames, std::int32_t frameCount,
                               ui::Point scale, ui::Point offset) {
    FlashFrameDict table;
    for (std::size_t p = 0; p < keyFrames.size(); ++p) {
        const auto& key = keyFrames[p];
        const FlashViewFrameNode* next = key.isTween && p + 1 < keyFrames.size() ? &keyFrames[p + 1] : nullptr;
        // A tween towards a key frame at the same index has no way to go: its frames are
        // copies of the key frame.
        if (next && next->frameIndex == key.frameIndex) next = nullptr;
        // The sum is taken in 64 bits so that a late start plus a long duration cannot wrap before
        // the cut.
        auto end = std::min<std::int64_t>(std::int64_t(key.frameIndex) + key.duration, frameCount);
        for (std::int32_t j = key.frameIndex; j < end; ++j) {
            FlashViewFrameNode frame;
            if (next) {
                // Equal indexes were ruled out above, so the divisor is never zero: keys at 0 and
                // 10 give frame 5 a share of 0.5.
                double per = double(j - key.frameIndex) / double(next->frameIndex - key.frameIndex);
                frame = FlashViewFrameNode::tweened(key, *next, float(per));
                if (j == key.frameIndex) frame.mark = key.mark;
            } else {
                frame = key.copy();
                if (j != key.frameIndex) frame.mark = {};
            }
            frame.refreshTransformValue(scale.x, scale.y, offset.x, offset.y);
            table.insert_or_assign(j, std::move(frame));
        }
    }
    return table;
}

}  // namespace vyx
