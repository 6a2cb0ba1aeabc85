/*
 * Drives the shared monitor through simulateStatus and checks which changes reach an observer. The
 * handler collects each posted status as a plain number, and it runs only when the main run loop
 * is drained, so a check that something was reported must follow a drain.
 */
#include "platform/net/Reachability.h"

#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::net::reachability_test_cpp {

class ReachabilityTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        core::NotificationCenter::defaultCenter().addObserver(
            observer_, kReachabilityChangedNotification,
            [this](const core::Notification& n) {
                EXPECT_EQ(n.object, monitor_);
                reported_.push_back(n.value.get<int>());
            },
            monitor_);
    }

    std::shared_ptr<Reachability> monitor_ = Reachability::shared();
    std::shared_ptr<core::Object> observer_ = std::make_shared<core::Object>();
    std::vector<int> reported_;
};

TEST_F(ReachabilityTest, ReportsEachChangeOnlyWhileNotifying) {
    EXPECT_EQ(monitor_->currentStatus(), ReachabilityStatus::ViaWiFi);

    monitor_->simulateStatus(ReachabilityStatus::ViaWWAN);
    core::RunLoop::main().drain();
    EXPECT_EQ(monitor_->currentStatus(), ReachabilityStatus::ViaWWAN);
    EXPECT_TRUE(reported_.empty()) << "the notifier has not started";

    monitor_->startNotifier();
    monitor_->simulateStatus(ReachabilityStatus::NotReachable);
    EXPECT_TRUE(reported_.empty()) << "reported on the main queue, not inside the call";
    // The status is already NotReachable, so this call adds no report: the three calls give 0 and
    // 2, not 0, 0 and 2.
    monitor_->simulateStatus(ReachabilityStatus::NotReachable);
    monitor_->simulateStatus(ReachabilityStatus::ViaWiFi);
    core::RunLoop::main().drain();
    EXPECT_EQ(reported_, (std::vector<int>{0, 2}));

    monitor_->stopNotifier();
    // A report sent after the stop would add -1 to the list, so the unchanged list shows that
    // nothing was posted.
    monitor_->simulateStatus(ReachabilityStatus::Unknown);
    core::RunLoop::main().drain();
    EXPECT_EQ(reported_, (std::vector<int>{0, 2}));
}

}  // namespace vyx::net::reachability_test_cpp
