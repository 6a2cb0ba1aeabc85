/*
 * Converts between a slider's value and its thumb's position, in both directions. Layout goes from
 * value to thumb rectangle; tracking goes from finger to value, using the grab offset stored when
 * the touch began. Value changes pass through setValue, which keeps them in range.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/Touch.h"

namespace vyx::ui {
namespace slider_cpp {
constexpr Size kThumbSize{31, 31};
// A finger this close to the thumb still grabs it.
constexpr double kGrabMargin = 10;
}  // namespace slider_cpp

std::shared_ptr<Slider> Slider::create(const Rect& frame) {
    return std::make_shared<Slider>(frame);
}

Slider::Slider(const Rect& frame) : Control(frame) {}

void Slider::setValue(double value, bool) {
    // std::clamp needs a low bound no greater than the high one, hence the inner max.
    value_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
}

void Slider::setMinimumValue(double value) {
    minimum_ = value;
    // A minimum above the maximum pushes it up: setting 5 on 0 to 1 gives 5 to 5, and the value
    // becomes 5.
    maximum_ = std::max(maximum_, value);
    setValue(value_);
}

void Slider::setMaximumValue(double value) {
    maximum_ = value;
    minimum_ = std::min(minimum_, value);
    setValue(value_);
}

void Slider::setThumbImage(ImagePtr image, ControlState state) {
    if (image)
        thumbImages_[state] = std::move(image);
    else
        thumbImages_.erase(state);
}

ImagePtr Slider::thumbImage(ControlState state) const {
    if (auto it = thumbImages_.find(state); it != thumbImages_.end()) return it->second;
    if (auto it = thumbImages_.find(ControlState::Normal); it != thumbImages_.end()) return it->second;
    return nullptr;
}

Size Slider::thumbSize() const {
    auto image = thumbImage(state());
    // An image without width counts as no image.
    return image && image->size().width > 0 ? image->size() : slider_cpp::kThumbSize;
}

Rect Slider::thumbRect() const {
    Size thumb = thumbSize();
    double range = maximum_ - minimum_;
    // An empty range puts the thumb at the start instead of dividing by zero.
    double fraction = range > 0 ? (value_ - minimum_) / range : 0;
    double x = (bounds().width() - thumb.width) * fraction;
    return {bounds().minX() + x, bounds().midY() - thumb.height / 2, thumb.width, thumb.height};
}

bool Slider::beginTracking(const Touch& touch) {
    Point p = touch.locationIn(*this);
    Rect grab = thumbRect().insetBy(-slider_cpp::kGrabMargin, -slider_cpp::kGrabMargin);
    if (!grab.contains(p)) return false;
    // Remembering where the thumb was held keeps it from jumping to centre on the finger.
    grabOffset_ = p.x - thumbRect().midX();
    changedWhileTracking_ = false;
    return true;
}

bool Slider::follow(const Touch& touch) {
    double track = bounds().width() - thumbSize().width;
    if (track <= 0) return false;
    double centre = touch.locationIn(*this).x - grabOffset_;
    // The inverse of thumbRect; past either end the fraction stays at 0 or 1.
    double fraction = std::clamp((centre - bounds().minX() - thumbSize().width / 2) / track, 0.0, 1.0);
    double before = value_;
    setValue(minimum_ + fraction * (maximum_ - minimum_));
    return value_ != before;
}

bool Slider::continueTracking(const Touch& touch) {
    if (follow(touch)) {
        changedWhileTracking_ = true;
        if (continuous_) sendActionsForControlEvents(ControlEvent::ValueChanged);
    }
    return true;
}

void Slider::endTracking(const Touch& touch) {
    // The lift position is applied first, so the single report carries the final value. A value
    // dragged away and back still counts as changed.
    continueTracking(touch);
    if (!continuous_ && changedWhileTracking_) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace vyx::ui
