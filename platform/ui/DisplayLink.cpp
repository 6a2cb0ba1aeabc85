/*
 * Drives a callback from a repeating run loop timer. A timer is scheduled only while the link is
 * started, unpaused and valid, so start and setPaused may come in either order, and invalidate is
 * final.
 */
#include "platform/ui/DisplayLink.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

namespace vyx::ui {

std::shared_ptr<DisplayLink> DisplayLink::create(Callback callback) {
    return std::make_shared<DisplayLink>(std::move(callback));
}

DisplayLink::DisplayLink(Callback callback) : callback_(std::move(callback)) {}

DisplayLink::~DisplayLink() {
    unschedule();
}

void DisplayLink::start() {
    if (!valid_ || started_) return;
    started_ = true;
    if (!paused_) schedule();
}

void DisplayLink::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!valid_ || !started_) return;
    if (paused)
        unschedule();
    else
        schedule();
}

void DisplayLink::invalidate() {
    valid_ = false;
    unschedule();
    callback_ = nullptr;
}

void DisplayLink::schedule() {
    // The timer holds the link strongly: a running link lives until paused or invalidated.
    timer_ = core::Timer::scheduled(
        kFrameDuration, true,
        [self = self<DisplayLink>()](core::Timer&) {
            self->timestamp_ = core::Clock::uptime();
            // The callback runs from a copy, because it may call invalidate, which clears
            // callback_ and would otherwise destroy the function while it is executing.
            if (auto callback = self->callback_) callback(*self);
        },
        core::RunLoopMode::Common);
}

void DisplayLink::unschedule() {
    if (auto timer = timer_.lock()) timer->invalidate();
    timer_.reset();
}

}  // namespace vyx::ui
