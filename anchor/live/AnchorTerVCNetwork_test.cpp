// The anchor screen's network-loss budget and its pauses for the background and for calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "anchor/live/AnchorScreenTest.h"
#include "anchor/live/AnchorTerLiveFinishVC.h"
#include "foundation/app/AppDelegate.h"
#include "platform/ui/Application.h"

namespace vyx::anchor_ter_vc_network_test_cpp {

// Posts the reachability, background and call events an anchor screen listens to and reads the
// effect from the pusher, the countdown and the stack. The manual clock drives the countdown, so
// the tests can stop on an exact tick. A loss pauses the push and starts a timer on a budget of 30
// that is not refilled during the show. Background and calls pause the push and the effects but,
// in these tests, are checked apart from that budget.
class AnchorTerVCNetworkTest : public testing::AnchorScreenTest {
protected:
    static void networkReachable(bool reachable) {
        core::NotificationCenter::defaultCenter().post(networkContentErrorNTSName, nullptr, {{"status", reachable}});
    }
    // Seconds of the manual clock, one tick at a time.
    static void ticks(int seconds) {
        for (int i = 0; i < seconds; ++i) core::RunLoop::main().advance(1);
    }
    bool showEnded() const {
        return std::dynamic_pointer_cast<AnchorTerLiveFinishVC>(navigation->topViewController()) != nullptr;
    }
    // Gives 0 when there is no pusher, so it can also be asked before a show or after one. A
    // result of 0 therefore does not prove that a pusher exists.
    int pusherCalls(const std::string& call) const {
        const auto& pusher = live->liveRoom()->livePusher();
        return pusher ? static_cast<int>(std::count(pusher->calls().begin(), pusher->calls().end(), call)) : 0;
    }
};

// The budget starts at 30. The first loss takes 10 ticks and leaves 20, the second takes 20 and
// leaves 0, and one more tick ends the show. That makes 31 ticks of loss in total, with the
// connected time in between not counted.
TEST_F(AnchorTerVCNetworkTest, TheBudgetCountsEveryLossOfTheShowAndEndsItOnThe21stTickOfTheSecond) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    ASSERT_NO_FATAL_FAILURE(waitForLogin());
    networkReachable(false);
    EXPECT_TRUE(live->liveRoom()->livePusher()->isPaused());
    ticks(10);
    EXPECT_EQ(live->networkErrorMaxCountDown(), 20);
    // The return of the network resumes the push and stops the timer but leaves the count where it
    // was.
    networkReachable(true);
    EXPECT_FALSE(live->liveRoom()->livePusher()->isPaused());
    EXPECT_FALSE(live->networkErrorTimer());
    ticks(5);
    EXPECT_EQ(live->networkErrorMaxCountDown(), 20) << "no loss, no tick";

    networkReachable(false);
    ticks(20);
    EXPECT_EQ(live->networkErrorMaxCountDown(), 0);
    // Reaching 0 does not yet end the show. The tick that finds the budget used up does.
    EXPECT_FALSE(showEnded());
    ticks(1);
    EXPECT_FALSE(live->networkErrorTimer());
    ASSERT_TRUE(waitFor([&] { return roomServiceRequests("logout") == 1 && sentFrameKinds().size() == 3; }));
    ticks(1);
    EXPECT_TRUE(showEnded());
    EXPECT_EQ(navigation->viewControllers()[1], live);
    EXPECT_EQ(sentFrameKinds(), (std::vector<std::string>{"j", "endshow", "close"}));
}

TEST_F(AnchorTerVCNetworkTest, OnlyALossWhilePushingStartsATimerAndOnlyItsReturnStopsIt) {
    openScreen();
    networkReachable(false);
    EXPECT_FALSE(live->networkErrorTimer()) << "nothing is pushed before the show";

    // The unstarted screen is left and released first, so that goLive() works with a new one and
    // its pusher's record starts empty.
    ASSERT_NO_FATAL_FAILURE(live->quitCurrentLiveRoomWithDismissVC(false));
    live.reset();
    ASSERT_NO_FATAL_FAILURE(goLive());
    networkReachable(true);
    EXPECT_EQ(pusherCalls("resumePush"), 0) << "no loss, nothing to resume";
    networkReachable(false);
    const auto timer = live->networkErrorTimer();
    ASSERT_TRUE(timer);
    networkReachable(false);
    // A repeated loss report must keep the same timer. Comparing the pointers shows that it was
    // neither replaced nor joined by another.
    EXPECT_EQ(live->networkErrorTimer(), timer);
    EXPECT_EQ(pusherCalls("pausePush"), 1);
    ticks(3);
    // Three ticks take 30 to 27. With a second timer running, the count would fall twice as fast,
    // to 24.
    EXPECT_EQ(live->networkErrorMaxCountDown(), 27) << "one timer ticks";
}

