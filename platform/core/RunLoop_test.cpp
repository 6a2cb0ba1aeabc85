#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Queues.h"
#include "testing/TestEnvironment.h"

namespace vyx::core {
namespace run_loop_test_cpp {

class RunLoopTest : public testing::AppTest {
protected:
    RunLoop& loop = RunLoop::main();
    std::vector<std::string> log;
};

TEST_F(RunLoopTest, MainQueueKeepsFifoOrderOfEachPostingThread) {
    constexpr int kThreads = 4, kPerThread = 200;
    std::mutex mutex;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                mainQueue().async([&, t, i] {
                    std::lock_guard lock(mutex);
                    seen[t].push_back(i);
                });
        });
    for (auto& th : threads) th.join();
    loop.drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(RunLoopTest, WorkPostedFromMainRunsInPostingOrder) {
    mainQueue().async([&] {
        log.push_back("a");
        mainQueue().async([&] { log.push_back("c"); });
    });
    mainQueue().async([&] { log.push_back("b"); });
    loop.drain();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunLoopTest, TimersAndDelayedWorkFireInTimeOrderUnderManualClock) {
    auto t1 = Timer::scheduled(1.5, false, [&](Timer&) { log.push_back("timer1.5"); });
    mainQueue().after(0.5, [&] { log.push_back("after0.5"); });
    mainQueue().after(1.5, [&] { log.push_back("after1.5"); });
    auto rep = Timer::scheduled(1.0, true, [&](Timer&) { log.push_back("tick"); });
    loop.advance(0.4);
    EXPECT_TRUE(log.empty());
    double start = Clock::uptime();
    loop.advance(2.1);
    EXPECT_DOUBLE_EQ(Clock::uptime(), start + 2.1);
    // Ties fall in the order of scheduling: the 1.5 s timer was made before the 1.5 s work.
    EXPECT_EQ(log, (std::vector<std::string>{"after0.5", "tick", "timer1.5", "after1.5", "tick"}));
    EXPECT_FALSE(t1->valid());
    EXPECT_TRUE(rep->valid());
    rep->invalidate();
}

TEST_F(RunLoopTest, RepeatingTimerInvalidatedFromItsOwnCallbackStops) {
    int fired = 0;
    auto timer = Timer::scheduled(1.0, true, [&](Timer& t) {
        if (++fired == 3) t.invalidate();
    });
    loop.advance(10);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer->valid());
}

TEST_F(RunLoopTest, DroppingTheLastReferenceDoesNotStopAScheduledTimer) {
    int fired = 0;
    Timer::scheduled(1.0, false, [&](Timer&) { ++fired; });
    loop.advance(1.0);
    EXPECT_EQ(fired, 1);
}

TEST_F(RunLoopTest, DefaultModeTimersWaitWhileTrackingCommonModeOnesDoNot) {
    int defaultFired = 0, commonFired = 0;
    auto d = Timer::scheduled(1.0, true, [&](Timer&) { ++defaultFired; });
    auto c = Timer::scheduled(1.0, true, [&](Timer&) { ++commonFired; }, RunLoopMode::Common);
    loop.setTracking(true);
    loop.advance(3);
    EXPECT_EQ(defaultFired, 0);
    EXPECT_EQ(commonFired, 3);
    loop.setTracking(false);
    loop.drain();
    // A late timer fires once for the time it missed, not once per missed interval.
    EXPECT_EQ(defaultFired, 1);
    d->invalidate();
    c->invalidate();
}

TEST_F(RunLoopTest, RunUntilWaitsForWorkFromOtherThreads) {
    std::atomic<bool> done{false};
    globalQueue().async([&] { mainQueue().async([&] { done = true; }); });
    EXPECT_TRUE(loop.runUntil([&] { return done.load(); }, 5));
}

