// Leaving the anchor screen: from the form, by the close card's leave and end buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anchor/live/AnchorScreenTest.h"
#include "anchor/live/AnchorTerLiveFinishVC.h"

namespace vyx::anchor_ter_vc_leaving_test_cpp {

class AnchorTerVCLeavingTest : public testing::AnchorScreenTest {
protected:
    // Lets the answers still on their way arrive.
    static void settle() { core::RunLoop::main().runUntil([] { return false; }, 0.3); }
};

TEST_F(AnchorTerVCLeavingTest, LeavingFromTheFormSendsNoLeaveFrameAndReturnsToTheRoot) {
    openScreen();
    ui::input::tap(live->readyBeginView()->cancelBtn());
    core::RunLoop::main().advance(1);
    EXPECT_EQ(live->state(), AnchorTerVC::State::Left);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(live->liveRoom()->livePusher()) << "the pusher is dropped";
    settle();
    EXPECT_TRUE(host.socket().frames().empty());
}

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
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1], live);
    auto finish = std::dynamic_pointer_cast<AnchorTerLiveFinishVC>(stack[2]);
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->anchorInfoModel(), live->anchorInfoModel());
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Endshow").size() == 1; }));
    EXPECT_EQ(requestsFor("App.Seeding.Endshow")[0].parameter("showid"), std::string(kAnchorRoom) + "001");

    live->anchorFinishLive();
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "a left screen ends nothing again";
    EXPECT_EQ(roomServiceRequests("logout"), 1u);
}

TEST_F(AnchorTerVCLeavingTest, EndingTheShowAfterAFailedLoginSendsNoRoomServiceLogout) {
    roomService->setSignRecord({{"sdkAppID", "1"}, {"accType", "2"}, {"userid", "3"}, {"userSig", "other"}});
    ASSERT_NO_FATAL_FAILURE(goLive());
    ASSERT_TRUE(waitFor([&] { return roomServiceRequests("login") == 1; }));
    settle();
    EXPECT_FALSE(live->isLoginTencentCloudSuccess());
    live->closeView()->closeButtonClicked(LiveRoomCloseView::kFinishLiveButton);
    core::RunLoop::main().advance(1);
    settle();
    EXPECT_EQ(roomServiceRequests("logout"), 0u);
    EXPECT_TRUE(std::dynamic_pointer_cast<AnchorTerLiveFinishVC>(navigation->topViewController()));
}

}  // namespace vyx::anchor_ter_vc_leaving_test_cpp
