/*
 * Runs login, createRoom and logout over HTTP against a server on loopback and checks both ends:
 * the requests the server recorded and the answers the callers received. Replies are swapped per
 * command to bring about refusals, wrong types and failures. Answers cross the component's queue,
 * and for createRoom the main queue too, so the tests turn the main run loop while they wait. A
 * login has to succeed before the other two calls send anything.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "anchor/push/LiveRoomServiceTest.h"
#include "platform/core/Queues.h"
#include "testing/ReplyGate.h"

namespace vyx::live_room_service_test {

using devserver::RoomServiceServer;

class LiveRoomServiceClientTest : public vyx::testing::LiveRoomServiceTest {};

TEST_F(LiveRoomServiceClientTest, ALoginSendsTheRecordAndLaterAddressesCarryItsIdAndTokenIntact) {
    auto record = server_->signRecord();
    // An id that would split into a second parameter if it were not escaped. The server is given
    // the same record so that it accepts the login.
    record["userid"] = "20001&admin=1";
    server_->setSignRecord(record);
    auto sign = AnchorSignModel::modelWithDictionary(record);

    const auto answer = login(sign);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 0);
    EXPECT_EQ(answer->message, "login success[0]");
    EXPECT_EQ(answer->userID, "20001&admin=1");
    // The fixture's token prefix holds a '#', which unescaped would start the fragment and cut the
    // token off the address.
    EXPECT_EQ(answer->token, "t#1");
    const auto logins = server_->requestsFor("login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].body, "");
    EXPECT_EQ(logins[0].parameter("userSig"), sign->userSig);

    liveRoom_->logout();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestCount("logout") == 1; }, 20));
    const auto logout = server_->requestsFor("logout")[0];
    // The raw target shows the escaping itself; the decoded parameters below show that the server
    // gets the original values back.
    EXPECT_EQ(logout.target, "/weapp/live_room/logout?userID=20001%26admin%3D1&token=t%231");
    EXPECT_EQ(logout.parameter("userID"), "20001&admin=1");
    EXPECT_EQ(logout.parameter("token"), "t#1");
    EXPECT_EQ(logout.json(), core::Json::object());
}

TEST_F(LiveRoomServiceClientTest, ARefusedLoginLeavesTheComponentWithoutATableSoNothingElseIsSent) {
    auto sign = fixtureSign();
    sign->userSig = "forged";
    const auto answer = login(sign);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, -1);
    EXPECT_EQ(answer->message, "userSig invalid[1002]");

    std::atomic<bool> answered{false};
    liveRoom_->createRoom("886655", [&](bool) { answered = true; });
    liveRoom_->logout();
    // Once the serial queue has passed this point, the blocks of both calls have run.
    settleQueue();
    // A good login afterwards goes out after anything the two calls could have sent.
    ASSERT_TRUE(login(fixtureSign()));
    // createRoom answers through the main queue, so that queue is emptied before the test
    // concludes that no answer came.
    core::RunLoop::main().drain();
    EXPECT_FALSE(answered);
    for (const auto& request : server_->requests()) EXPECT_EQ(request.command, "login");
}

TEST_F(LiveRoomServiceClientTest, ARefusedPortIsATransportFailure) {
    // Nothing is expected to listen on port 1, so the connection is refused and no HTTP reply
    // exists at all.
    pointAt("http://127.0.0.1:1/weapp/live_room");
    const auto answer = login(fixtureSign());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, -1);
    EXPECT_EQ(answer->message, "网络请求超时，请检查网络设置");
    EXPECT_EQ(answer->userID, "");
    EXPECT_EQ(answer->token, "");
}

TEST_F(LiveRoomServiceClientTest, RepliesCountOnlyAsJsonObjectsOfTheServicesTypes) {
    // The same acceptable object serves nearly all the cases, so what decides each result is the
    // status, the content type, the size or the wrapping. JSON labelled as HTML or plain text is
    // still read; a 500 is not, even with a good body.
    const core::Json good = {{"code", 0}, {"message", "ok"}, {"userID", "20001"}, {"token", "k"}};
    struct Case {
        const char* name;
        RoomServiceServer::Reply reply;
        int code;
    };
    const std::vector<Case> cases = {
        {"text/html", RoomServiceServer::Reply::json(good, "text/html; charset=UTF-8"), 0},
        {"text/plain", RoomServiceServer::Reply::json(good, "text/plain"), 0},
        {"500", {500, core::json::dump(good), "application/json"}, -1},
        {"not JSON", {200, "<html>busy</html>", "text/html"}, -1},
        {"an array", RoomServiceServer::Reply::json(core::Json::array({good})), -1},
        {"another type", RoomServiceServer::Reply::json(good, "image/png"), -1},
        {"past the size limit", RoomServiceServer::Reply::json(padded(good)), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_->setReply("login", c.reply);
        const auto answer = login(fixtureSign());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, c.code);
    }
}

TEST_F(LiveRoomServiceClientTest, APushAddressMovesThePushBeforeYesArrivesOnTheMainThread) {
    ASSERT_TRUE(login(fixtureSign()));
    // A push is already running elsewhere, so the check on the new address proves a move and not
    // just a first start.
    ASSERT_EQ(liveRoom_->startPushVideo("rtmp://push.example/live/8801"), 0);

    const auto answer = createRoom("886655");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->success);
    EXPECT_TRUE(answer->onMainThread);
    // This was read inside the completion, so it shows the push had moved by the time yes arrived,
    // not merely by the end of the wait.
    EXPECT_EQ(answer->publishingWhenAnswered, "rtmp://127.0.0.1/live/1400088888_20001?txSecret=5f3e");
    EXPECT_EQ(liveRoom_->pushUrl(), answer->publishingWhenAnswered);
    const auto asked = server_->requestsFor("get_push_url");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].json(), (core::Json{{"userID", "20001"}}));
}

TEST_F(LiveRoomServiceClientTest, APushAddressReplyIsYesOnlyWithAnAddressAndNoRefusal) {
    ASSERT_TRUE(login(fixtureSign()));
    struct Case {
        const char* name;
        core::Json reply;
        bool success;
        std::string publishing;  // where the push runs afterwards, and the kept address
    };
    const std::string given = "rtmp://x/live/given";
    // The order matters: the first case, where a missing code counts as 0, puts the push on the
    // given address, and the three after it must leave it there.
    const std::vector<Case> cases = {
        {"no code", {{"message", "ok"}, {"pushURL", given}}, true, given},
        {"no pushURL", {{"code", 0}, {"message", "ok"}}, false, given},
        {"a refusal", {{"code", 1003}, {"message", "no"}, {"pushURL", "rtmp://x/live/refused"}}, false, given},
        {"past the size limit", padded({{"code", 0}, {"pushURL", "rtmp://x/live/padded"}}), false, given},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_->setReply("get_push_url", RoomServiceServer::Reply::json(c.reply));
        const auto answer = createRoom("886655");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->success, c.success);
        EXPECT_EQ(liveRoom_->currentRTMPURL(), c.publishing);
        EXPECT_EQ(liveRoom_->pushUrl(), c.publishing);
    }
}

TEST_F(LiveRoomServiceClientTest, AReleasedComponentStillHearsNoWhenItsPushAddressRequestFails) {
    ASSERT_TRUE(login(fixtureSign()));
    // Holds the server's reply back, so the component can be released while its request is still
    // out.
    vyx::testing::ReplyGate gate;
    server_->setHandler("get_push_url", [&](const devserver::RecordedRoomServiceRequest&) {
        gate.wait();
        return RoomServiceServer::Reply{500, "", "text/html"};
    });
    std::atomic<int> answers{0};
    // Starts as true, so the false checked at the end can only come from the callback. It is
    // written before the count goes up, and the wait is on the count.
    std::atomic<bool> success{true};
    liveRoom_->createRoom("886655", [&](bool ok) {
        success = ok;
        ++answers;
    });
    // The request must have reached the server before the release; a block still waiting on the
    // queue would find the component gone and send nothing.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestCount("get_push_url") == 1; }, 20));
    // The pending completion holds the session and the callback but only a weak reference to the
    // component, so this can release it while the callback remains reachable.
    liveRoom_.reset();
    gate.open();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answers.load() == 1; }, 20));
    EXPECT_FALSE(success);
}

}  // namespace vyx::live_room_service_test
