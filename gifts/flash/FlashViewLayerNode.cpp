/*
 * Shows one animation layer at a given index by looking the index up in the expanded frame table
 * and applying that frame to the image, tint and mask layers. An update is queued, then checks
 * that its animation still plays, and either draws the frame, hides the layer or leaves it as it
 * is. Scale, offset, images and the drawing view come from the shared tool, which is held weakly
 * and may be gone. Key frames must be in place before the table is built, because a filled table
 * is not built again.
 */
#include "gifts/flash/FlashViewLayerNode.h"

#include <algorithm>

#include "platform/core/Queues.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"

namespace vyx {
namespace flash_view_layer_node_cpp {

// A frame's transform as a layer's, `z` its stacking index; no transform draws nothing.
ui::Transform3D transform3D(const std::optional<ui::AffineTransform>& transform, std::int32_t z) {
    auto t = ui::Transform3D::fromAffine(transform.value_or(ui::AffineTransform{0, 0, 0, 0, 0, 0}));
    t.m43 = z;
    return t;
}

// Applies layer changes with an implicit animation of `duration` seconds (none for 0).
template <class Changes>
void inTransaction(double duration, Changes&& changes) {
    ui::Transaction::begin();
    ui::Transaction::setAnimationDuration(duration);
    changes();
    ui::Transaction::commit();
}

}  // namespace flash_view_layer_node_cpp

std::shared_ptr<FlashViewLayerNode> FlashViewLayerNode::create(FlashSharedText animName, std::int32_t frameCount,
                                                               std::int32_t index, std::weak_ptr<FlashViewTool> tool) {
    return std::make_shared<FlashViewLayerNode>(std::move(animName), frameCount, index, std::move(tool));
}

FlashViewLayerNode::FlashViewLayerNode(FlashSharedText animName, std::int32_t frameCount, std::int32_t index,
                                       std::weak_ptr<FlashViewTool> tool)
    : animName_(std::move(animName)), frameCount_(frameCount), index_(index), tool_(std::move(tool)) {}

// The view's layer holds its sublayers by shared pointer, so without this the picture would stay
// on screen after the node is gone.
FlashViewLayerNode::~FlashViewLayerNode() {
    onClean();
}

void FlashViewLayerNode::createFrameDict() {
    if (!frameDict_.empty() || keyFrames_.empty()) return;
    auto tool = tool_.lock();
    // Without a tool the table is still built, at scale 1 and offset 0.
    ui::Point scale = tool ? tool->scale : ui::Point{1, 1};
    ui::Point offset = tool ? tool->animOffset : ui::Point{};
    frameDict_ = expandKeyFrames(keyFrames_, frameCount_, scale, offset);
}

bool FlashViewLayerNode::isPlaying(const FlashViewTool& tool) const {
    return tool.playingAnimName && animName_ == *tool.playingAnimName;
}

void FlashViewLayerNode::updateToIndex(std::int32_t index, std::int32_t lastIndex) {
    core::mainQueue().async([weak = weakSelf<FlashViewLayerNode>(), index, lastIndex] {
        if (auto self = weak.lock()) self->updateToIndexInner(index, lastIndex);
    });
}

void FlashViewLayerNode::updateToIndexInner(std::int32_t index, std::int32_t lastIndex) {
    // Set before the playing check, so currIndex follows the updates even when nothing is drawn.
    currIndex_ = index;
    auto tool = tool_.lock();
    if (!tool || !isPlaying(*tool)) return;
    auto found = frameDict_.find(index);
    if (found != frameDict_.end() && !found->second.isEmpty) {
        // A step back means the animation wrapped, for example from 39 to 0. There, and on the
        // first key frame, the change must jump and not glide from the old place.
        bool first = index < lastIndex || (!keyFrames_.empty() && index == keyFrames_.front().frameIndex);
        updateLayerViewWithFrameNode(&found->second, first);
        return;
    }
    // Searching from the back finds the last picture. With frameIndex 10 and duration 10, index 20
    // is kept since 20 < 20 is false, and 21 hides. The sum is taken in 64 bits so that large
    // values from a file cannot overflow. An index whose table entry is empty hides at once.
    auto lastShown = std::find_if(keyFrames_.rbegin(), keyFrames_.rend(), [](const auto& k) { return !k.isEmpty; });
    const FlashViewFrameNode* shown = lastShown != keyFrames_.rend() ? &*lastShown
                                      : keyFrames_.empty()           ? nullptr
                                                                     : &keyFrames_.front();
    // Before the first key frame, in a gap, or the one index right after the last picture,
    // the layer keeps what it shows.
    if (!shown || found != frameDict_.end() || std::int64_t(shown->frameIndex) + shown->duration < index) hide(index);
}

void FlashViewLayerNode::hide(std::int32_t index) {
    if (!keyFrames_.empty()) {
        auto next = std::find_if(keyFrames_.begin(), keyFrames_.end(),
                                 [index](const auto& k) { return !k.isEmpty && k.frameIndex > index; });
        // The hidden layer is moved to where its next picture starts, or to the last key frame if
        // none follows. When it shows again with implicit animation on, it then does not slide in
        // from where it vanished.
        const auto& parked = next != keyFrames_.end() ? *next : keyFrames_.back();
        makeLayers();
        // Duration 0 makes the move immediate, and it comes before the removal below.
        flash_view_layer_node_cpp::inTransaction(
            0, [&] { layer_->setTransform(flash_view_layer_node_cpp::transform3D(parked.transformValue, index_)); });
    }
    removeLayers();
}

void FlashViewLayerNode::makeLayers() {
    // The three layers are made and dropped together, so testing one covers all.
    if (layer_) return;
    layer_ = ui::Layer::create();
    colorLayer_ = ui::Layer::create();
    maskLayer_ = ui::Layer::create();
}

void FlashViewLayerNode::updateLayerViewWithFrameNode(FlashViewFrameNode* frame, bool isFirstFrame) {
    namespace detail = flash_view_layer_node_cpp;
    if (!frame) return;
    if (frame->isEmpty) return removeLayers();
    auto tool = tool_.lock();
    auto view = tool ? tool->baseView.lock() : nullptr;
    if (!view) return;
    makeLayers();
    // Added only when not already in the view; adding it on each frame could change the stacking
    // order.
    if (layer_->superlayer() != view->layer()) view->layer()->addSublayer(layer_);
    double duration = tool->isUseImplicitAnim && !isFirstFrame ? tool->implicitAnimDuration : 0;
    detail::inTransaction(duration, [&] {
        // Contents, bounds and position are set only when the image name changes. An unset
        // imageName_ differs from every name, even an empty one, so the first draw goes through
        // here.
        if (!imageName_ || !(frame->imageName == *imageName_)) {
            auto image = tool->imageWithName(frame->imageName);
            // A missing image gives a zero size, so nothing of the previous picture remains
            // visible.
            ui::Size size = image ? image->size() : ui::Size{};
            layer_->setContents(image);
            layer_->setBounds({0, 0, size.width * tool->scale.x, size.height * tool->scale.y});
            auto bounds = view->bounds();
            // The layer sits at the view's centre; the frame's own x and y come in through the
            // transform.
            layer_->setPosition({bounds.midX(), bounds.midY()});
            imageName_ = frame->imageName.str();
            imageSize_ = size;
        }
        // The frame lives in the node's table or key frames, so the transform built here is reused
        // until it is cleared.
        if (!frame->transformValue)
            frame->refreshTransformValue(tool->scale.x, tool->scale.y, tool->animOffset.x, tool->animOffset.y);
        layer_->setTransform(detail::transform3D(frame->transformValue, index_));
        layer_->setOpacity(frame->alpha / 255.0);
        // Must come last: the tint copies the contents, bounds, position, transform and opacity
        // test from the image layer as just set.
        drawTint(*frame);
    });
}

void FlashViewLayerNode::drawTint(const FlashViewFrameNode& frame) {
    // The tint layer has its own opacity, which is not set here, so it would still show over an
    // image of opacity 0 if it were not removed.
    if (frame.a == 0 || layer_->opacity() == 0) {
        colorLayer_->removeFromSuperlayer();
        return;
    }
    // The image layer must already be in the view, as the caller ensures. Adding the tint after it
    // puts the tint on top.
    auto drawing = layer_->superlayer();
    if (colorLayer_->superlayer() != drawing) drawing->addSublayer(colorLayer_);
    if (!colorLayer_->maskLayer()) colorLayer_->setMaskLayer(maskLayer_);
    maskLayer_->setContents(layer_->contents());
    colorLayer_->setBackgroundColor(ui::Color::rgba(frame.r / 255.0, frame.g / 255.0, frame.b / 255.0, frame.a / 255.0));
    colorLayer_->setBounds(layer_->bounds());
    // A mask is placed in the coordinates of the layer it masks, hence the tint's bounds and not
    // its frame.
    maskLayer_->setFrame(colorLayer_->bounds());
    colorLayer_->setPosition(layer_->position());
    colorLayer_->setTransform(layer_->transform());
}

// Runs at once, not queued, and does not check whether the animation plays; that is up to the
// caller.
void FlashViewLayerNode::trigerEventWithIndex(std::int32_t index, FlashViewDelegate& receiver) {
    auto found = frameDict_.find(index);
    if (found == frameDict_.end() || found->second.mark.empty()) return;
    const auto& frame = found->second;
    receiver.onEvent(FlashViewEventMark, core::Json{{"mark", frame.mark.str()},
                                                    {"index", frame.frameIndex},
                                                    {"imageName", frame.imageName.str()},
                                                    {"layerIndex", index_}});
}

void FlashViewLayerNode::resetLayer() {
    core::mainQueue().async([weak = weakSelf<FlashViewLayerNode>()] {
        auto self = weak.lock();
        auto tool = self ? self->tool_.lock() : nullptr;
        // Checked when the block runs, since the animation may have changed or been cleaned after
        // the reset was queued.
        if (!tool || !self->isPlaying(*tool) || self->keyFrames_.empty()) return;
        auto& keys = self->keyFrames_;
        auto shown = std::find_if(keys.begin(), keys.end(), [](const auto& k) { return !k.isEmpty; });
        self->updateLayerViewWithFrameNode(shown != keys.end() ? &*shown : &keys.back(), true);
    });
}

void FlashViewLayerNode::removeLayers() {
    // The layer objects and their contents are kept, so showing the same picture again only puts
    // them back. The mask goes along with the tint layer.
    if (layer_) layer_->removeFromSuperlayer();
    if (colorLayer_) colorLayer_->removeFromSuperlayer();
}

void FlashViewLayerNode::updateTransform() {
    // Only clears; each frame rebuilds its transform with the current scale and offset when it is
    // next drawn.
    for (auto& [index, frame] : frameDict_) frame.updateTransform();
}

void FlashViewLayerNode::onClean() {
    // Comes first, because the pointers needed to leave the view are dropped next.
    removeLayers();
    layer_.reset();
    colorLayer_.reset();
    maskLayer_.reset();
    keyFrames_.clear();
    frameDict_.clear();
    // Otherwise newly made layers would skip their contents when the next frame has the same image
    // name.
    imageName_.reset();
    index_ = 0;
}

}  // namespace vyx
