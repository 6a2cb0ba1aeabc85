/*
 * Tests that a serial queue can be released from inside its own task or while a task is running,
 * and that the tasks already queued still run. Each test holds the worker with a promise until the
 * queue is in the wanted state, then runs the main loop until the tasks have left their mark or
 * the limit of 10 is reached.
 */
#include "platform/core/Queues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "testing/TestEnvironment.h"

namespace vyx::core::queues_test_cpp {

class SerialQueueTest : public testing::AppTest {
protected:
    static bool waitFor(const std::function<bool()>& condition) { return RunLoop::main().runUntil(condition, 10); }
};

TEST_F(SerialQueueTest, ReleasedFromItsOwnTaskRunsWhatWasQueuedAndEndsQuietly) {
    std::promise<void> go;
    std::shared_future<void> queued = go.get_future().share();
    std::atomic<int> ranAfterRelease{0};
    auto queue = std::make_shared<SerialQueue>("ReleasedFromWithin");
    // Holds the worker until all four tasks are queued; otherwise the reset could run while this
    // thread is still using `queue`.
    queue->async([queued] { queued.wait(); });
    // Captured by reference, so the reset drops the only owner on the queue's own thread.
    queue->async([&queue] { queue.reset(); });
    queue->async([&] { ++ranAfterRelease; });
    queue->async([&] { ++ranAfterRelease; });
    go.set_value();

    EXPECT_TRUE(waitFor([&] { return ranAfterRelease == 2; }));
}

TEST_F(SerialQueueTest, ReleasedOnTheMainThreadDoesNotWaitForItsRunningTask) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> waitedInVain{false};
    std::atomic<bool> queuedTaskRan{false};
    auto queue = std::make_unique<SerialQueue>("ReleasedWhileBusy");
    // Bounded, so a release that blocks shows as a failure instead of a hang.
    queue->async([released, &waitedInVain] {
        waitedInVain = released.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
    });
    queue->async([&] { queuedTaskRan = true; });

    // Must come before set_value: if the release waited for the worker, the promise would stay
    // unset and the first task would time out.
    queue.reset();
    release.set_value();

    EXPECT_TRUE(waitFor([&] { return queuedTaskRan.load(); }));
    // Tasks run in order, so once the second has run the first has already written this flag.
    EXPECT_FALSE(waitedInVain);
}

}  // namespace vyx::core::queues_test_cpp
