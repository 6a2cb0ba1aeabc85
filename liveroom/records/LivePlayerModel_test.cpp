/*
 * Runs the room services against the test app server and checks what is sent, what the completions
 * receive and what the user sees. Each test may first replace a service's reply, then starts the
 * call and runs the main loop until the completion has fired. A table of the services lets one
 * test check the same failure behaviour on all of them.
 */
#include "liveroom/records/LivePlayerModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/helpers/HUDShow.h"
#include "testing/AppServerTest.h"
#include "liveroom/records/JoinUserModel.h"
#include "platform/core/RunLoop.h"

namespace vyx::live_player_model_test {

using devserver::AppServerReply;

// What a room service handed its completion, reduced to what the cases compare.
struct Outcome {
    bool record = false;  // a record or list (YES for the follow)
    std::string message;  // the follow's text
};
using Done = std::function<void(Outcome)>;
using Call = std::function<bool(Done)>;

// One row per service, with the two points in which failures differ: whether a loading indicator
// shows while waiting, and whether the completion also gets the server's message.
struct ServiceCase {
    const char* service;
    bool loadingIndicator;
    bool handsOnTheMessage;
    Call call;
};

// Each call passes filled ids so that the request is really sent, and wraps the service's own
// completion type into an Outcome. Only the follow has a message to pass on; the others report
// just whether a record or list arrived.
const std::vector<ServiceCase> kServices = {
    {"App.Seeding.Joinroom", true, false,
     [](Done done) {
         return LivePlayerModel::queryLiveRoomDetailWithAnchorUserId(
             "10086", "", [done](std::shared_ptr<LivePlayerModel> detail) { done({detail != nullptr, ""}); });
     }},
    {"App.Seeding.Love", false, true,
     [](Done done) {
         return LivePlayerModel::inLiveRoomFocusUserWithUid(
             "10086", "8801", [done](bool success, const std::string& message) { done({success, message}); });
     }},
    {"App.Seeding.Monthrank", false, false,
     [](Done done) {
         return LivePlayerModel::queryAnchorMonthRankWithAnchorUserId(
             "10086", [done](std::shared_ptr<LiveRoomAnchorMonthRankModel> rank) { done({rank != nullptr, ""}); });
     }},
    {"App.Seeding.userList", false, false,
     [](Done done) {
         return JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber(
             "8801", "10086", [done](std::optional<JoinUserModel::List> users) { done({users.has_value(), ""}); });
     }},
};

// Adds waiting for a completion to the server fixture, so that a test can read a query's answer
// like a return value.
class RoomServicesTest : public vyx::testing::AppServerTest {
protected:
    // Starts a query and runs the main loop until it answers. Result must be default constructible
    // and match the completion's argument.
    template <class Result, class Start>
    Result await(Start start) {
        // The outer optional records that the completion ran, not what it gave: a null detail or
        // an empty optional list still ends the wait.
        std::optional<Result> result;
        // A false here means a required id was empty, in which case no completion would come.
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(start([&result](Result value) { result = std::move(value); }));
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }));
        // When nothing arrived the test goes on with an empty result, which its own assertions
        // then report.
        return result.value_or(Result{});
    }

    std::shared_ptr<LivePlayerModel> detail(const std::string& password) {
        return await<std::shared_ptr<LivePlayerModel>>([&](auto done) {
            return LivePlayerModel::queryLiveRoomDetailWithAnchorUserId("10086", password, done);
        });
    }
};

// No reply is set here, so the expected values are those of the test server's standing answer.
TEST_F(RoomServicesTest, RoomDetailGivesTheAnchorAndTheNeighbourRooms) {
    auto room = detail("");
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->pass);
    ASSERT_TRUE(room->achorinfo);
    EXPECT_EQ(room->achorinfo->usernumber, "8801");
    EXPECT_EQ(room->achorinfo->userid, "10086");
    EXPECT_EQ(room->achorinfo->showid, "55012");
    EXPECT_EQ(room->achorinfo->videoadress, "rtmp://play.vyxlive.example/live/8801");
    EXPECT_FALSE(room->achorinfo->islove);
    ASSERT_EQ(room->showlist.size(), 3u);
    EXPECT_EQ(room->showlist[0]->userid, "10021");
    EXPECT_EQ(room->showlist[2]->roomnumber, "8950");
}

