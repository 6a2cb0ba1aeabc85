/*
 * Runs a live-room socket client against a server on loopback and checks both ends: the frames the
 * server received, and the openings and messages the delegate recorded. The fixture saves a login
 * token and the server's address before a test creates its client; the test then runs the main run
 * loop until an expected state shows. Reconnect delays are passed by advancing the run loop's
 * clock instead of waiting. Several tests claim that nothing more arrives, so they let a quiet
 * period run before they compare.
 */
#include "liveroom/socket/LiveRoomWSTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/RoomSocketServer.h"
#include "foundation/config/APPConfig.h"
#include "foundation/network/VyxHttpClient.h"
#include "liveroom/socket/LiveRoomFrames.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"
#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::live_room_ws_tool_test {

using devserver::RoomSocketServer;
using Frame = RoomSocketServer::ReceivedFrame;

constexpr double kTimeout = 10.0;
// Long enough for a stray connection attempt on loopback to show up.
constexpr double kQuietPeriod = 0.3;
constexpr const char* kRoom = "8801";

// Stands for the room screen: joins each time the socket opens, as the room does.
class RecordingRoom : public LiveRoomWSDelegate {
public:
    // Counting comes before the lock, so an opening is recorded even when no client is set or it
    // is already gone.
    void liveRoomWSConnectSuccess() override {
        ++opens;
        if (auto client = this->client.lock()) client->sendMessage(LiveRoomFrames::join(FrameSender::current(kRoom)));
    }
    void liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) override {
        received.push_back(message);
    }

    // Weak, so the room does not keep the client alive: once a test resets its own pointer, this
    // class adds no owner.
    std::weak_ptr<LiveRoomWSTool> client;
    int opens = 0;
    std::vector<std::shared_ptr<LiveRoomWSDataModel>> received;
};

class LiveRoomWSToolTest : public testing::AppTest {
protected:
    // The order matters: the server must be started before its url is saved, and both the token
    // and the address must be stored before a test creates a client.
    void SetUp() override {
        AppTest::SetUp();
        VyxHttpClient::saveUserLoginToken("tk");
        ASSERT_TRUE(server.start());
        useAddress(server.url());
    }

    void TearDown() override {
        if (client) client->closeLiveRoomWS();
        client.reset();
        // Runs what closing left on the main loop while the test environment is still up, before
        // the base class tears it down.
        core::RunLoop::main().drain();
        AppTest::TearDown();
    }

    static void useAddress(const std::string& address) {
        auto config = APPConfig::create();
        config->chat_add = address;
        ASSERT_TRUE(config->saveAPPConfig());
    }

    static bool waitFor(const std::function<bool()>& condition) {
        return core::RunLoop::main().runUntil(condition, kTimeout);
    }

    // Opens a client and waits until the server has its join frame.
    void enterRoom() {
        client = LiveRoomWSTool::init();
        room->client = client;
        client->setDelegate(room);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap
        // enterRoom in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitFor([&] { return textFrames().size() == 1; }));
        ASSERT_EQ(textFrames()[0], (core::Json{{"type", "j"}, {"token", "tk"}, {"roomnumber", kRoom}}));
    }

    // The text frames the server received, parsed, in order.
    std::vector<core::Json> textFrames() const {
        std::vector<core::Json> texts;
        for (const auto& frame : server.frames()) {
            // Close frames are skipped here but still counted by server.frames(), so a join
            // followed by a close is one text frame and two frames.
            if (frame.kind == Frame::Kind::Text) texts.push_back(core::json::parse(frame.data));
        }
        return texts;
    }

    std::vector<std::string> frameTypes() const {
        std::vector<std::string> types;
        // A frame without a type reads as "", which makes the comparison fail visibly; value()
        // throws if the frame is not a dictionary.
        for (const auto& frame : textFrames()) types.push_back(frame.value("type", ""));
        return types;
    }