TEST_F(AnchorTerVCNetworkTest, LeavingDuringALossStopsTheBudget) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    ASSERT_NO_FATAL_FAILURE(waitForLogin());
    networkReachable(false);
    live->quitCurrentLiveRoomWithDismissVC(true);
    EXPECT_FALSE(live->networkErrorTimer());
    // 60 ticks are nearly twice what the full budget needs to end a show, so a timer that survived
    // the leave would have shown itself by now.
    ticks(60);
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(roomServiceRequests("logout"), 0u);
}

TEST_F(AnchorTerVCNetworkTest, TheBackgroundAndCallsPauseThePushAndTheEffectsUntilTheyEnd) {
    openScreen();
    core::NotificationCenter::defaultCenter().post(ui::kApplicationDidEnterBackgroundNotification);
    core::RunLoop::main().drain();
    // This holds whether or not a pusher exists yet, since pusherCalls() gives 0 for both.
    EXPECT_EQ(pusherCalls("pausePush"), 0) << "nothing before the show";
    EXPECT_TRUE(live->giftEffectView());

    ASSERT_NO_FATAL_FAILURE(live->quitCurrentLiveRoomWithDismissVC(false));
    live.reset();
    ASSERT_NO_FATAL_FAILURE(goLive());
    struct Case {
        const char* name;
        std::function<void(AnchorTerVC&)> event;
        bool paused;
    };
    // The order matters: each event undoes the one before it, so every step is a real change
    // between paused and running. Both call events use the id "c1", so the second one ends the
    // call that the first one began.
    const std::vector<Case> cases = {
        {"background",
         [](AnchorTerVC&) {
             core::NotificationCenter::defaultCenter().post(ui::kApplicationDidEnterBackgroundNotification);
         },
         true},
        {"foreground",
         [](AnchorTerVC&) {
             core::NotificationCenter::defaultCenter().post(ui::kApplicationWillEnterForegroundNotification);
         },
         false},
        {"call", [](AnchorTerVC& s) { s.callCenter()->simulateCallState("c1", kits::CallState::Incoming); }, true},
        {"call ended", [](AnchorTerVC& s) { s.callCenter()->simulateCallState("c1", kits::CallState::Disconnected); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.event(*live);
        ASSERT_TRUE(waitFor([&] { return live->liveRoom()->livePusher()->isPaused() == c.paused; }));
        // While paused there is no effect view and the phone may sleep. While running there is one
        // and the idle timer is disabled.
        EXPECT_EQ(live->giftEffectView() == nullptr, c.paused);
        EXPECT_EQ(ui::Application::sharedApplication().isIdleTimerDisabled(), !c.paused);
    }
    // One pause each for the background and the call, and one resume for the end of each.
    EXPECT_EQ(pusherCalls("pausePush"), 2);
    EXPECT_EQ(pusherCalls("resumePush"), 2);
}

// The ended screen is still in the stack and can still receive these events. Foreground and the
// end of a call are the ones that would normally resume things, so they must find nothing to wake
// here.
TEST_F(AnchorTerVCNetworkTest, AfterTheShowTheBackgroundAndCallsWakeNothingUnderTheShowEndedPage) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    live->closeView()->closeButtonClicked(LiveRoomCloseView::kFinishLiveButton);
    core::RunLoop::main().advance(1);
    ASSERT_TRUE(showEnded());
    auto& app = ui::Application::sharedApplication();
    auto& center = core::NotificationCenter::defaultCenter();
    const std::vector<std::pair<const char*, std::function<void()>>> events = {
        {"background", [&] { center.post(ui::kApplicationDidEnterBackgroundNotification); }},
        {"foreground", [&] { center.post(ui::kApplicationWillEnterForegroundNotification); }},
        {"call", [&] { live->callCenter()->simulateCallState("c1", kits::CallState::Incoming); }},
        {"call ended", [&] { live->callCenter()->simulateCallState("c1", kits::CallState::Disconnected); }},
    };
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        event();
        core::RunLoop::main().advance(1);
        EXPECT_FALSE(live->giftEffectView());
        EXPECT_FALSE(app.isIdleTimerDisabled()) << "the phone may sleep";
        EXPECT_FALSE(live->liveRoom()->livePusher()) << "no pusher comes back";
    }
}

}  // namespace vyx::anchor_ter_vc_network_test_cpp
