#pragma once
// The root of a loaded Flash-style animation: its animations by name (in name order, so
// "the first" is defined), the frame rate and the length of one frame in whole
// milliseconds. Built from a parsed file with every layer pointing at the player's tool;
// requests pass to every animation.
//
//   auto root = FlashViewNode::create(std::move(*file), tool);
//   root->onReady();   // every layer builds its frame table
//
// Threading: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gifts/flash/FlashFile.h"
#include "gifts/flash/FlashViewAnimNode.h"

namespace vyx {

class FlashViewNode : public FlashViewBaseNode {
public:
    // Layer indices run from the layer count (the first, topmost layer) down to 1; a later
    // animation of a name replaces an earlier one. The layers take over the file's key frames,
    // so they are held once.
    static std::shared_ptr<FlashViewNode> create(FlashFile file, const std::shared_ptr<FlashViewTool>& tool);
    explicit FlashViewNode(std::uint32_t frameRate);
    ~FlashViewNode() override;

    std::uint32_t frameRate() const { return frameRate_; }
    std::uint32_t oneFrameDurationMs() const { return oneFrameDurationMs_; }
    const std::map<std::string, std::shared_ptr<FlashViewAnimNode>>& anims() const { return anims_; }
    std::shared_ptr<FlashViewAnimNode> anim(const std::string& name) const;
    std::vector<std::string> animNames() const;

    void addAnim(std::shared_ptr<FlashViewAnimNode> anim);
    void updateTransform() override;
    void onReady() override;
    void onClean() override;

private:
    std::uint32_t frameRate_;
    std::uint32_t oneFrameDurationMs_;
    std::map<std::string, std::shared_ptr<FlashViewAnimNode>> anims_;
};

}  // namespace vyx