    // No connection reaches the server again, however long the clock runs.
    void expectNoReconnect() {
        // The condition never holds, so the loop runs for the whole quiet period and handles
        // pending socket events. Only then does the clock jump, so a reconnect scheduled by those
        // events falls due and would show at the server.
        core::RunLoop::main().runUntil([] { return false; }, kQuietPeriod);
        core::RunLoop::main().advance(1000);
        EXPECT_FALSE(server.waitForClients(1, kQuietPeriod));
    }

    // Declared first and so destroyed last, after the client and the room.
    RoomSocketServer server;
    std::shared_ptr<RecordingRoom> room = std::make_shared<RecordingRoom>();
    std::shared_ptr<LiveRoomWSTool> client;
};

TEST_F(LiveRoomWSToolTest, TheRoomJoinsAgainAfterEveryReconnect) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    // The server must list the connection before front() is called, since front() on an empty list
    // is undefined.
    ASSERT_TRUE(server.waitForClients(1, kTimeout));

    server.drop(server.clients().front());
    // No clock advance is needed here: the first reconnect comes by itself, unlike the one after a
    // second drop.
    ASSERT_TRUE(waitFor([&] { return textFrames().size() == 2; }));
    EXPECT_EQ(room->opens, 2);
    EXPECT_EQ(frameTypes(), (std::vector<std::string>{"j", "j"}));
}

TEST_F(LiveRoomWSToolTest, FramesAskedBeforeASocketsJoinFollowIt) {
    // Before the first open.
    client = LiveRoomWSTool::init();
    room->client = client;
    client->setDelegate(room);
    // Both frames are asked for before the join, which the room sends only when the socket opens.
    // The calls run chat, gift, join, yet the server must see j, b, d.
    client->sendMessage(LiveRoomFrames::chat({"tk", kRoom}, "early", false, ""));
    client->sendMessage(LiveRoomFrames::gift({"tk", kRoom}, false, "1", "77", "s1"));
    ASSERT_TRUE(waitFor([&] { return textFrames().size() == 3; }));
    EXPECT_EQ(frameTypes(), (std::vector<std::string>{"j", "b", "d"}));
}

TEST_F(LiveRoomWSToolTest, FramesAskedWhileNoSocketIsOpenAreDropped) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    ASSERT_TRUE(server.waitForClients(1, kTimeout));
    server.drop(server.clients().front());
    // Waits for both ends: the room has seen the second opening and the server has its join, so
    // the next drop hits a socket that has finished joining.
    ASSERT_TRUE(waitFor([&] { return room->opens == 2 && textFrames().size() == 2; }));

    // The second drop waits 2 s before the next attempt: a gift tapped meanwhile.
    ASSERT_TRUE(server.waitForClients(1, kTimeout));
    server.drop(server.clients().front());
    // A null socket shows that the client has noticed the drop. A gift sent earlier could still go
    // to the old socket and would not test the gap.
    ASSERT_TRUE(waitFor([&] { return client->socketTool()->webSocket() == nullptr; }));
    client->sendMessage(LiveRoomFrames::gift({"tk", kRoom}, false, "1", "77", "s1"));
    // Drained before the clock moves, so anything the send left on the loop is handled while there
    // is still no socket.
    core::RunLoop::main().drain();

    // The attempt starts; a line typed as it opens follows its join.
    core::RunLoop::main().advance(2);
    // The socket exists but its join has not gone out, so the chat below has to wait for the join,
    // where the gift above was dropped.
    ASSERT_NE(client->socketTool()->webSocket(), nullptr);
    client->sendMessage(LiveRoomFrames::chat({"tk", kRoom}, "while opening", false, ""));
    ASSERT_TRUE(waitFor([&] { return textFrames().size() == 4; }));
    // The fourth frame ends the wait above, so a gift arriving late would go unnoticed without
    // this pause.
    core::RunLoop::main().runUntil([] { return false; }, kQuietPeriod);
    EXPECT_EQ(frameTypes(), (std::vector<std::string>{"j", "j", "j", "b"}));
    EXPECT_EQ(textFrames()[3].value("msg", ""), "while opening");
}

