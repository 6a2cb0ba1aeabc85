#pragma once
// Expands one layer's key frames into its table of one frame per frame index: a key frame
// fills its run of frames with copies of itself (its mark only on the first), or, when
// tweened, with frames on the way to the layer's next key frame. Runs are cut at the
// animation's frame count: frames past it are never shown. A later key frame's frame
// replaces an earlier one's at the same index. Each frame's transform is computed with the
// drawing scale and offset given.
//
//   layer.frameDict = expandKeyFrames(layer.keyFrames, anim.frameCount, tool.scale, tool.animOffset);
//
// Threading: a plain function.

#include <cstdint>
#include <map>
#include <vector>

#include "gifts/flash/FlashViewFrameNode.h"
#include "platform/ui/Geometry.h"

namespace vyx {

using FlashFrameDict = std::map<std::int32_t, FlashViewFrameNode>;

FlashFrameDict expandKeyFrames(const std::vector<FlashViewFrameNode>& keyFrames, std::int32_t frameCount,
                               ui::Point scale, ui::Point offset);

}  // namespace vyx
