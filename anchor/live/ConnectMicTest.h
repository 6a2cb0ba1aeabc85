#pragma once
// A fixture for the anchor screen's connect-mic and PK on the real road: the anchor screen
// live and logged in to the room-service stand-in, a peer anchor (20002, room 900300) whose
// events a test sends as the room server would, and the frames the anchor sends read back
// from the room stand-in.
//
//   class LinkTest : public vyx::testing::ConnectMicTest {};
//   TEST_F(LinkTest, ...) { ASSERT_NO_FATAL_FAILURE(connect()); deliver(devserver::RoomFrames::pk(peer(7))); }
//
// Threading: main thread only; the stand-ins answer on their own threads.

#include <string>
#include <utility>
#include <vector>

#include "anchor/live/AnchorScreenTest.h"
#include "devserver/RoomFrames.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "liveroom/socket/LiveRoomFrames.h"
#include "platform/ui/AlertController.h"

namespace vyx::testing {

class ConnectMicTest : public AnchorScreenTest {
protected:
    static constexpr const char* kPeerUserId = DemoAnchorShow::kPeerUserId;
    static constexpr const char* kPeerRoom = DemoAnchorShow::kPeerRoom;
    static constexpr const char* kPeerNickname = DemoAnchorShow::kPeerNickname;
    static constexpr const char* kPeerPlay = DemoAnchorShow::kPeerPlay;

    static core::Json peer(int type, core::Json extra = core::Json::object()) {
        return DemoAnchorShow::peerEvent(type, std::move(extra));
    }

    // Ends the show on screen, if any, and lets its tips and sheets go.
    void leaveShow() {
        if (!live) return;
        live->quitCurrentLiveRoomWithDismissVC(false);
        navigation->popToRootViewControllerAnimated(false);
        core::RunLoop::main().advance(5);
        PopupHelper::sharedInstance()->resetForTesting();
        live.reset();
    }

    // A fresh show, logged in to the room service.
    void goLiveLoggedIn() {
        leaveShow();
        ASSERT_NO_FATAL_FAILURE(goLive());
        ASSERT_NO_FATAL_FAILURE(waitForLogin());
        markSent();
    }

    // Sends `frame` to the anchor's room and waits until the screen has handled it: a tip
    // behind it has reached the chat list.
    void deliver(const core::Json& frame) {
        const std::string marker = "sync-" + std::to_string(++deliveries_);
        host.sendToRoom(kAnchorRoom, frame);
        host.sendToRoom(kAnchorRoom, devserver::RoomFrames::tip(marker));
        ASSERT_TRUE(waitFor([&] {
            for (const auto& line : live->chatMessageView()->messages()) {
                if (line->sendmsg == marker) return true;
            }
            return false;
        }));
        core::RunLoop::main().drain();
    }

    // From idle to connected: the peer's "p" 1, the push address, the player, the mix and
    // the "okliu" that follows it.
    void connect() {
        ASSERT_NO_FATAL_FAILURE(deliver(devserver::RoomFrames::pk(peer(1))));
        ASSERT_TRUE(waitFor([&] { return contains(sentSinceMark(), "okliu"); }));
        core::RunLoop::main().advance(0.6);
    }

    // From connected to a PK of `seconds`.
    void startPK(const std::string& seconds = "300") {
        ASSERT_NO_FATAL_FAILURE(deliver(devserver::RoomFrames::pk(peer(5, {{"time", seconds}}))));
        core::RunLoop::main().advance(0.3);
    }

    void markSent() {
        waitForAllSent();
        mark_ = sentFrames().size();
    }

    // What the anchor sent since the last mark, once everything sent so far has arrived.
    std::vector<core::Json> sentSinceMark() {
        waitForAllSent();
        std::vector<core::Json> frames;
        const auto all = sentFrames();
        for (std::size_t i = mark_; i < all.size(); ++i) {
            if (core::json::textOrEmpty(all[i], "type") != "ping") frames.push_back(all[i]);
        }
        return frames;
    }

    static bool contains(const std::vector<core::Json>& frames, const std::string& type) {
        for (const auto& frame : frames) {
            if (core::json::textOrEmpty(frame, "type") == type) return true;
        }
        return false;
    }

    // A frame as the anchor sends it: the type, its fields, the room and the token.
    static core::Json anchorFrame(const std::string& type, core::Json fields = core::Json::object()) {
        core::Json frame = {{"type", type}, {"roomnumber", kAnchorRoom}, {"token", kAnchorToken}};
        frame.update(fields);
        return frame;
    }

    std::shared_ptr<ui::AlertController> shownAlert() const {
        return std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    }

    // The last system or chat line of the anchor's chat list.
    std::string lastChatLine() const {
        const auto& lines = live->chatMessageView()->messages();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if ((*line)->sendmsg.rfind("sync-", 0) != 0) return (*line)->sendmsg;
        }
        return "";
    }

private:
    // Frames leave in order: once a ping sent now has arrived, so has everything before it.
    void waitForAllSent() {
        const auto total = pingsArrived() + 1;
        live->wsTool()->sendMessage(LiveRoomFrames::ping());
        EXPECT_TRUE(waitFor([&] { return pingsArrived() == total; }));
    }

    std::size_t pingsArrived() const {
        const auto types = sentTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), "ping"));
    }

    std::size_t mark_ = 0;
    int deliveries_ = 0;
};

}  // namespace vyx::testing
