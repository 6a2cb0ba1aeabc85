/*
 * Maps values to handle positions and finger positions back to values for a slider with two
 * handles. The setters keep minValue_ <= selectedMinimum_ <= selectedMaximum_ <= maxValue_, which
 * the clamping and the drag code rely on. A drag picks its handle in beginTracking, moves it in
 * continueTracking and lets go in endTracking, with tracked_ and grabOffset_ carrying the choice
 * between the calls.
 */
#include "platform/kits/RangeSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Touch.h"

namespace vyx::kits {

namespace range_slider_cpp {
constexpr ui::Size kHandleSize{28, 28};
// A finger this close to a handle still grabs it.
constexpr double kGrabMargin = 10;
}  // namespace range_slider_cpp

std::shared_ptr<RangeSlider> RangeSlider::create(const ui::Rect& frame) { return std::make_shared<RangeSlider>(frame); }

RangeSlider::RangeSlider(const ui::Rect& frame) : ui::Control(frame) {}

void RangeSlider::setMinValue(double value) {
    minValue_ = value;
    // A minimum above the maximum takes the maximum along: 120 set on 0 to 100 gives 120 to 120,
    // and both chosen ends become 120.
    maxValue_ = std::max(maxValue_, value);
    clampSelection();
}

void RangeSlider::setMaxValue(double value) {
    maxValue_ = value;
    minValue_ = std::min(minValue_, value);
    clampSelection();
}

void RangeSlider::setSelectedMinimum(double value) {
    selectedMinimum_ = std::clamp(value, minValue_, maxValue_);
    // The other end gives way: with 10 to 90 chosen, a minimum of 95 makes it 95 to 95.
    selectedMaximum_ = std::max(selectedMaximum_, selectedMinimum_);
}

void RangeSlider::setSelectedMaximum(double value) {
    selectedMaximum_ = std::clamp(value, minValue_, maxValue_);
    selectedMinimum_ = std::min(selectedMinimum_, selectedMaximum_);
}

void RangeSlider::clampSelection() {
    // The lower end goes first because it is then the floor for the upper one.
    selectedMinimum_ = std::clamp(selectedMinimum_, minValue_, maxValue_);
    selectedMaximum_ = std::clamp(selectedMaximum_, selectedMinimum_, maxValue_);
}

ui::Size RangeSlider::handleSize() const {
    // An image without width would give a handle that cannot be seen, so the default size stands
    // in.
    return handleImage_ && handleImage_->size().width > 0 ? handleImage_->size() : range_slider_cpp::kHandleSize;
}

ui::Rect RangeSlider::handleRect(double value) const {
    const ui::Size handle = handleSize();
    const double range = maxValue_ - minValue_;
    // An empty range would divide by zero; its handles sit at the left end.
    const double fraction = range > 0 ? (value - minValue_) / range : 0;
    const double x = std::max(0.0, bounds().width() - handle.width) * fraction;
    return {bounds().minX() + x, bounds().midY() - handle.height / 2, handle.width, handle.height};
}

double RangeSlider::valueAt(double x) const {
    const double handle = handleSize().width;
    const double track = bounds().width() - handle;
    if (track <= 0) return minValue_;
    // The inverse of handleRect, measured from the handle's centre. With a width of 128, a
    // 28-point handle and a range of 0 to 100, x = 32 gives (32 - 14) / 100, so 18.
    const double fraction = std::clamp((x - bounds().minX() - handle / 2) / track, 0.0, 1.0);
    return minValue_ + fraction * (maxValue_ - minValue_);
}

bool RangeSlider::beginTracking(const ui::Touch& touch) {
    const ui::Point p = touch.locationIn(*this);
    const auto grabs = [&](const ui::Rect& handle) {
        return handle.insetBy(-range_slider_cpp::kGrabMargin, -range_slider_cpp::kGrabMargin).contains(p);
    };
    const ui::Rect lower = minimumHandleRect(), upper = maximumHandleRect();
    const bool onLower = grabs(lower), onUpper = grabs(upper);
    if (onLower && onUpper) {
        // Overlapping handles: the nearer centre wins; handles on one spot give the one
        // that can still move (the lower only at the top end).
        const double toLower = std::abs(p.x - lower.midX()), toUpper = std::abs(p.x - upper.midX());
        const bool lowerWins = toLower != toUpper ? toLower < toUpper : selectedMaximum_ >= maxValue_;
        tracked_ = lowerWins ? Handle::Minimum : Handle::Maximum;
    } else if (onLower) {
        tracked_ = Handle::Minimum;
    } else if (onUpper) {
        tracked_ = Handle::Maximum;
    } else {
        tracked_ = Handle::None;
        return false;
    }
    // Remembering where the handle was gripped keeps it from jumping to centre itself under the
    // finger on the first move.
    grabOffset_ = p.x - (tracked_ == Handle::Minimum ? lower : upper).midX();
    return true;
}

bool RangeSlider::continueTracking(const ui::Touch& touch) {
    const double value = valueAt(touch.locationIn(*this).x - grabOffset_);
    const double lower = selectedMinimum_, upper = selectedMaximum_;
    if (tracked_ == Handle::Minimum) selectedMinimum_ = std::min(value, selectedMaximum_);
    if (tracked_ == Handle::Maximum) selectedMaximum_ = std::max(value, selectedMinimum_);
    // A finger moving past a limit leaves both values as they were, and then nothing is sent.
    if (lower != selectedMinimum_ || upper != selectedMaximum_) sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
    return true;
}

void RangeSlider::endTracking(const ui::Touch& touch) {
    // Takes in the finger's last position, which needs tracked_ still set.
    continueTracking(touch);
    tracked_ = Handle::None;
}

}  // namespace vyx::kits