TEST_F(LiveRoomWSToolTest, FramesWaitingForAJoinAreBounded) {
    client = LiveRoomWSTool::init();
    room->client = client;
    client->setDelegate(room);
    // Ten more than the limit, all asked before the run loop runs and therefore before the join.
    const int asked = static_cast<int>(LiveRoomWSTool::kMaxFramesWaitingForJoin) + 10;
    for (int i = 0; i < asked; ++i) client->sendMessage(LiveRoomFrames::chat({"tk", kRoom}, std::to_string(i), false, ""));
    // The kept chats plus the join itself. The earliest chats stay and the last ten are dropped,
    // so the texts run from "0" to the limit minus one.
    const std::size_t kept = LiveRoomWSTool::kMaxFramesWaitingForJoin + 1;
    ASSERT_TRUE(waitFor([&] { return textFrames().size() == kept; }));
    core::RunLoop::main().runUntil([] { return false; }, kQuietPeriod);
    const auto frames = textFrames();
    ASSERT_EQ(frames.size(), kept);
    EXPECT_EQ(frames[0].value("type", ""), "j");
    EXPECT_EQ(frames[1].value("msg", ""), "0");
    EXPECT_EQ(frames.back().value("msg", ""), std::to_string(LiveRoomWSTool::kMaxFramesWaitingForJoin - 1));
}

TEST_F(LiveRoomWSToolTest, PingIsAnsweredAndOnlyObjectsReachTheRoom) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    ASSERT_TRUE(server.waitForClients(1, kTimeout));
    const auto id = server.clients().front();
    // Ten texts: five that are not dictionaries, one ping, and four messages that should reach the
    // room. The ping carries data to show that the answer does not echo it.
    for (const char* text : {"not json", "[1,2]", "\"b\"", "null", "7", R"({"type":"ping","data":{"heat":"1"}})",
                             R"({"type":"b","data":{"sendmsg":"hi","heat":"12"},"extra":1})", R"({"type":"roomout"})",
                             R"({"type":"g","data":"tip"})", R"({"type":"end"})"}) {
        server.sendText(id, text);
    }
    // "end" is sent last, so once it arrives the earlier texts have had their turn and the count
    // below is final.
    ASSERT_TRUE(waitFor([&] { return !room->received.empty() && room->received.back()->type == "end"; }));

    ASSERT_EQ(room->received.size(), 4u);
    EXPECT_EQ(room->received[0]->type, "b");
    EXPECT_EQ(room->received[0]->data, (core::Json{{"sendmsg", "hi"}, {"heat", "12"}}));
    EXPECT_EQ(room->received[0]->modelToJSONObject().count("extra"), 0u);
    EXPECT_EQ(room->received[1]->type, "roomout");
    EXPECT_TRUE(room->received[1]->data.is_null());
    EXPECT_EQ(room->received[2]->type, "g");
    EXPECT_TRUE(room->received[2]->data.is_null()) << "data that is no dictionary is not kept";

    // The join and the answer to the ping. This needs its own wait because the answer travels the
    // other way.
    ASSERT_TRUE(waitFor([&] { return textFrames().size() == 2; }));
    EXPECT_EQ(textFrames()[1], (core::Json{{"type", "ping"}}));
}

TEST_F(LiveRoomWSToolTest, FramesSentFromAnyThreadLeaveInCallOrder) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    constexpr int kLines = 40;
    // The main thread blocks in join() during these sends, so sendMessage must return without
    // needing the main loop to run.
    std::thread kitQueue([this] {
        for (int i = 0; i < kLines; ++i) {
            client->sendMessage(LiveRoomFrames::chat({"tk", kRoom}, std::to_string(i), false, ""));
        }
    });
    kitQueue.join();
    // Sent only after the thread has ended, so its place after the other 40 lines is certain.
    client->sendMessage(LiveRoomFrames::chat({"tk", kRoom}, std::to_string(kLines), false, ""));

    // The join, 40 lines from the thread and one from the main thread make 42 frames. Line i sits
    // at index i + 1, behind the join.
    ASSERT_TRUE(waitFor([&] { return textFrames().size() == kLines + 2; }));
    const auto frames = textFrames();
    for (int i = 0; i <= kLines; ++i) EXPECT_EQ(frames[i + 1].value("msg", ""), std::to_string(i));
}

