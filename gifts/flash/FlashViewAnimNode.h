#pragma once
// One named animation of a Flash-style file: its frame count and its layers, topmost first.
// Requests pass to every layer; an update goes from the bottom layer up, so the bottom
// layer's drawing is queued first.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "gifts/flash/FlashViewLayerNode.h"

namespace vyx {

class FlashViewAnimNode : public FlashViewBaseNode {
public:
    static std::shared_ptr<FlashViewAnimNode> create(FlashSharedText animName, std::int32_t frameCount);
    FlashViewAnimNode(FlashSharedText animName, std::int32_t frameCount);
    ~FlashViewAnimNode() override;

    const std::string& animName() const { return animName_.str(); }
    // The name as its layers share it.
    const FlashSharedText& sharedAnimName() const { return animName_; }
    std::int32_t frameCount() const { return frameCount_; }
    const std::vector<std::shared_ptr<FlashViewLayerNode>>& layers() const { return layers_; }
    void addLayer(std::shared_ptr<FlashViewLayerNode> layer) { layers_.push_back(std::move(layer)); }

    void updateToIndex(std::int32_t index, std::int32_t lastIndex) override;
    void trigerEventWithIndex(std::int32_t index, FlashViewDelegate& receiver) override;
    void resetLayer();
    void removeLayers();
    void updateTransform() override;
    void onReady() override;
    void onClean() override;

private:
    FlashSharedText animName_;
    std::int32_t frameCount_;
    std::vector<std::shared_ptr<FlashViewLayerNode>> layers_;
};

}  // namespace vyx
