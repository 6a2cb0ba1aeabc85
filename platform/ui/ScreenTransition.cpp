/*
 * Holds at most one pending end call, which the run loop's timer, finishNow() or the next start
 * runs, whichever comes first.
 */
#include "platform/ui/ScreenTransition.h"

#include "platform/core/RunLoop.h"

namespace vyx::ui {

void ScreenTransition::start(bool animated, std::function<void()> finish) {
    startFor(animated ? kScreenTransitionDuration : 0.0, std::move(finish));
}

void ScreenTransition::startFor(double seconds, std::function<void()> finish) {
    finishNow();
    auto pending = std::make_shared<Pending>(Pending{std::move(finish)});
    // Written this way round so that NaN, too, ends at once.
    if (!(seconds > 0)) {
        run(pending);
        return;
    }
    running_ = pending;
    // Only running_ holds the pending change, so while the weak reference locks, this
    // object is still alive.
    std::weak_ptr<Pending> weak = pending;
    core::RunLoop::main().after(seconds, [this, weak] {
        if (auto locked = weak.lock()) run(locked);
    });
}

void ScreenTransition::finishNow() {
    if (auto pending = running_) run(pending);
}

void ScreenTransition::run(const std::shared_ptr<Pending>& pending) {
    // Cleared before the call, so that `finish` finds isRunning() false and may start another
    // change. Nothing touches this object after the call, so `finish` may also destroy it.
    if (running_ == pending) running_.reset();
    auto finish = std::move(pending->finish);
    pending->finish = nullptr;
    if (finish) finish();
}

}  // namespace vyx::ui