TEST_F(LiveRoomWSToolTest, ClosingSendsWhatWasAskedBeforeAndNothingAfter) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    client->sendMessage(LiveRoomFrames::endshow({"", kRoom}));  // no frame without a token
    client->sendMessage(LiveRoomFrames::endshow(FrameSender::current(kRoom)));
    client->closeLiveRoomWS();
    client->sendMessage(LiveRoomFrames::chat({"tk", kRoom}, "too late", false, ""));
    client.reset();  // the room lets go of its client at once

    // Counts frames of every kind: the join, the endshow and the close. They must arrive although
    // the test no longer holds the client.
    ASSERT_TRUE(waitFor([&] { return server.frames().size() == 3; }));
    const auto frames = server.frames();
    EXPECT_EQ(frameTypes(), (std::vector<std::string>{"j", "endshow"}));
    EXPECT_EQ(frames[2].kind, Frame::Kind::Close);
    // 1000 is the WebSocket code for a normal closure.
    EXPECT_EQ(frames[2].closeCode, 1000);
    expectNoReconnect();
    // Counted again after the quiet period, so that a late frame would show.
    EXPECT_EQ(server.frames().size(), 3u);
}

TEST_F(LiveRoomWSToolTest, ClosingWhileAReconnectWaitsCallsItOff) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    ASSERT_TRUE(server.waitForClients(1, kTimeout));
    server.drop(server.clients().front());
    // One listed client is required as well as the second opening, because the next drop takes the
    // front of that list.
    ASSERT_TRUE(waitFor([&] { return room->opens == 2 && server.clients().size() == 1; }));

    // The second drop waits 2 s before reconnecting; the room is left meanwhile.
    server.drop(server.clients().front());
    ASSERT_TRUE(waitFor([&] { return client->socketTool()->webSocket() == nullptr; }));
    client->closeLiveRoomWS();
    core::RunLoop::main().drain();
    // Closing also gives up the socket tool, so nothing is left to carry out the waiting
    // reconnect.
    EXPECT_EQ(client->socketTool(), nullptr);
    expectNoReconnect();
    EXPECT_EQ(room->opens, 2);
}

TEST_F(LiveRoomWSToolTest, AClosedClientStaysSilent) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    client->closeLiveRoomWS();
    // Events the socket reported before the close reached it.
    client->websocketConnectSuccess();
    // The argument is a JSON string holding the raw text, not a parsed dictionary.
    client->websocketdidReceiveMessage(core::Json(R"({"type":"b","data":{}})"));
    client->websocketdidReceiveMessage(core::Json(R"({"type":"ping"})"));
    EXPECT_TRUE(client->isClosed());

    // The join and the close. A handled opening would have added a second join, and a handled ping
    // an answer.
    ASSERT_TRUE(waitFor([&] { return server.frames().size() == 2; }));
    EXPECT_EQ(server.frames()[1].kind, Frame::Kind::Close);
    EXPECT_EQ(room->opens, 1);
    EXPECT_TRUE(room->received.empty());
    EXPECT_EQ(frameTypes(), (std::vector<std::string>{"j"}));
}

TEST_F(LiveRoomWSToolTest, WithoutAnAddressThereIsNoSocket) {
    // Replaces the address saved by SetUp, and must come before init for the client to be created
    // without one.
    useAddress("");
    client = LiveRoomWSTool::init();
    client->setDelegate(room);
    EXPECT_EQ(client->socketTool(), nullptr);
    client->sendMessage(LiveRoomFrames::join({"tk", kRoom}));
    // Closing must work with no socket, and more than once: TearDown closes the same client again.
    client->closeLiveRoomWS();
    core::RunLoop::main().drain();
    EXPECT_FALSE(server.waitForClients(1, kQuietPeriod));
    EXPECT_EQ(room->opens, 0);
}

}  // namespace vyx::live_room_ws_tool_test
