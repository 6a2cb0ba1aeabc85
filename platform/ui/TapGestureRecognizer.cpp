/*
 * Fails the gesture once the finger strays more than 10 points in a straight line from its
 * starting point, and ends it when the touch lifts with the required tap count.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace vyx::ui {
namespace tap_gesture_recognizer_cpp {
constexpr double kAllowableMovement = 10;
}  // namespace tap_gesture_recognizer_cpp

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create() {
    return std::make_shared<TapGestureRecognizer>();
}

void TapGestureRecognizer::touchesBegan(const Touch& touch) {
    start_ = touch.location;
}

void TapGestureRecognizer::touchesMoved(const Touch& touch) {
    if (std::hypot(touch.location.x - start_.x, touch.location.y - start_.y) > tap_gesture_recognizer_cpp::kAllowableMovement)
        setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const Touch& touch) {
    // The lift point must pass the distance check too: (6, 8) from the start is exactly 10 and
    // passes.
    touchesMoved(touch);
    if (state() == GestureState::Possible && touch.tapCount == tapsRequired_) setState(GestureState::Ended);
}

void TapGestureRecognizer::touchesCancelled(const Touch&) {
    setState(GestureState::Failed);
}

}  // namespace vyx::ui
