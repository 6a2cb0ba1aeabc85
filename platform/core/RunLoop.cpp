#include "platform/core/RunLoop.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/core/SharedInstances.h"

namespace vyx::core {
namespace run_loop_cpp {

// Repeating timers never fire more often than this, so a zero interval cannot spin.
constexpr double kMinimumInterval = 0.0001;

struct Scheduled {
    Task task;                     // delayed work, or
    std::shared_ptr<Timer> timer;  // a timer's next firing
};

using ScheduleKey = std::pair<double, uint64_t>;  // (uptime due, order of scheduling)

// A loop with nothing due still looks up now and then; every change wakes it at once anyway.
constexpr auto kLongestSleep = std::chrono::hours(1);

// runUntil's condition may watch state that other threads change without posting anything
// (a stand-in server counting requests), so it is looked at again this often. Posted work
// and schedules still wake the loop at once.
constexpr auto kConditionRecheck = std::chrono::milliseconds(1);

}  // namespace run_loop_cpp

struct RunLoop::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> queue;
    std::map<run_loop_cpp::ScheduleKey, run_loop_cpp::Scheduled> scheduled;
    uint64_t nextOrder = 0;
    bool stopped = false;
    bool tracking = false;
    bool sleeping = false;  // the main thread waits on `wake`
    bool changed = false;   // work, a schedule or a state arrived while it slept
    std::thread::id mainThread = std::this_thread::get_id();

    // Sleeps until a change or `until`, whichever comes first; caller holds the lock.
    void sleep(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point until) {
        sleeping = true;
        changed = false;
        wake.wait_until(lock, until, [&] { return changed; });
        sleeping = false;
    }

    // When the earliest runnable item falls due on the real clock; `fallback` when there is
    // none, or when the clock is manual (it stands still while the loop sleeps). Caller holds
    // the lock.
    std::chrono::steady_clock::time_point nextDue(std::chrono::steady_clock::time_point fallback) {
        using namespace std::chrono;
        auto it = earliestRunnable();
        if (it == scheduled.end() || Clock::isManual()) return fallback;
        const double wait = std::max(0.0, it->first.first - Clock::uptime());
        const auto now = steady_clock::now();
        // Compared in seconds first: an item centuries ahead is past what the clock can hold.
        if (wait >= duration<double>(fallback - now).count()) return fallback;
        return now + duration_cast<steady_clock::duration>(duration<double>(wait));
    }

    // Adds to what the loop waits for under the lock, then wakes it (after the lock is
    // released) if it sleeps; a loop that is awake looks at everything before it sleeps
    // again, so waking it would be a wasted call.
    template <typename Change>
    void change(Change&& apply) {
        bool wakeLoop;
        {
            std::lock_guard lock(mutex);
            apply();
            wakeLoop = sleeping;
            if (sleeping) changed = true;
        }
        if (wakeLoop) wake.notify_one();
    }

    bool runnable(const run_loop_cpp::Scheduled& item) const {
        return !(tracking && item.timer && item.timer->mode() == RunLoopMode::Default);
    }

    // Earliest runnable item; caller holds the lock.
    std::map<run_loop_cpp::ScheduleKey, run_loop_cpp::Scheduled>::iterator earliestRunnable() {
        for (auto it = scheduled.begin(); it != scheduled.end(); ++it)
            if (runnable(it->second)) return it;
        return scheduled.end();
    }

    // Runs one queued task, or else one due item. Answers false when nothing was ready.
    bool runOne() {
        Task task;
        std::shared_ptr<Timer> timer;
        {
            std::unique_lock lock(mutex);
            if (!queue.empty()) {
                task = std::move(queue.front());
                queue.pop_front();
            } else {
                auto it = earliestRunnable();
                if (it == scheduled.end() || it->first.first > Clock::uptime()) return false;
                task = std::move(it->second.task);
                timer = std::move(it->second.timer);
                scheduled.erase(it);
            }
        }
        if (timer)
            timer->fireFromLoop();
        else if (task)
            task();
        return true;
    }
};

RunLoop::RunLoop() : impl_(std::make_unique<Impl>()) {}
RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main() {
    static RunLoop loop;
    static RunLoop& enrolled = core::enrolShared(loop);
    return enrolled;
}

void RunLoop::post(Task task) {
    impl_->change([&] { impl_->queue.push_back(std::move(task)); });
}

void RunLoop::after(double seconds, Task task) {
    double due = Clock::uptime() + std::max(0.0, seconds);
    impl_->change([&] {
        impl_->scheduled.emplace(run_loop_cpp::ScheduleKey{due, impl_->nextOrder++},
                                 run_loop_cpp::Scheduled{std::move(task), nullptr});
    });
}

