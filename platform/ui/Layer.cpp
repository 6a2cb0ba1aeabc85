/*
 * Keeps a layer's running animations and its place in the layer tree, and turns property changes
 * into recorded animations. The setters here go through change(), which asks the Transaction for a
 * duration and, when it is above zero, calls addAnimation() before storing the new value.
 * addAnimation() lists an entry and sets a run loop timer for its end. That timer, an early
 * removal and a replacement all meet in stop(), which reports to didStop at most once. A
 * superlayer owns its sublayers, while a sublayer points back weakly.
 */
#include "platform/ui/Layer.h"

#include <algorithm>

#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Transaction.h"

namespace vyx::ui {

LayerAnimation LayerAnimation::basic(std::string keyPath, AnimationValue from, AnimationValue to, double duration) {
    LayerAnimation animation;
    animation.keyPath = std::move(keyPath);
    animation.fromValue = std::move(from);
    animation.toValue = std::move(to);
    animation.duration = duration;
    return animation;
}

LayerAnimation LayerAnimation::keyframe(std::string keyPath, std::vector<AnimationValue> values, double duration) {
    LayerAnimation animation;
    animation.kind = Kind::Keyframe;
    animation.keyPath = std::move(keyPath);
    animation.values = std::move(values);
    animation.duration = duration;
    return animation;
}

LayerAnimation LayerAnimation::transition(std::string type, std::string subtype, double duration) {
    LayerAnimation animation;
    animation.kind = Kind::Transition;
    animation.transitionType = std::move(type);
    animation.transitionSubtype = std::move(subtype);
    animation.duration = duration;
    return animation;
}

// Negative times count as 0 and fewer than one repeat as one. A delay of 1, a duration of 0.5,
// autoreversing and 3 repeats give 1 + (0.5 x 2) x 3 = 4 seconds.
double LayerAnimation::activeDuration() const {
    // Returning early also keeps a zero duration from being multiplied by infinity, which would
    // give NaN.
    if (std::isinf(repeatCount)) return HUGE_VAL;
    double once = std::max(0.0, duration) * (autoreverses ? 2 : 1);
    return std::max(0.0, beginDelay) + once * std::max(1.0, repeatCount);
}

std::shared_ptr<Layer> Layer::create() {
    core::checkMainThread("a layer");
    return std::make_shared<Layer>();
}

// Each callback is moved into its posted task, so it runs after this layer is gone and must not
// count on it.
Layer::~Layer() {
    for (auto& entry : animations_) {
        if (entry->ended || !entry->animation.didStop) continue;
        core::RunLoop::main().post([didStop = std::move(entry->animation.didStop)] { didStop(false); });
    }
}

void Layer::addAnimation(LayerAnimation animation, const std::string& key) {
    core::checkMainThread("a layer");
    std::string storedKey = key.empty() && animation.kind == LayerAnimation::Kind::Transition ? "transition" : key;
    // Removing first keeps a non-empty key unique and puts the replacement at the end of the
    // order.
    if (!storedKey.empty()) removeAnimation(storedKey);
    auto entry = std::make_shared<Entry>(Entry{storedKey, std::move(animation), false});
    animations_.push_back(entry);
    double active = entry->animation.activeDuration();
    if (std::isinf(active)) return;
    // Weak references keep the timer from prolonging the layer's life. A replacement is a new
    // entry, so the timer of the old one cannot end it.
    core::RunLoop::main().after(active, [weakLayer = weakSelf<Layer>(), weakEntry = std::weak_ptr<Entry>(entry)] {
        auto layer = weakLayer.lock();
        auto entry = weakEntry.lock();
        if (layer && entry) layer->stop(entry, true);
    });
}

// The result points into the stored entry: do not keep it past the animation's end or removal.
const LayerAnimation* Layer::animationForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& entry : animations_)
        if (entry->key == key) return &entry->animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : animations_)
        if (!entry->key.empty()) keys.push_back(entry->key);
    return keys;
}

void Layer::removeAnimation(const std::string& key) {
    core::checkMainThread("a layer");
    // Keyless animations cannot be picked out here; they leave by the clock or through
    // removeAllAnimations().
    if (key.empty()) return;
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& e) { return e->key == key; });
    if (it != animations_.end()) stop(*it, false);
}

void Layer::removeAllAnimations() {
    core::checkMainThread("a layer");
    // Loops over a copy because stop() erases from animations_.
    auto removed = animations_;
    for (auto& entry : removed) stop(entry, false);
}

// The entry is taken by value since callers may pass an element of animations_, which the erase
// below destroys.
void Layer::stop(std::shared_ptr<Entry> entry, bool finished) {
    auto it = std::find(animations_.begin(), animations_.end(), entry);
    if (it == animations_.end()) return;
    if (!finished || entry->animation.removedOnCompletion) animations_.erase(it);
    if (entry->ended) return;
    // Set before the callback runs, so removing a kept, finished animation later, even from its
    // own didStop, reports nothing more.
    entry->ended = true;
    auto didStop = std::move(entry->animation.didStop);
    if (!didStop) return;
    if (finished)
        didStop(true);
    else
        core::RunLoop::main().post([didStop = std::move(didStop)] { didStop(false); });
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    core::checkMainThread("a layer");
    if (!layer) return;
    // The walk starts at this layer itself, so one loop refuses both self and ancestors and keeps
    // the tree free of cycles.
    for (auto ancestor = self<Layer>(); ancestor; ancestor = ancestor->superlayer())
        if (ancestor == layer) return;
    layer->removeFromSuperlayer();
    sublayers_.push_back(layer);
    layer->superlayer_ = weakSelf<Layer>();
}

void Layer::removeFromSuperlayer() {
    core::checkMainThread("a layer");
    auto super = superlayer();
    superlayer_.reset();
    if (!super) return;
    auto& siblings = super->sublayers_;
    // Erasing may drop the last owner of this layer: keep it until the erase is done.
    auto keep = self<Layer>();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
}

template <class T>
void Layer::change(T& field, T value, const char* keyPath) {
    core::checkMainThread("a layer");
    if (field == value) return;
    // Must come before the assignment below, because the field still holds the old value that the
    // animation starts from.
    if (double duration = Transaction::animationDuration(); duration > 0)
        addAnimation(LayerAnimation::basic(keyPath, field, value, duration), keyPath);
    field = std::move(value);
}

void Layer::setContents(std::shared_ptr<const Image> image) {
    change(contents_, std::move(image), "contents");
}

void Layer::setBounds(const Rect& bounds) {
    change(bounds_, bounds, "bounds");
}

void Layer::setPosition(Point position) {
    change(position_, position, "position");
}

Rect Layer::frame() const {
    return {position_.x - bounds_.width() / 2, position_.y - bounds_.height() / 2, bounds_.width(), bounds_.height()};
}

// The bounds' origin is kept. Inside an animated transaction this can record two animations,
// "bounds" and "position".
void Layer::setFrame(const Rect& frame) {
    setBounds({bounds_.origin, frame.size});
    setPosition({frame.midX(), frame.midY()});
}

void Layer::setTransform(const Transform3D& transform) {
    change(transform_, transform, "transform");
}

void Layer::setOpacity(double opacity) {
    change(opacity_, opacity, "opacity");
}

void Layer::setBackgroundColor(const Color& color) {
    change(backgroundColor_, color, "backgroundColor");
}

}  // namespace vyx::ui
