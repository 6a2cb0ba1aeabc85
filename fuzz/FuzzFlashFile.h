#pragma once
// What the Flash-style player does with a file that parsed: builds its node tree, whose
// layers then build their frame tables. Shared by the `.flabin` and `.flajson` targets.

#include "gifts/flash/FlashFile.h"
#include "gifts/flash/FlashViewNode.h"

namespace vyx::fuzz {

inline void buildNodeTree(FlashFile file) {
    auto tool = std::make_shared<FlashViewTool>();
    auto root = FlashViewNode::create(std::move(file), tool);
    root->onReady();
}

}  // namespace vyx::fuzz
