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
#include "devserver/AnchorShows.h"
#include "devserver/RoomServiceServer.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "platform/kits/BeautyManager.h"
#include "platform/ui/Input.h"
#include "testing/LiveRoomTest.h"

namespace vyx::testing {

class AnchorScreenTest : public LiveRoomTest {
protected:
    static constexpr const char* kAnchorToken = "anchor-token-20001";
    static constexpr const char* kAnchorUserId = "20001";
    static constexpr const char* kAnchorRoom = "900200";

    void SetUp() override {
        LiveRoomTest::SetUp();
        VyxHttpClient::saveUserLoginToken(kAnchorToken);
        UserInfo::insertLoginInfo({{"userid", kAnchorUserId}, {"nickname", "主播小夏"}, {"usernumber", kAnchorRoom},
                                   {"isachor", "1"}},
                                  1);
        host.addUser(kAnchorToken, {{"userid", kAnchorUserId}, {"nickname", "主播小夏"}, {"usernumber", kAnchorRoom}});
        devserver::AnchorShows::install(*server_, VYX_DEVSERVER_FIXTURES);
        roomService = std::make_unique<devserver::RoomServiceServer>();
        ASSERT_TRUE(roomService->start());
        auto settings = store::Settings::current();
        settings.roomServiceBaseURL = roomService->baseURL();
        store::Settings::setCurrent(settings);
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

    // Once the last show is back (the fixture's is the anchor's own), a new title typed, the
    // room type tapped when asked, then start: the show runs once its join frame is out.
    void goLive(bool passwordRoom = false) {
        const auto joinsBefore = joinsSent();
        openScreen();
        const auto& form = live->readyBeginView();
        ASSERT_TRUE(waitFor([&] { return !form->liveRoomNameTF()->text().empty(); }));
        form->liveRoomNameTF()->setText("");
        ASSERT_TRUE(ui::input::typeText(form->liveRoomNameTF(), "今晚聊聊天"));
        if (passwordRoom) ui::input::tap(form->typeBtn());
        ui::input::tap(form->startShowBtn());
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
