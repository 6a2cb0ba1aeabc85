#pragma once
// One change of screens (a push, a pop, a presentation) that ends either at once or when
// its animation is over on the main run loop's clock. Navigation controllers and presenting
// controllers each keep one; starting a new change first ends the one still running, so
// every started change gets its end calls exactly once and in order.
//
//   transition_.start(animated, [weak] { if (auto self = weak.lock()) self->finishPush(); });
//
// The end work should hold its owner weakly: when the owner goes, the pending end is
// dropped with it.
//
// Threading: main thread only.

#include <functional>
#include <memory>

namespace vyx::ui {

// How long an animated push, pop, presentation or dismissal takes.
inline constexpr double kScreenTransitionDuration = 0.35;

class ScreenTransition {
public:
    ScreenTransition() = default;
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;

    // Ends the running change, then runs `finish` now (animated = false) or after
    // kScreenTransitionDuration.
    void start(bool animated, std::function<void()> finish);
    // The same for a change of its own length: now when `seconds` is not above 0.
    void startFor(double seconds, std::function<void()> finish);
    // Ends the running change now, if any.
    void finishNow();
    bool isRunning() const { return running_ != nullptr; }

private:
    struct Pending {
        std::function<void()> finish;
    };
    void run(const std::shared_ptr<Pending>& pending);

    std::shared_ptr<Pending> running_;
};

}  // namespace vyx::ui
