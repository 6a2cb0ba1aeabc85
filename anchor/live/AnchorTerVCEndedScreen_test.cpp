// What is left of a show once it is over: the ended show's screen stays asleep beneath the
// next one, whatever brings it back into view, and a screen that goes while its show is
// live ends the show on its way out.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anchor/live/AnchorScreenTest.h"
#include "anchor/live/AnchorTerLiveFinishVC.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/kits/BeautyManager.h"
#include "platform/ui/Application.h"
#include "testing/ReplyGate.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::anchor_ter_vc_ended_screen_test_cpp {

// Drives whole shows through one navigation stack and looks at what an ended or released screen
// still does. The helpers build on each other: endFirstShow() must run first, because it sets
// `ended` and `finish`, and goLiveAgain() taps a button on `finish` and then points `live` at the
// second screen. From there `ended` and `live` are two separate screens in the same stack. The end
// of a show is observed twice, as a request to the app server and as an "endshow" frame.
constexpr const char* kEndshow = "App.Seeding.Endshow";
// An anchor on air at the app server (devserver/fixtures/rooms/anchors.json).
constexpr const char* kOnAirAnchor = "10086";

class AnchorTerVCEndedScreenTest : public testing::AnchorScreenTest {
protected:
    // The extra reference to the first screen goes before the base fixture tears down, so this
    // class does not keep that screen alive through the base's own cleanup.
    void TearDown() override {
        ended.reset();
        AnchorScreenTest::TearDown();
    }

    // Show 1 ended from the close card, its show-ended page on top, as `ended`.
    void endFirstShow() {
        ASSERT_NO_FATAL_FAILURE(goLive());
        ASSERT_NO_FATAL_FAILURE(waitForLogin());
        // `live` is reassigned by goLiveAgain(), so this copy is what keeps the first screen
        // reachable for later checks.
        ended = live;
        ended->closeView()->closeButtonClicked(LiveRoomCloseView::kFinishLiveButton);
        core::RunLoop::main().advance(1);
        finish = std::dynamic_pointer_cast<AnchorTerLiveFinishVC>(navigation->topViewController());
        ASSERT_TRUE(finish);
        // Waiting for the request here settles show 1's count at one before a second show starts.
        // A later count of two can then only mean that something was ended again.
        ASSERT_TRUE(waitFor([&] { return requestsFor(kEndshow).size() == 1; }));
    }

    // Then show 2 live from the page's button, as `live`.
    void goLiveAgain() {
        // Counted before the tap, so that the wait at the end asks for exactly one further join,
        // the one of show 2.
        const auto joins = joinsSent();
        ASSERT_EQ(ui::input::tap(finish->againOpenLiveBtn()), finish->againOpenLiveBtn());
        core::RunLoop::main().advance(1);
        live = std::dynamic_pointer_cast<AnchorTerVC>(navigation->topViewController());
        ASSERT_TRUE(live);
        // If the page reused the old screen, `ended` and `live` would be the same object and the
        // checks that tell them apart would mean nothing.
        ASSERT_NE(live, ended);
        ASSERT_TRUE(testing::DemoAnchorShow::start(*live, false, kTimeout));
        ASSERT_TRUE(waitFor([&] { return joinsSent() == joins + 1; }));
    }

    std::size_t endshowFrames() const {
        const auto types = sentTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), "endshow"));
    }

    // The ended screen as it lay beneath its page: nothing of a room awake on it.
    void expectAsleep(AnchorTerVC& screen) {
        EXPECT_NE(screen.appearanceState(), ui::AppearanceState::Appeared);
        EXPECT_FALSE(screen.giftEffectView()) << "no effect player";
        EXPECT_EQ(screen.renderer()->state(), kits::BarrageRenderer::State::Stopped) << "no barrage frames ticking";
        EXPECT_EQ(screen.state(), AnchorTerVC::State::Left);
    }

    std::shared_ptr<AnchorTerVC> ended;
    std::shared_ptr<AnchorTerLiveFinishVC> finish;
};

