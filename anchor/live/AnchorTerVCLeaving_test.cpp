// Leaving the anchor screen: from the form, by the close card's leave and end buttons, by the
// server's end of the show, and what goes with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anchor/live/AnchorTerLiveFinishVC.h"
#include "anchor/live/ConnectMicTest.h"
#include "devserver/AnchorShows.h"
#include "devserver/RoomFrames.h"
#include "platform/ui/Application.h"
#include "testing/ReplyGate.h"

namespace vyx::anchor_ter_vc_leaving_test_cpp {

// Takes the anchor out of the screen in different ways and compares what each one leaves behind:
// frames on the socket, requests to the app server and the room service, the navigation stack and
// any open sheets. The tests follow one pattern: bring the screen to a state, leave it, wait for
// the traffic that must come, then call settle() before checking that nothing more came. settle()
// has a condition that is never true, so it runs the loop for its full 0.3. Tests with several
// cases go live anew in each one and compare against counts taken beforehand or the state left by
// the last case.
class AnchorTerVCLeavingTest : public testing::ConnectMicTest {
protected:
    // Lets the answers still on their way arrive.
    static void settle() { core::RunLoop::main().runUntil([] { return false; }, 0.3); }
};

TEST_F(AnchorTerVCLeavingTest, LeavingFromTheFormSendsNoLeaveFrameAndReturnsToTheRoot) {
    ASSERT_NO_FATAL_FAILURE(openForm());
    ASSERT_EQ(ui::input::tap(live->readyBeginView()->cancelBtn()), live->readyBeginView()->cancelBtn());
    core::RunLoop::main().advance(1);
    EXPECT_EQ(live->state(), AnchorTerVC::State::Left);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(live->liveRoom()->livePusher()) << "the pusher is dropped";
    // That no frame was sent can only be checked after a late one has had time to show up.
    settle();
    EXPECT_TRUE(host.socket().frames().empty());
}

// The answer to Startshow is held at a gate, so the anchor leaves while the show is still being
// opened. Once the gate opens, the server has a show that nobody hosts, and the test expects it to
// be ended by a request without a push or a socket frame.
TEST_F(AnchorTerVCLeavingTest, AShowTheServerOpensAfterTheAnchorLeftIsEndedWithNothingPushed) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"the form's close",
         [&] { live->perviewWithDismissVC(*live->readyBeginView(), *live->readyBeginView()->cancelBtn()); }},
        {"the screen released",
         [&] {
             navigation->popToRootViewControllerAnimated(false);
             std::weak_ptr<AnchorTerVC> released = live;
             live.reset();
             core::RunLoop::main().advance(1);
             ASSERT_TRUE(released.expired());
         }},
    };
    testing::ReplyGate gate;
    // The handler blocks and then gives the ordinary fixture answer, so the reply is late but
    // otherwise unchanged. It captures the gate by reference, which is why the gate is declared
    // before it and outlives the loop.
    server_->setHandler("App.Seeding.Startshow", [&gate](const devserver::RecordedRequest& request) {
        gate.wait();
        return devserver::AnchorShows::startshow(request, VYX_DEVSERVER_FIXTURES);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the gate open. It must be closed again before the screen asks for
        // its show, or the answer would arrive before the anchor leaves.
        gate.close();
        const auto ended = requestsFor("App.Seeding.Endshow").size();
        const auto started = requestsFor("App.Seeding.Startshow").size();
        openScreen();
        ASSERT_TRUE(testing::DemoAnchorShow::start(*live, false, kTimeout));
        // The request must have reached the server before leaving, otherwise the case would test a
        // show that was never asked for.
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Startshow").size() == started + 1; }));
        // Taken before leaving, because the screen drops its pusher and in the second case is
        // itself destroyed. Its recorded calls are read at the end.
        const auto pusher = live->liveRoom()->livePusher();
        // The second case asserts inside its lambda. A fatal failure there only returns from the
        // lambda, so it has to be passed on here to stop the test.
        ASSERT_NO_FATAL_FAILURE(c.leave());
        gate.open();
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Endshow").size() == ended + 1; }));
        EXPECT_EQ(requestsFor("App.Seeding.Endshow").back().parameter("showid"), std::string(kAnchorRoom) + "001");
        ASSERT_TRUE(waitForEveryReply());
        core::RunLoop::main().advance(1);
        const auto calls = pusher->calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "startPush"), 0) << "nothing pushed";
        EXPECT_TRUE(host.socket().frames().empty());
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        // The released case has already emptied `live`, so only the form's close leaves a screen
        // whose state can be read.
        if (live) {
            EXPECT_EQ(live->state(), AnchorTerVC::State::Left);
        }
        live.reset();
    }
}

// Leaving sends the join, the show's end and the close, in that order, and goes straight back to
// the root. Unlike the end button, it asks for no room service logout and opens no show-ended
// page.
TEST_F(AnchorTerVCLeavingTest, TheCloseCardsLeaveEndsTheRoomForGoodWithoutTheRoomServiceLogout) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    ASSERT_NO_FATAL_FAILURE(waitForLogin());
    live->closeView()->closeButtonClicked(LiveRoomCloseView::kLeaveButton);
    ASSERT_TRUE(waitFor([&] { return sentFrameKinds().size() == 3; }));
    EXPECT_EQ(sentFrameKinds(), (std::vector<std::string>{"j", "endshow", "close"}));
    core::RunLoop::main().advance(100);  // past every reconnect delay
    settle();
    EXPECT_EQ(sentFrameKinds().size(), 3u) << "no reconnect";
    EXPECT_EQ(roomServiceRequests("logout"), 0u);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(live->liveRoom()->livePusher());
}