TEST_F(RunLoopTest, SerialQueueRunsInOrderAndAfterFollowsTheManualClock) {
    std::vector<int> order;
    std::mutex mutex;
    std::atomic<int> count{0};
    {
        SerialQueue queue("LiveRoomQueue");
        for (int i = 0; i < 50; ++i)
            queue.async([&, i] {
                std::lock_guard lock(mutex);
                order.push_back(i);
                ++count;
            });
        queue.after(2.0, [&] { ++count; });
        loop.advance(1.0);
        EXPECT_TRUE(loop.runUntil([&] { return count == 50; }, 5));
        loop.advance(1.0);
        EXPECT_TRUE(loop.runUntil([&] { return count == 51; }, 5));
    }
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(RunLoopTest, RunStopsWhenStoppedFromAnotherThread) {
    Clock::uninstallManual();
    std::thread stopper([&] { mainQueue().async([&] { loop.stop(); }); });
    loop.run();
    stopper.join();
    SUCCEED();
}

// While the loop sleeps for an item 1 s ahead, another thread schedules one 50 ms ahead: the
// loop must wake for it then, not when its own sleep ends.
//
// runUntil also looks at its condition every millisecond, and that alone would find the
// item on time, only up to a millisecond late. So its half watches how soon work posted
// while it sleeps runs: woken, well within a quarter of a millisecond; found by the
// recheck, half the posts would wait a quarter or more.
TEST_F(RunLoopTest, WorkScheduledFromAnotherThreadWakesASleepingLoopOnTime) {
    Clock::uninstallManual();
    using Seconds = std::chrono::duration<double>;
    loop.resetForTesting();
    std::atomic<bool> fired{false};
    std::promise<void> running;
    mainQueue().after(1.0, [] {});
    mainQueue().async([&] { running.set_value(); });
    std::thread scheduler([&] {
        running.get_future().wait();
        // Gives the loop time to go to sleep for the 1 s item; it only widens the window.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mainQueue().after(0.05, [&] {
            fired = true;
            loop.stop();
        });
    });
    const auto start = std::chrono::steady_clock::now();
    loop.run();
    const double elapsed = Seconds(std::chrono::steady_clock::now() - start).count();
    scheduler.join();
    EXPECT_TRUE(fired);
    EXPECT_LT(elapsed, 0.5) << "the 50 ms item waited for the loop's own sleep to end";

    loop.resetForTesting();
    constexpr int kPosts = 101;
    std::vector<double> delays;  // main thread
    std::atomic<int> ran{0};
    std::thread poster([&] {
        for (int post = 0; post < kPosts; ++post) {
            while (ran.load() < post) std::this_thread::yield();
            // Gives the loop time to run out of work and go to sleep again. The pauses spread
            // the posts over the phases of the recheck, which a fixed pause could keep in step.
            std::this_thread::sleep_for(std::chrono::microseconds(2000 + post * 389 % 1000));
            const auto posted = std::chrono::steady_clock::now();
            mainQueue().async([&, posted] {
                delays.push_back(Seconds(std::chrono::steady_clock::now() - posted).count());
                ++ran;
            });
        }
    });
    EXPECT_TRUE(loop.runUntil([&] { return ran.load() == kPosts; }, 30));
    poster.join();
    ASSERT_EQ(delays.size(), std::size_t(kPosts));
    std::nth_element(delays.begin(), delays.begin() + kPosts / 2, delays.end());
    EXPECT_LT(delays[kPosts / 2], 0.00025) << "posted work waited for runUntil's own recheck";
    loop.resetForTesting();
}

// An item centuries ahead (a server's interval in seconds) leaves the loop asleep, not
// spinning on a wake-up time that its clock cannot hold.
TEST_F(RunLoopTest, AnItemFarAheadLetsTheLoopSleep) {
    Clock::uninstallManual();
    loop.resetForTesting();
    auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };
    mainQueue().after(9.2e18, [] {});
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        mainQueue().async([&] { loop.stop(); });
    });
    const double before = threadSeconds();
    loop.run();
    const double busy = threadSeconds() - before;
    stopper.join();
    EXPECT_LT(busy, 0.1) << "the loop spun while it waited";
    loop.resetForTesting();
}

}  // namespace run_loop_test_cpp
}  // namespace vyx::core