void RunLoop::scheduleTimer(const std::shared_ptr<Timer>& timer, double fireUptime) {
    impl_->change([&] {
        impl_->scheduled.emplace(run_loop_cpp::ScheduleKey{fireUptime, impl_->nextOrder++},
                                 run_loop_cpp::Scheduled{nullptr, timer});
    });
}

void RunLoop::cancelTimer(const Timer* timer) {
    std::lock_guard lock(impl_->mutex);
    std::erase_if(impl_->scheduled, [&](const auto& entry) { return entry.second.timer.get() == timer; });
}

void RunLoop::drain() {
    while (impl_->runOne()) {
    }
}

void RunLoop::advance(double seconds) {
    const double target = Clock::uptime() + std::max(0.0, seconds);
    drain();
    for (;;) {
        double due;
        {
            std::lock_guard lock(impl_->mutex);
            auto it = impl_->earliestRunnable();
            if (it == impl_->scheduled.end() || it->first.first > target) break;
            due = it->first.first;
        }
        Clock::advanceManual(due - Clock::uptime());
        drain();
    }
    Clock::advanceManual(target - Clock::uptime());
    drain();
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(
                                                    duration<double>(timeoutSeconds));
    for (;;) {
        drain();
        if (condition()) return true;
        if (steady_clock::now() >= deadline) return false;
        std::unique_lock lock(impl_->mutex);
        if (!impl_->queue.empty()) continue;
        impl_->sleep(lock, impl_->nextDue(std::min(deadline, steady_clock::now() + run_loop_cpp::kConditionRecheck)));
    }
}

void RunLoop::run() {
    using namespace std::chrono;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopped = false;
    }
    for (;;) {
        drain();
        std::unique_lock lock(impl_->mutex);
        if (impl_->stopped) return;
        if (!impl_->queue.empty()) continue;
        impl_->sleep(lock, impl_->nextDue(steady_clock::now() + run_loop_cpp::kLongestSleep));
    }
}

void RunLoop::stop() {
    impl_->change([&] { impl_->stopped = true; });
}

void RunLoop::setTracking(bool tracking) {
    impl_->change([&] { impl_->tracking = tracking; });
}

bool RunLoop::isTracking() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->tracking;
}

bool RunLoop::isMainThread() const {
    return std::this_thread::get_id() == impl_->mainThread;
}

void RunLoop::discardPending() {
    std::deque<Task> queue;
    std::map<run_loop_cpp::ScheduleKey, run_loop_cpp::Scheduled> scheduled;
    {
        std::lock_guard lock(impl_->mutex);
        queue.swap(impl_->queue);
        scheduled.swap(impl_->scheduled);
    }
    for (auto& [key, item] : scheduled)
        if (item.timer) item.timer->valid_ = false;
    // Tasks and timers are released here, outside the lock, since their captures may post.
}

void RunLoop::resetForTesting() {
    discardPending();
    std::lock_guard lock(impl_->mutex);
    impl_->tracking = false;
    impl_->stopped = false;
}

// --- Timer ---

Timer::Timer(double interval, bool repeats, Callback callback, RunLoopMode mode)
    : interval_(repeats ? std::max(interval, run_loop_cpp::kMinimumInterval) : std::max(interval, 0.0)),
      repeats_(repeats),
      mode_(mode),
      callback_(std::move(callback)) {
    checkMainThread("a timer");
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback, RunLoopMode mode) {
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(callback), mode);
    timer->nextFire_ = Clock::uptime() + timer->interval_;
    RunLoop::main().scheduleTimer(timer, timer->nextFire_);
    return timer;
}

void Timer::invalidate() {
    checkMainThread("a timer");
    if (!valid_) return;
    valid_ = false;
    RunLoop::main().cancelTimer(this);
    if (!firing_) callback_ = nullptr;
}

bool Timer::valid() const {
    return valid_;
}

void Timer::fire() {
    checkMainThread("a timer");
    if (!valid_) return;
    auto keepAlive = shared_from_this();
    firing_ = true;
    if (callback_) callback_(*this);
    firing_ = false;
    if (!repeats_) invalidate();
    if (!valid_) callback_ = nullptr;
}

void Timer::fireFromLoop() {
    if (!valid_) return;
    fire();
    if (valid_ && repeats_) {
        // Fires that were missed while the loop was busy are skipped, not bunched up.
        double now = Clock::uptime();
        nextFire_ += interval_;
        if (nextFire_ <= now) nextFire_ += std::ceil((now - nextFire_) / interval_ + 1e-9) * interval_;
        RunLoop::main().scheduleTimer(shared_from_this(), nextFire_);
    }
}

}  // namespace vyx::core