TEST_F(AnchorTerVCLeavingTest, EndingTheShowLogsOutOnceAndOpensTheShowEndedPageAboveTheScreen) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    ASSERT_NO_FATAL_FAILURE(waitForLogin());
    live->closeView()->closeButtonClicked(LiveRoomCloseView::kFinishLiveButton);
    ASSERT_TRUE(waitFor([&] { return roomServiceRequests("logout") == 1 && sentFrameKinds().size() == 3; }));
    EXPECT_EQ(sentFrameKinds(), (std::vector<std::string>{"j", "endshow", "close"}));
    core::RunLoop::main().advance(1);
    const auto stack = navigation->viewControllers();
    // Three entries are the root, the anchor screen and the show-ended page, so the screen stays
    // in the stack beneath its page.
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1], live);
    auto finish = std::dynamic_pointer_cast<AnchorTerLiveFinishVC>(stack[2]);
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->anchorInfoModel(), live->anchorInfoModel());
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Endshow").size() == 1; }));
    EXPECT_EQ(requestsFor("App.Seeding.Endshow")[0].parameter("showid"), std::string(kAnchorRoom) + "001");

    // The screen is still alive under the page and can be told to finish again. The stack must
    // stay at three and the logouts at one.
    live->anchorFinishLive();
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "a left screen ends nothing again";
    EXPECT_EQ(roomServiceRequests("logout"), 1u);
}

TEST_F(AnchorTerVCLeavingTest, EndingTheShowAfterAFailedLoginSendsNoRoomServiceLogout) {
    // The sign record is changed before going live, so the login that follows is refused.
    roomService->setSignRecord({{"sdkAppID", "1"}, {"accType", "2"}, {"userid", "3"}, {"userSig", "other"}});
    ASSERT_NO_FATAL_FAILURE(goLive());
    // Waits for the login request to arrive instead of for a successful login, which this test
    // must not get.
    ASSERT_TRUE(waitFor([&] { return roomServiceRequests("login") == 1; }));
    settle();
    EXPECT_FALSE(live->isLoginTencentCloudSuccess());
    live->closeView()->closeButtonClicked(LiveRoomCloseView::kFinishLiveButton);
    core::RunLoop::main().advance(1);
    settle();
    EXPECT_EQ(roomServiceRequests("logout"), 0u);
    EXPECT_TRUE(std::dynamic_pointer_cast<AnchorTerLiveFinishVC>(navigation->topViewController()));
}

TEST_F(AnchorTerVCLeavingTest, TheServersEndOfTheShowTakesDownEverySheetTheScreenShowed) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"the invitation", [&] { deliver(devserver::RoomFrames::pk(peer(10))); }},
        {"the PK length picker",
         [&] {
             connect();
             ui::input::tap(live->connectMicActionView()->contentPKBtn());
         }},
        {"the beauty panel", [&] { live->setBeauty(); }},
        {"the sticker strip", [&] { live->addSticker(); }},
        {"the prompt to end the link",
         [&] {
             connect();
             ui::input::tap(live->connectMicActionView()->disconnectMicBtn());
         }},
    };
    const auto& app = ui::Application::sharedApplication();
    // Counts what lies over the app: one for a controller presented on the navigation, plus one
    // for each visible window other than the main one. Each comparison adds 0 or 1. The same count
    // serves for sheets shown either way.
    const auto overTheApp = [&] {
        std::size_t shown = navigation->presentedViewController() ? 1 : 0;
        for (const auto& window : app.windows()) shown += window != mainWindow() && !window->isHidden();
        return shown;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
        ASSERT_NO_FATAL_FAILURE(c.open());
        core::RunLoop::main().advance(1);
        // Exactly one proves that the sheet is really open. Without this, the later zero would
        // also pass for a sheet that never appeared.
        ASSERT_EQ(overTheApp(), 1u);

        host.sendToRoom(kAnchorRoom, devserver::RoomFrames::roomOut());
        ASSERT_TRUE(waitFor([&] { return live->state() == AnchorTerVC::State::Left; }));
        core::RunLoop::main().advance(1);
        // The server's end leads back to the root, with no show-ended page on top.
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_EQ(overTheApp(), 0u);
        EXPECT_FALSE(live->pkInviteView()->downTimer()) << "no invitation counts on to refuse";
    }
}

TEST_F(AnchorTerVCLeavingTest, AMenuEntryChosenAsTheShowEndsOpensNothingOnceTheMenuHasGone) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    live->showMenuView();
    core::RunLoop::main().advance(1);
    // This starts the menu's dismissal and leaves the panel waiting for it to finish. The clock is
    // not advanced before the server ends the show, so the pending choice meets a screen that has
    // already been left.
    live->setBeauty();
    host.sendToRoom(kAnchorRoom, devserver::RoomFrames::roomOut());
    ASSERT_TRUE(waitFor([&] { return live->state() == AnchorTerVC::State::Left; }));
    core::RunLoop::main().advance(1);
    EXPECT_FALSE(PopupHelper::sharedInstance()->window()) << "no beauty panel over what follows the show";
}

}  // namespace vyx::anchor_ter_vc_leaving_test_cpp
