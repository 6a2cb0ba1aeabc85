/*
 * Turns one touch into a pan by measuring its travel from a stored start point. touchesBegan sets
 * that point, touchesMoved compares against it to begin, and the translation is worked out from it
 * on request. setTranslation moves the start point instead of storing an offset.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

namespace vyx::ui {
namespace pan_gesture_recognizer_cpp {
constexpr double kHysteresis = 10;
}  // namespace pan_gesture_recognizer_cpp

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create() {
    return std::make_shared<PanGestureRecognizer>();
}

Point PanGestureRecognizer::translationInView(const View* view) const {
    if (!lastTouch()) return {};
    const Touch& touch = *lastTouch();
    auto root = touch.root.lock();
    Point now = view ? view->convertPointFrom(touch.location, root.get()) : touch.location;
    // Both ends are converted before subtracting, so the view's origin cancels out and the travel
    // comes in the view's own units.
    Point start = view ? view->convertPointFrom(start_, root.get()) : start_;
    return {now.x - start.x, now.y - start.y};
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    if (!lastTouch()) return;
    const Touch& touch = *lastTouch();
    auto root = touch.root.lock();
    Point now = view ? view->convertPointFrom(touch.location, root.get()) : touch.location;
    // Puts the start where the wanted travel would have begun: with the touch at x = 50, a
    // translation of 0 gives 50 and one of 20 gives 30.
    Point start{now.x - translation.x, now.y - translation.y};
    start_ = view ? view->convertPointTo(start, root.get()) : start;
}

void PanGestureRecognizer::touchesBegan(const Touch& touch) {
    start_ = touch.location;
}

void PanGestureRecognizer::touchesMoved(const Touch& touch) {
    if (state() == GestureState::Possible) {
        // Straight-line distance: 6 across and 8 down is exactly 10 and begins the pan.
        if (std::hypot(touch.location.x - start_.x, touch.location.y - start_.y) >= pan_gesture_recognizer_cpp::kHysteresis)
            setState(GestureState::Began);
    } else {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const Touch&) {
    // A touch still Possible never travelled far enough, so it fails instead of ending a pan that
    // had not begun.
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void PanGestureRecognizer::touchesCancelled(const Touch&) {
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
}

}  // namespace vyx::ui