// The page of an on-air anchor is pushed over the running show and asked to enter that anchor's
// room. The expected outcome is that the page itself is gone from the stack and show 2 is on top
// again, with show 1's screen still lying in its old place.
TEST_F(AnchorTerVCEndedScreenTest, RoomEntryDuringASecondShowReturnsToItAndPassesOverTheEndedScreen) {
    ASSERT_NO_FATAL_FAILURE(endFirstShow());
    ASSERT_NO_FATAL_FAILURE(goLiveAgain());
    const auto root = navigation->viewControllers().front();
    const auto page = SeeUserVC::create();
    page->setUId(kOnAirAnchor);
    push(page);

    page->pushUserLiveRoom();
    // Entry is asynchronous. The stack is compared only once the join manager reports that it is
    // no longer pushing, plus one tick for the transition.
    ASSERT_TRUE(waitFor([] { return !JoinLiveRoomManager::sharedJionLiveRoom().isPushing(); }));
    core::RunLoop::main().advance(1);

    const std::vector<ui::ViewControllerPtr> stack = {root, ended, finish, live};
    EXPECT_EQ(navigation->viewControllers(), stack) << "back on the running show; nothing opens over it";
    expectAsleep(*ended);
    EXPECT_EQ(live->state(), AnchorTerVC::State::Live);
    ASSERT_TRUE(live->liveRoom()->livePusher());
    EXPECT_TRUE(live->liveRoom()->livePusher()->isPublishing());
    EXPECT_TRUE(kits::BeautyManager::shareManager().filterLoaded()) << "show 2 films through its props";
    // Both counts of one belong to show 1. A second frame or request would mean that the return
    // had ended show 2 or ended show 1 twice.
    EXPECT_EQ(endshowFrames(), 1u);
    EXPECT_EQ(requestsFor(kEndshow).size(), 1u);
}

TEST_F(AnchorTerVCEndedScreenTest, AnEndedScreenShownAgainWakesNothing) {
    ASSERT_NO_FATAL_FAILURE(endFirstShow());
    // The kit is shared and has already recorded calls from show 1, so the test compares the count
    // before and after the pop instead of expecting an empty list.
    const auto loadsBefore = kits::BeautyManager::shareManager().calls().size();
    navigation->popViewControllerAnimated(false);
    core::RunLoop::main().advance(1);

    ASSERT_EQ(navigation->topViewController(), ended);
    EXPECT_FALSE(ended->giftEffectView()) << "no effect player";
    EXPECT_FALSE(ui::Application::sharedApplication().isIdleTimerDisabled()) << "the phone may sleep";
    EXPECT_FALSE(kits::BeautyManager::shareManager().filterLoaded());
    EXPECT_EQ(kits::BeautyManager::shareManager().calls().size(), loadsBefore) << "no beauty props loaded";
}

TEST_F(AnchorTerVCEndedScreenTest, AScreenReleasedWhileLiveEndsItsShowAsItsCloseWould) {
    struct Case {
        const char* name;
        std::function<void()> release;
    };
    const std::vector<Case> cases = {
        {"its stack cut back to the root", [&] { navigation->popToRootViewControllerAnimated(false); }},
        {"the app's root screen rebuilt",
         [&] {
             navigation = ui::NavigationController::create(ui::ViewController::create());
             mainWindow()->setRootViewController(navigation);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run against the same server, so its totals carry over. If the first case
        // raises the requests from 0 to 1, the second starts with `ends` at 1 and waits for 2.
        const auto ends = requestsFor(kEndshow).size();
        const auto frames = endshowFrames();
        const auto logouts = roomServiceRequests("logout");
        ASSERT_NO_FATAL_FAILURE(goLive());
        ASSERT_NO_FATAL_FAILURE(waitForLogin());
        // Held separately so that it can still be asked whether it publishes after the screen has
        // gone.
        const auto pusher = live->liveRoom()->livePusher();
        const std::weak_ptr<AnchorTerVC> released = live;
        // The room service's queue is held until the push component is gone with the screen.
        const auto roomServiceQueue = std::make_shared<testing::ReplyGate>();
        // The gate is captured as a shared pointer because the queued block may still be using it
        // on another thread. While it waits, later work on this queue cannot run, so the logout
        // has to get through after its owner has gone.
        live->liveRoom()->asyncRun([roomServiceQueue] { roomServiceQueue->wait(); });

        c.release();
        // The fixture's own reference must go too, or the screen would survive the release and
        // `released` would not expire.
        live.reset();
        core::RunLoop::main().advance(1);
        roomServiceQueue->open();
        ASSERT_TRUE(released.expired());

        ASSERT_TRUE(waitFor([&] { return requestsFor(kEndshow).size() == ends + 1 && endshowFrames() == frames + 1; }));
        EXPECT_EQ(requestsFor(kEndshow).back().parameter("showid"), std::string(kAnchorRoom) + "001");
        EXPECT_FALSE(pusher->isPublishing());
        EXPECT_TRUE(waitFor([&] { return roomServiceRequests("logout") == logouts + 1; })) << "logged out";
        EXPECT_FALSE(ui::Application::sharedApplication().isIdleTimerDisabled()) << "the phone may sleep";
    }
}

}  // namespace vyx::anchor_ter_vc_ended_screen_test_cpp
