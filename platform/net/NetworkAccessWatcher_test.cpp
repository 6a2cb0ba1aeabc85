/*
 * Records what the shared watcher sends out through its callback, its notification and its alert
 * presenter, then compares the three records. Reports are queued on the main queue, so each test
 * drains the run loop before it looks at them.
 */
#include "platform/net/NetworkAccessWatcher.h"

#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::net::network_access_watcher_test_cpp {

class NetworkAccessWatcherTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The watcher is passed as the last argument, the object whose notifications are wanted.
        core::NotificationCenter::defaultCenter().addObserver(
            observer_, kNetworkAccessibilityChangedNotification,
            [this](const core::Notification& n) { notified_.push_back(n.value.get<unsigned>()); }, watcher_);
        watcher_->setStateDidUpdateNotifier([this](NetworkAccessState state) {
            // Each report adds one entry to both lists, so on entry to the callback the sizes
            // match: 0 and 0 for the first report, 1 and 1 for the second. Were the notification
            // posted first, notified_ would already be one longer.
            EXPECT_EQ(notified_.size(), called_.size()) << "the callback runs before the notification";
            called_.push_back(static_cast<unsigned>(state));
        });
        watcher_->setAlertPresenter([this] { ++presented_; });
    }

    std::shared_ptr<NetworkAccessWatcher> watcher_ = NetworkAccessWatcher::shared();
    std::shared_ptr<core::Object> observer_ = std::make_shared<core::Object>();
    std::vector<unsigned> called_;
    std::vector<unsigned> notified_;
    int presented_ = 0;
};

TEST_F(NetworkAccessWatcherTest, StartReportsTheStateAndThenEachChange) {
    // Stored although the watcher is stopped, which is why the first value reported after start()
    // is 3.
    watcher_->simulateState(NetworkAccessState::Restricted);
    core::RunLoop::main().drain();
    EXPECT_TRUE(notified_.empty()) << "not started";

    watcher_->start();
    core::RunLoop::main().drain();
    watcher_->simulateState(NetworkAccessState::Accessible);
    // Repeats the state just set, so it queues nothing and 2 appears once in the expected list.
    watcher_->simulateState(NetworkAccessState::Accessible);
    core::RunLoop::main().drain();

    EXPECT_EQ(notified_, (std::vector<unsigned>{3, 2}));
    EXPECT_EQ(called_, notified_);

    watcher_->stop();
    watcher_->simulateState(NetworkAccessState::Restricted);
    core::RunLoop::main().drain();
    EXPECT_EQ(notified_.size(), 2u);
}

TEST_F(NetworkAccessWatcherTest, RefusalPresentsTheAlertOnlyWhenItIsSwitchedOn) {
    watcher_->start();
    watcher_->simulateState(NetworkAccessState::Restricted);
    core::RunLoop::main().drain();
    EXPECT_EQ(presented_, 0);

    watcher_->setAlertEnabled(true);
    // The state is already Restricted, and setting it again would be no change. Passing through
    // Accessible makes the second Restricted count, and of the two reports queued here only that
    // one presents the alert.
    watcher_->simulateState(NetworkAccessState::Accessible);
    watcher_->simulateState(NetworkAccessState::Restricted);
    core::RunLoop::main().drain();

    EXPECT_EQ(presented_, 1);
    EXPECT_EQ(watcher_->alertsPresented(), 1);
}

}  // namespace vyx::net::network_access_watcher_test_cpp
