/*
 * Spreads each call over the animation's layers. They are stored topmost first, so an update walks
 * the list backwards while the other calls walk it forwards. Cleaning up empties the list, after
 * which further calls find nothing to do.
 */
#include "gifts/flash/FlashViewAnimNode.h"

namespace vyx {

std::shared_ptr<FlashViewAnimNode> FlashViewAnimNode::create(FlashSharedText animName, std::int32_t frameCount) {
    return std::make_shared<FlashViewAnimNode>(std::move(animName), frameCount);
}

FlashViewAnimNode::FlashViewAnimNode(FlashSharedText animName, std::int32_t frameCount)
    : animName_(std::move(animName)), frameCount_(frameCount) {}

FlashViewAnimNode::~FlashViewAnimNode() {
    // A virtual call in a destructor runs this class's own version, so a derived class has to
    // clean up its own part itself.
    onClean();
}

void FlashViewAnimNode::updateToIndex(std::int32_t index, std::int32_t lastIndex) {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) (*it)->updateToIndex(index, lastIndex);
}

void FlashViewAnimNode::trigerEventWithIndex(std::int32_t index, FlashViewDelegate& receiver) {
    for (const auto& layer : layers_) layer->trigerEventWithIndex(index, receiver);
}

void FlashViewAnimNode::resetLayer() {
    for (const auto& layer : layers_) layer->resetLayer();
}

void FlashViewAnimNode::removeLayers() {
    for (const auto& layer : layers_) layer->removeLayers();
}

void FlashViewAnimNode::updateTransform() {
    for (const auto& layer : layers_) layer->updateTransform();
}

void FlashViewAnimNode::onReady() {
    for (const auto& layer : layers_) layer->onReady();
}

void FlashViewAnimNode::onClean() {
    for (const auto& layer : layers_) layer->onClean();
    // Emptying the list makes a second clean-up, such as the destructor's after an earlier call,
    // do nothing.
    layers_.clear();
}

}  // namespace vyx
