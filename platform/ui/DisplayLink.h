#pragma once
// A per-frame callback at 60 Hz on the main run loop's clock, in the common mode so it
// keeps ticking while a list is dragged. While running, the run loop keeps the link (and
// what its callback holds) alive; invalidate() ends it for good.
//
//   link = DisplayLink::create([weak](DisplayLink& l) { if (auto s = weak.lock()) s->tick(l.timestamp()); });
//   link->start();
//   link->setPaused(true);
//
// Threading: main thread only.

#include <functional>
#include <memory>

#include "platform/core/Object.h"

namespace vyx::core {
class Timer;
}

namespace vyx::ui {

class DisplayLink : public core::Object {
public:
    using Callback = std::function<void(DisplayLink&)>;
    static constexpr double kFrameDuration = 1.0 / 60;

    static std::shared_ptr<DisplayLink> create(Callback callback);
    explicit DisplayLink(Callback callback);
    ~DisplayLink() override;

    // Adds the link to the run loop (once); it ticks unless paused.
    void start();
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    void invalidate();
    bool isValid() const { return valid_; }

    double timestamp() const { return timestamp_; }  // clock uptime of the current frame
    double duration() const { return kFrameDuration; }

private:
    void schedule();
    void unschedule();

    Callback callback_;
    std::weak_ptr<core::Timer> timer_;  // the run loop holds it while it runs
    bool started_ = false;
    bool paused_ = false;
    bool valid_ = true;
    double timestamp_ = 0;
};

}  // namespace vyx::ui
