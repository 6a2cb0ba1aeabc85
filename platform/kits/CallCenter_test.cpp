/*
 * Feeds made-up call states into a call centre and checks that its handler hears them in order on
 * one thread other than the main one, even after the centre itself is gone. Heard collects the
 * reports on the delivering thread, while the test thread runs the main run loop until the
 * expected number has arrived. The list of current calls is compared straight after each state,
 * without waiting for the handler.
 */
#include "platform/kits/CallCenter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"

namespace vyx::kits::call_center_test_cpp {

constexpr double kTimeout = 10.0;

// What the handler heard, and on which threads, from whatever thread it runs on.
struct Heard {
    std::mutex mutex;
    std::vector<Call> calls;
    std::vector<std::thread::id> threads;

    CallCenter::CallEventHandler handler() {
        // The lambda holds a bare pointer to this Heard, so the Heard has to outlive the
        // deliveries.
        return [this](const Call& call) {
            std::lock_guard lock(mutex);
            calls.push_back(call);
            threads.push_back(std::this_thread::get_id());
        };
    }
    size_t count() {
        std::lock_guard lock(mutex);
        return calls.size();
    }
};

TEST(CallCenterTest, TheHandlerHearsEveryStateInOrderOnTheCentresOwnQueue) {
    Heard heard;
    auto center = CallCenter::create();
    center->setCallEventHandler(heard.handler());
    // The first state comes from a second thread, joined before the next state is sent so that the
    // order of all four is fixed.
    std::thread other([&] { center->simulateCallState("c1", CallState::Incoming); });
    other.join();
    center->simulateCallState("c1", CallState::Connected);
    center->simulateCallState("c2", CallState::Dialing);
    EXPECT_EQ(center->currentCalls(), (std::vector<Call>{{"c1", CallState::Connected}, {"c2", CallState::Dialing}}));
    center->simulateCallState("c1", CallState::Disconnected);
    EXPECT_EQ(center->currentCalls(), (std::vector<Call>{{"c2", CallState::Dialing}}));

    // After the fourth report has been counted under the lock no more are due, so the vectors are
    // read below without it.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return heard.count() == 4; }, kTimeout));
    EXPECT_EQ(heard.calls, (std::vector<Call>{{"c1", CallState::Incoming},
                                              {"c1", CallState::Connected},
                                              {"c2", CallState::Dialing},
                                              {"c1", CallState::Disconnected}}));
    for (const auto& thread : heard.threads) {
        EXPECT_EQ(thread, heard.threads.front()) << "one serial queue";
        EXPECT_NE(thread, std::this_thread::get_id()) << "never the main thread";
    }
}

TEST(CallCenterTest, EventsQueuedBeforeTheCentreGoesAreStillDelivered) {
    Heard heard;
    auto center = CallCenter::create();
    center->simulateCallState("before", CallState::Incoming);  // nobody listening yet
    center->setCallEventHandler(heard.handler());
    center->simulateCallState("c1", CallState::Incoming);
    center->simulateCallState("c1", CallState::Disconnected);
    center.reset();

    // Two reports, not three: the state sent before a handler was set is not replayed to it.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return heard.count() == 2; }, kTimeout));
    EXPECT_EQ(heard.calls.front(), (Call{"c1", CallState::Incoming}));
}

}  // namespace vyx::kits::call_center_test_cpp
