#pragma once
// One layer of one Flash-style animation: its key frames as loaded, their expansion into one
// frame per index (built once by onReady), and the drawing of a frame with three
// compositing layers in the player's drawing view: the image layer, a tint layer over it and
// the tint layer's mask, which gives the tint the image's shape.
//
// Updates and resets are queued on the main queue holding the node weakly, so they run
// after the player's tick, in the order queued; one for an animation that no longer plays
// does nothing. Drawing layers are made on first use and stack in the drawing view in the
// order they first show; each also carries its layer index (topmost layer highest) as its
// z translation.
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gifts/flash/FlashFrameExpansion.h"
#include "gifts/flash/FlashViewBaseNode.h"
#include "gifts/flash/FlashViewTool.h"
#include "platform/ui/Layer.h"

namespace vyx {

class FlashViewLayerNode : public FlashViewBaseNode {
public:
    // The layer shares its animation's name rather than holding a copy.
    static std::shared_ptr<FlashViewLayerNode> create(FlashSharedText animName, std::int32_t frameCount,
                                                      std::int32_t index, std::weak_ptr<FlashViewTool> tool);
    FlashViewLayerNode(FlashSharedText animName, std::int32_t frameCount, std::int32_t index,
                       std::weak_ptr<FlashViewTool> tool);
    ~FlashViewLayerNode() override;

    const std::string& animName() const { return animName_.str(); }
    const FlashSharedText& sharedAnimName() const { return animName_; }
    std::int32_t index() const { return index_; }
    std::int32_t currIndex() const { return currIndex_; }
    const std::vector<FlashViewFrameNode>& keyFrames() const { return keyFrames_; }
    const FlashFrameDict& frameDict() const { return frameDict_; }
    // The drawing layers; null until first used.
    const std::shared_ptr<ui::Layer>& layer() const { return layer_; }
    const std::shared_ptr<ui::Layer>& colorLayer() const { return colorLayer_; }
    const std::shared_ptr<ui::Layer>& maskLayer() const { return maskLayer_; }

    void addKeyFrame(FlashViewFrameNode keyFrame) { keyFrames_.push_back(std::move(keyFrame)); }
    void setKeyFrames(std::vector<FlashViewFrameNode> keyFrames) { keyFrames_ = std::move(keyFrames); }
    // Builds the frame table once; later calls, or a layer without key frames, do nothing.
    void createFrameDict();

    void updateToIndex(std::int32_t index, std::int32_t lastIndex) override;
    void trigerEventWithIndex(std::int32_t index, FlashViewDelegate& receiver) override;
    // Queued like an update: draws the first key frame that is not empty (the last one,
    // which hides the layer, when all are).
    void resetLayer();
    // Takes the image and tint layers out of the drawing view.
    void removeLayers();
    void updateTransform() override;
    void onReady() override { createFrameDict(); }
    void onClean() override;

private:
    void updateToIndexInner(std::int32_t index, std::int32_t lastIndex);
    void updateLayerViewWithFrameNode(FlashViewFrameNode* frame, bool isFirstFrame);
    void hide(std::int32_t index);
    void drawTint(const FlashViewFrameNode& frame);
    void makeLayers();
    bool isPlaying(const FlashViewTool& tool) const;

    FlashSharedText animName_;
    std::int32_t frameCount_;
    std::int32_t index_;
    std::weak_ptr<FlashViewTool> tool_;
    std::vector<FlashViewFrameNode> keyFrames_;
    FlashFrameDict frameDict_;
    std::shared_ptr<ui::Layer> layer_, colorLayer_, maskLayer_;
    std::optional<std::string> imageName_;
    ui::Size imageSize_;
    std::int32_t currIndex_ = 0;
};

}  // namespace vyx
