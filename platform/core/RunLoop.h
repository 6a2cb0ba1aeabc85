#pragma once
// The main thread's run loop. All views, screens, models and app state live on it; other
// threads reach it through mainQueue().async(fn). It runs, in order: queued work (strict
// FIFO), then delayed work and timers whose time has come (earliest first, ties in the
// order they were scheduled).
//
// The program calls run() and stop(). Tests drive it by hand:
//   drain()                 run everything that is ready now (queued work and due items)
//   advance(s)              manual clock only: step the clock to each due item within s
//                           seconds and run it, then run what is ready at the end time
//   runUntil(cond, t)       pump the loop (waiting for work posted by I/O threads) until
//                           cond() is true or t seconds of real time have passed; cond() is
//                           also looked at every millisecond, for state other threads change
//                           without posting
//
// Modes: a timer in the default mode does not fire while the loop is tracking (a list
// being dragged); one in the common mode does. Delayed work runs in every mode.
//
// Threading: post(), after() and stop() may be called from any thread, and each wakes a
// sleeping loop at once (one futex wake, and only when the loop sleeps); the loop otherwise
// sleeps until its earliest item falls due, without polling. The rest belongs to the main
// thread (the thread that first called main()).

#include <cstdint>
#include <functional>
#include <memory>

namespace vyx::core {

using Task = std::function<void()>;

enum class RunLoopMode { Default, Common };

class RunLoop {
public:
    static RunLoop& main();

    void post(Task task);                                        // FIFO, any thread
    void after(double seconds, Task task);                       // any thread

    void run();   // until stop()
    void stop();  // any thread
    void drain();
    void advance(double seconds);
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds = 10.0);

    // While tracking, default-mode timers wait; common-mode ones keep firing.
    void setTracking(bool tracking);
    bool isTracking() const;

    bool isMainThread() const;

    // Drops all queued work, delayed work and timers. A program ends with this before its
    // other process-wide instances go: what the loop still holds (a countdown holding its
    // screen) would otherwise be released after them.
    void discardPending();
    // discardPending(), and the loop neither tracking nor stopped (a test's fresh start).
    void resetForTesting();

    ~RunLoop();

private:
    friend class Timer;
    struct Impl;
    RunLoop();
    // Schedules a timer's next firing; the loop keeps the timer alive until then.
    void scheduleTimer(const std::shared_ptr<class Timer>& timer, double fireUptime);
    void cancelTimer(const class Timer* timer);
    std::unique_ptr<Impl> impl_;
};

// A timer on the main run loop, once or repeating. The loop holds it while it is valid;
// invalidate() (also from inside its own callback) stops it for good.
//
//   auto timer = core::Timer::scheduled(1.0, true, [weak](core::Timer& t) { ... });
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback,
                                            RunLoopMode mode = RunLoopMode::Default);

    void invalidate();
    bool valid() const;
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    RunLoopMode mode() const { return mode_; }
    // Runs the callback now, as the platform's fire does; a one-shot timer ends.
    void fire();

    Timer(double interval, bool repeats, Callback callback, RunLoopMode mode);

private:
    friend class RunLoop;
    void fireFromLoop();
    double interval_;
    bool repeats_;
    RunLoopMode mode_;
    Callback callback_;
    bool valid_ = true;
    bool firing_ = false;
    double nextFire_ = 0;
};

}  // namespace vyx::core
