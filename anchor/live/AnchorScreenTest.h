#pragma once
// A fixture for the anchor screen on its real road: the app server with the demo anchors'
// start of a show, the room socket and the room-service stand-in on loopback, and the demo
// anchor (20001, room 900200) logged in. The beauty kit and the popup presenter start fresh.
//
//   class ShowTest : public vyx::testing::AnchorScreenTest {};
//   TEST_F(ShowTest, ...) { ASSERT_NO_FATAL_FAILURE(goLive()); ... live->liveRoom() ... }
//
// Threading: main thread only; the stand-ins answer on their own threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "anchor/live/AnchorTerVC.h"
#include "devserver/RoomServiceServer.h"
#include "foundation/popups/PopupHelper.h"
#include "platform/kits/BeautyManager.h"
#include "testing/DemoAnchorShow.h"
#include "testing/LiveRoomTest.h"

namespace vyx::testing {

class AnchorScreenTest : public LiveRoomTest {
protected:
    static constexpr const char* kAnchorToken = DemoAnchorShow::kToken;
    static constexpr const char* kAnchorUserId = DemoAnchorShow::kUserId;
    static constexpr const char* kAnchorRoom = DemoAnchorShow::kRoom;

    void SetUp() override {
        LiveRoomTest::SetUp();
        roomService = std::make_unique<devserver::RoomServiceServer>();
        ASSERT_TRUE(roomService->start());
        DemoAnchorShow::arrange(host, *server_, *roomService);
        kits::BeautyManager::shareManager().resetForTesting();
        PopupHelper::sharedInstance()->resetForTesting();
    }

    void TearDown() override {
        if (live) live->quitCurrentLiveRoomWithDismissVC(false);
        live.reset();
        PopupHelper::sharedInstance()->resetForTesting();
        LiveRoomTest::TearDown();
        roomService.reset();
    }

    void openScreen() {
        live = AnchorTerVC::create();
        push(live);
    }

    // The screen, once the form takes touches: the last show's loading indicator holds them
    // until its reply is in.
    void openForm() {
        const auto asked = requestsFor("App.Seeding.Laststartshow").size();
        openScreen();
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Laststartshow").size() == asked + 1; }));
        ASSERT_TRUE(waitForEveryReply());
        core::RunLoop::main().advance(1);
    }

    // The show runs once its join frame is out.
    void goLive(bool passwordRoom = false) {
        const auto joinsBefore = joinsSent();
        openScreen();
        ASSERT_TRUE(DemoAnchorShow::start(*live, passwordRoom, kTimeout));
        ASSERT_TRUE(waitFor([&] { return joinsSent() == joinsBefore + 1; }));
    }

    std::size_t joinsSent() const {
        const auto types = sentTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), "j"));
    }

    void waitForLogin() {
        ASSERT_TRUE(waitFor([&] { return live->isLoginTencentCloudSuccess(); }));
    }

    std::size_t roomServiceRequests(const std::string& command) const {
        return roomService->requestsFor(command).size();
    }

    std::unique_ptr<devserver::RoomServiceServer> roomService;
    std::shared_ptr<AnchorTerVC> live;
};

}  // namespace vyx::testing