// The sent value is optional so that a missing "pass" key differs from one sent with empty text.
TEST_F(RoomServicesTest, RoomDetailSendsThePasswordOnlyWhenThereIsOne) {
    struct Case {
        std::string password;
        std::optional<std::string> sent;
    };
    // The single space shows that the password is tested for emptiness only and is not trimmed.
    const std::vector<Case> cases = {{"", std::nullopt}, {"1234", "1234"}, {" ", " "}};
    for (const auto& c : cases) {
        detail(c.password);
        // Requests pile up over the loop, so the last one belongs to the current case.
        const auto sent = requestsFor("App.Seeding.Joinroom");
        ASSERT_FALSE(sent.empty());
        EXPECT_TRUE(sent.back().accepted()) << sent.back().rejection;
        EXPECT_EQ(sent.back().parameter("touserid"), "10086");
        EXPECT_EQ(sent.back().parameter("pass"), c.sent) << "password \"" << c.password << "\"";
    }
}

// A 200 reply gives a record whatever its data holds; only a failed request gives null.
TEST_F(RoomServicesTest, RoomDetailWithPartsMissingGivesEmptyRecords) {
    // The cases are null data, an empty dictionary, a pass alone, and parts of the wrong shape:
    // text for the anchor, and a number and a text as neighbours, which are dropped.
    const std::vector<core::Json> replies = {
        nullptr, core::Json::object(), {{"pass", true}}, {{"achorinfo", "none"}, {"showlist", {1, "x"}}}};
    for (const auto& data : replies) {
        answerWith("App.Seeding.Joinroom", AppServerReply::envelope(200, "", data));
        auto room = detail("");
        ASSERT_TRUE(room) << data.dump();
        // Presence can stand for the expected value because the one case holding "pass" has it
        // true.
        EXPECT_EQ(room->pass, data.is_object() && data.contains("pass")) << data.dump();
        EXPECT_FALSE(room->achorinfo) << data.dump();
        EXPECT_TRUE(room->showlist.empty()) << data.dump();
    }
}

TEST_F(RoomServicesTest, ALongNeighbourListKeepsItsFirstFourRooms) {
    core::Json rooms = core::Json::array();
    // The ids run from 30000 to 30005; the cut keeps 30000 to 30003.
    for (int i = 0; i < 6; ++i) rooms.push_back({{"userid", std::to_string(30000 + i)}});
    answerWith("App.Seeding.Joinroom", AppServerReply::envelope(200, "", {{"pass", true}, {"showlist", rooms}}));
    auto room = detail("");
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->pass);
    ASSERT_EQ(room->showlist.size(), 4u) << "still longer than the two or three a room change reads";
    EXPECT_EQ(room->showlist[0]->userid, "30000");
    EXPECT_EQ(room->showlist[3]->userid, "30003");
}

// Each reply here is a 200, so success comes from the data's status and a refusal must reach the
// completion without a tip.
TEST_F(RoomServicesTest, FollowAnswersTheServersStatusAndTextWithoutATipOfItsOwn) {
    struct Case {
        core::Json data;
        bool success;
        std::string message;
    };
    // Status is read both as a number and as text, a missing msg becomes empty text, and null data
    // counts as a refusal.
    const std::vector<Case> cases = {
        {{{"status", 1}, {"msg", "关注成功"}}, true, "关注成功"},
        {{{"status", 0}, {"msg", "不能关注自己"}}, false, "不能关注自己"},
        {{{"status", "1"}}, true, ""},
        {nullptr, false, ""},
    };
    for (const auto& c : cases) {
        answerWith("App.Seeding.Love", AppServerReply::envelope(200, "", c.data));
        std::optional<std::pair<bool, std::string>> answer;
        ASSERT_TRUE(LivePlayerModel::inLiveRoomFocusUserWithUid(
            "10086", "8801", [&](bool success, const std::string& message) { answer = {success, message}; }));
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->first, c.success) << c.data.dump();
        EXPECT_EQ(answer->second, c.message) << c.data.dump();
        EXPECT_EQ(shownHUDs(), 0) << c.data.dump();
    }
    const auto sent = requestsFor("App.Seeding.Love");
    EXPECT_EQ(sent.back().parameter("touserid"), "10086");
    EXPECT_EQ(sent.back().parameter("roomnumber"), "8801");
}

