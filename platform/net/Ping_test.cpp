/*
 * Checks when a ping answers, and whether it does, by moving the main run loop's clock.
 */
#include "platform/net/Ping.h"

#include <optional>

#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::net::ping_test_cpp {

class PingTest : public testing::AppTest {};

TEST_F(PingTest, ReachableHostsAnswerAtOnceAndUnreachableOnesAfterTheTimeOut) {
    auto ping = Ping::create("ping.example", "check.example");
    EXPECT_EQ(ping->timeoutSeconds(), 2.0);
    std::optional<bool> answer;

    ping->start([&](bool reachable) { answer = reachable; });
    core::RunLoop::main().drain();
    EXPECT_EQ(answer, true);

    // Clears the first answer, so that has_value() below can only be true if the second ping has
    // answered.
    answer.reset();
    Ping::simulateHostsReachable(false);
    ping->start([&](bool reachable) { answer = reachable; });
    core::RunLoop::main().advance(1.9);
    EXPECT_FALSE(answer.has_value());
    // 1.9 + 0.1 reaches the default time-out of 2.0 seconds, when the failure falls due.
    core::RunLoop::main().advance(0.1);
    EXPECT_EQ(answer, false);
}

TEST_F(PingTest, AnswerDueAfterTheHelperIsReleasedIsDropped) {
    Ping::simulateHostsReachable(false);
    auto ping = Ping::create("ping.example");
    bool answered = false;
    ping->start([&](bool) { answered = true; });

    ping.reset();
    // Goes well past the 2.0 second time-out, so the missing answer comes from the release and not
    // from stopping too early.
    core::RunLoop::main().advance(3);

    EXPECT_FALSE(answered);
}

}  // namespace vyx::net::ping_test_cpp
