/*
 * Judges a swipe once, when the finger lifts, from the straight displacement between its first and
 * last positions; the path and the time taken play no part.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace vyx::ui {
namespace swipe_gesture_recognizer_cpp {
constexpr double kMinimumDistance = 50;
}  // namespace swipe_gesture_recognizer_cpp

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create() {
    return std::make_shared<SwipeGestureRecognizer>();
}

void SwipeGestureRecognizer::touchesBegan(const Touch& touch) {
    start_ = touch.location;
}

void SwipeGestureRecognizer::touchesEnded(const Touch& touch) {
    double dx = touch.location.x - start_.x, dy = touch.location.y - start_.y;
    unsigned swiped = 0;
    // The comparison is strict, so an exact diagonal such as (60, 60) matches neither branch and
    // fails, while (60, -20) is a swipe to the right.
    if (std::abs(dx) > std::abs(dy) && std::abs(dx) >= swipe_gesture_recognizer_cpp::kMinimumDistance)
        swiped = dx > 0 ? SwipeDirectionRight : SwipeDirectionLeft;
    else if (std::abs(dy) > std::abs(dx) && std::abs(dy) >= swipe_gesture_recognizer_cpp::kMinimumDistance)
        swiped = dy > 0 ? SwipeDirectionDown : SwipeDirectionUp;
    // With no swipe the mask test gives 0, which also ends in Failed.
    setState((swiped & direction_) ? GestureState::Ended : GestureState::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const Touch&) {
    setState(GestureState::Failed);
}

}  // namespace vyx::ui