// The values come from the dictionary nested in the reply's data, and the numbers of the ranking
// stay text.
TEST_F(RoomServicesTest, MonthRankIsTheRecordInsideTheReplysData) {
    auto rank = await<std::shared_ptr<LiveRoomAnchorMonthRankModel>>(
        [](auto done) { return LivePlayerModel::queryAnchorMonthRankWithAnchorUserId("10086", done); });
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->status, "1");
    EXPECT_EQ(rank->rank, "3");
    EXPECT_EQ(rank->shortmsg, "月榜第3名");
    EXPECT_EQ(rank->time, "1765900800");
    EXPECT_EQ(rank->uptime, "1765900860");
    EXPECT_EQ(requestsFor("App.Seeding.Monthrank").back().parameter("touserid"), "10086");
}

// First reads the standing reply of three users, then a reply without a list.
TEST_F(RoomServicesTest, OnlineUsersAreTheReplysListAndAnEmptyListWhenItHasNone) {
    auto users = await<std::optional<JoinUserModel::List>>([](auto done) {
        return JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber("8801", "10086", done);
    });
    ASSERT_TRUE(users.has_value());
    ASSERT_EQ(users->size(), 3u);
    EXPECT_EQ(users->at(0)->userid, "20001");
    EXPECT_EQ(users->at(0)->cost, "5200");
    EXPECT_EQ(users->at(0)->car.value("giftid", ""), "301");
    // The second user has no usable mount, which leaves car null rather than an empty dictionary.
    EXPECT_TRUE(users->at(1)->car.is_null());
    const auto sent = requestsFor("App.Seeding.userList").back();
    EXPECT_EQ(sent.parameter("roomnumber"), "8801");
    EXPECT_EQ(sent.parameter("touserid"), "10086");

    answerWith("App.Seeding.userList", AppServerReply::envelope(200, "", {{"count", 0}}));
    users = await<std::optional<JoinUserModel::List>>([](auto done) {
        return JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber("8801", "10086", done);
    });
    // An engaged optional around an empty list keeps "nobody online" apart from a failed request.
    ASSERT_TRUE(users.has_value());
    EXPECT_TRUE(users->empty());
}

TEST_F(RoomServicesTest, AFailedServiceShowsTheMessageAsATipAndGivesNothing) {
    for (const auto& c : kServices) {
        // The data says status 1 on purpose: with code 700 it must be ignored, so the follow still
        // answers false and passes on the envelope's message instead of "ignored".
        answerWith(c.service, AppServerReply::envelope(700, "房间已关闭", {{"status", 1}, {"msg", "ignored"}}));
        std::optional<Outcome> outcome;
        ASSERT_TRUE(c.call([&](Outcome o) { outcome = o; })) << c.service;
        // Checked before the loop runs, while the request is still pending; afterwards the
        // indicator would no longer tell the services apart.
        EXPECT_EQ(mainWindow()->viewWithTag(HUDShow::kHUDQueryTag) != nullptr, c.loadingIndicator) << c.service;
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return outcome.has_value(); })) << c.service;
        EXPECT_FALSE(outcome->record) << c.service;
        EXPECT_EQ(tipText(), "房间已关闭") << c.service;
        EXPECT_EQ(outcome->message, c.handsOnTheMessage ? "房间已关闭" : "") << c.service;
        // Each service appears once in the table, so a count of one shows that a failure is not
        // retried.
        EXPECT_EQ(requestsFor(c.service).size(), 1u) << c.service;
    }
}

// Covers each required id on its own, with the other arguments filled, so that no check can hide
// behind another.
TEST_F(RoomServicesTest, AServiceMissingAnIdSendsNothingAndNeverCompletes) {
    int completions = 0;
    // Taking any arguments lets one counter serve as the completion of all the services.
    auto count = [&](auto&&...) { ++completions; };
    const std::vector<std::function<bool()>> calls = {
        [&] { return LivePlayerModel::queryLiveRoomDetailWithAnchorUserId("", "1234", count); },
        [&] { return LivePlayerModel::inLiveRoomFocusUserWithUid("", "8801", count); },
        [&] { return LivePlayerModel::inLiveRoomFocusUserWithUid("10086", "", count); },
        [&] { return LivePlayerModel::queryAnchorMonthRankWithAnchorUserId("", count); },
        [&] { return JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber("", "10086", count); },
        [&] { return JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber("8801", "", count); },
    };
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_FALSE(calls[i]()) << "call " << i;
    // Lets queued work run first, so that a completion posted for later would be counted too.
    core::RunLoop::main().drain();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(server_->requests().empty());
}

}  // namespace vyx::live_player_model_test
