/*
 * Turns a parsed animation file into a tree of root, animations and layers, and passes requests
 * made on the root down to its animations. The tree is filled from the bottom: a layer gets its
 * key frames, joins its animation, and that animation then joins the root. Cleaning also empties
 * the map, so a second clean finds nothing left to do.
 */
#include "gifts/flash/FlashViewNode.h"

namespace vyx {

std::shared_ptr<FlashViewNode> FlashViewNode::create(FlashFile file, const std::shared_ptr<FlashViewTool>& tool) {
    auto root = std::make_shared<FlashViewNode>(file.frameRate);
    for (auto& anim : file.anims) {
        auto animNode = FlashViewAnimNode::create(std::move(anim.animName), anim.frameCount);
        auto count = std::int32_t(anim.layers.size());
        for (std::int32_t i = 0; i < count; ++i) {
            // The index counts down: with three layers, i = 0, 1, 2 gives 3, 2, 1.
            auto layer = FlashViewLayerNode::create(animNode->sharedAnimName(), anim.frameCount, count - i, tool);
            layer->setKeyFrames(std::move(anim.layers[i].keyFrames));
            animNode->addLayer(std::move(layer));
        }
        root->addAnim(std::move(animNode));
    }
    return root;
}

// Whole division drops the fraction, so 30 frames a second give 33 ms. A rate of 0 gives 0 instead
// of dividing by zero, and so does a rate above 1000.
FlashViewNode::FlashViewNode(std::uint32_t frameRate)
    : frameRate_(frameRate), oneFrameDurationMs_(frameRate ? 1000 / frameRate : 0) {}

FlashViewNode::~FlashViewNode() {
    // A virtual call made in a destructor reaches this class's version, not one overridden further
    // down.
    onClean();
}

std::shared_ptr<FlashViewAnimNode> FlashViewNode::anim(const std::string& name) const {
    auto it = anims_.find(name);
    return it == anims_.end() ? nullptr : it->second;
}

std::vector<std::string> FlashViewNode::animNames() const {
    std::vector<std::string> names;
    for (const auto& [name, anim] : anims_) names.push_back(name);
    return names;
}

void FlashViewNode::addAnim(std::shared_ptr<FlashViewAnimNode> anim) {
    // The replaced animation's cleaning takes its drawing layers out of the view.
    anims_.insert_or_assign(anim->animName(), std::move(anim));
}

void FlashViewNode::updateTransform() {
    for (const auto& [name, anim] : anims_) anim->updateTransform();
}

void FlashViewNode::onReady() {
    for (const auto& [name, anim] : anims_) anim->onReady();
}

void FlashViewNode::onClean() {
    for (const auto& [name, anim] : anims_) anim->onClean();
    anims_.clear();
}

}  // namespace vyx
