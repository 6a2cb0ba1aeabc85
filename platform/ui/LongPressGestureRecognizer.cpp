/*
 * Decides a long press by setting a run loop timer against movement and release: touchesBegan
 * starts the timer, which begins the gesture if it is still Possible, while the other handlers
 * fail, change or end it.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

#include "platform/core/RunLoop.h"

namespace vyx::ui {

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::create() {
    return std::make_shared<LongPressGestureRecognizer>();
}

void LongPressGestureRecognizer::touchesBegan(const Touch& touch) {
    start_ = touch.location;
    // Pending timers are not cancelled; one left from an earlier press finds press_ changed and
    // does nothing.
    core::RunLoop::main().after(minimumPressDuration_, [weak = weakSelf<LongPressGestureRecognizer>(), press = ++press_] {
        auto self = weak.lock();
        if (self && self->press_ == press && self->state() == GestureState::Possible && self->numberOfTouches() > 0)
            self->setState(GestureState::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const Touch& touch) {
    if (state() == GestureState::Possible) {
        // Straight-line distance from the start: 6 across and 8 down is exactly 10, which the
        // default still allows.
        if (std::hypot(touch.location.x - start_.x, touch.location.y - start_.y) > allowableMovement_)
            setState(GestureState::Failed);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const Touch&) {
    bool active = state() == GestureState::Began || state() == GestureState::Changed;
    setState(active ? GestureState::Ended : GestureState::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const Touch&) {
    bool active = state() == GestureState::Began || state() == GestureState::Changed;
    setState(active ? GestureState::Cancelled : GestureState::Failed);
}

void LongPressGestureRecognizer::reset() {
    // Outdates a pending timer, so it cannot begin a press that is over.
    ++press_;
    GestureRecognizer::reset();
}

}  // namespace vyx::ui
