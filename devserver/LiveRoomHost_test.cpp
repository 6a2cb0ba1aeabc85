/*
 * Runs a LiveRoomHost on a real local socket and checks what its clients receive. The fixture
 * starts the host with three users and one gift; each test connects Viewers, sends frames built by
 * LiveRoomFrames, and compares the frames that come back with those of RoomFrames. Since frames
 * arrive asynchronously, tests wait for the expected ones with waitFor and use settle before
 * claiming that nothing else came. Scripts are mostly moved on by hand with advanceScripts, which
 * keeps their timing exact. The last test reads PeerAnchor tables without any host.
 */
#include "devserver/LiveRoomHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devserver/RoomFrames.h"
#include "liveroom/socket/LiveRoomFrames.h"
#include "platform/core/RunLoop.h"
#include "platform/net/WebSocket.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::live_room_host_test_cpp {

// The upper limit of one wait; a condition that is met ends the wait earlier.
constexpr double kTimeout = 10.0;
constexpr const char* kRoom = "8801";
constexpr const char* kOtherRoom = "9000";

// One viewer's socket, keeping every frame it receives.
class Viewer {
public:
    explicit Viewer(const std::string& url) {
        net::WebSocketEvents events;
        // The callback keeps a pointer to this Viewer, so a Viewer must not move once built; tests
        // hold it by unique_ptr or as a local.
        events.onMessage = [this](const std::string& data, bool) { received.push_back(core::json::parse(data)); };
        socket = std::make_unique<net::WebSocket>(url, std::move(events));
    }

    // Takes an optional so that a builder's empty result fails the test here instead of sending
    // nothing. The assertion leaves only this function, not the calling test.
    void send(const std::optional<core::Json>& frame) {
        ASSERT_TRUE(frame);
        sendText(core::json::dump(*frame));
    }
    // Sends the text as it stands, for frames that are malformed on purpose.
    void sendText(std::string text) { socket->sendText(std::move(text)); }

    std::vector<std::string> types() const {
        std::vector<std::string> names;
        for (const auto& frame : received) names.push_back(core::json::textOrEmpty(frame, "type"));
        return names;
    }

    std::vector<core::Json> received;

private:
    // Declared after `received`, so it is destroyed first, while the list its callback fills still
    // exists.
    std::unique_ptr<net::WebSocket> socket;
};

class LiveRoomHostTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // This usernumber matches neither test room, so tk-a is an ordinary viewer there and its
        // "endshow" gives "deluser".
        host.addUser("tk-a", {{"userid", "20001"}, {"nickname", "星河"}, {"level", "18"}, {"usernumber", "66001"}});
        host.addUser("tk-b", {{"userid", "20002"}, {"nickname", "阿木"}, {"level", "5"}});
        host.addUser("tk-c", {{"userid", "20003"}, {"nickname", "柚子"}});
        // The only gift registered here; any other id takes the path for unknown gifts.
        host.addGift({{"giftid", "101"}, {"giftname", "玫瑰"}, {"gifflash", "rose.png"}}, "1");
        ASSERT_TRUE(host.start());
    }

    static bool waitFor(const std::function<bool()>& condition) {
        // Runs the main run loop while it waits, so the test thread is not blocked and arriving
        // frames can be delivered.
        return core::RunLoop::main().runUntil(condition, kTimeout);
    }

    // A viewer that has sent its join and heard the room's answer.
    std::unique_ptr<Viewer> joined(const std::string& token, const std::string& room) {
        auto viewer = std::make_unique<Viewer>(host.url());
        viewer->send(LiveRoomFrames::join({token, room}));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. Only this viewer's answer is awaited: viewers already in the room may
        // get the same "j" a little later.
        EXPECT_TRUE(waitFor([&] { return !viewer->received.empty(); }));
        return viewer;
    }

    // Everything sent to the viewers before now has arrived: a marker sent to all last is there.
    void settle(std::initializer_list<Viewer*> viewers) {
        const auto marker = RoomFrames::tip("marker");
        // Also reaches viewers missing from the argument list, and those keep the marker as their
        // last frame.
        host.sendToAll(marker);
        for (auto* viewer : viewers) {
            ASSERT_TRUE(waitFor([&] { return !viewer->received.empty() && viewer->received.back() == marker; }));
            // The marker is taken off again, so the types and counts a test compares do not
            // include it.
            viewer->received.pop_back();
        }
    }

    // Viewers are locals of the test body, so they are gone before the host is destroyed.
    LiveRoomHost host;
};

TEST_F(LiveRoomHostTest, AJoinIsAnsweredToTheWholeRoomWithThatUsersRecord) {
    auto a = joined("tk-a", kRoom);
    auto b = joined("tk-b", kRoom);
    auto c = joined("tk-c", kOtherRoom);
    // a hears its own join and then b's. joined() waited for b to hear the second one, not for a.
    ASSERT_TRUE(waitFor([&] { return a->received.size() == 2; }));
    settle({a.get(), b.get(), c.get()});

    EXPECT_EQ(a->received[0], RoomFrames::join({{"userid", "20001"}, {"nickname", "星河"}, {"level", "18"},
                                                 {"usernumber", "66001"}}));
    EXPECT_EQ(a->received[1]["data"]["userid"], "20002");
    // b came after a, so it gets no "j" for a: a join is not replayed to later members.
    ASSERT_EQ(b->types(), std::vector<std::string>{"j"});
    EXPECT_EQ(b->received[0]["data"]["userid"], "20002");
    ASSERT_EQ(c->types(), std::vector<std::string>{"j"});
    EXPECT_EQ(c->received[0]["data"]["userid"], "20003");
    EXPECT_EQ(host.clientsIn(kRoom).size(), 2u);
}

TEST_F(LiveRoomHostTest, ChatLinesAndGiftsComeBackToTheSendersRoom) {
    auto a = joined("tk-a", kRoom);
    auto b = joined("tk-b", kRoom);
    auto c = joined("tk-c", kOtherRoom);
    const FrameSender sender{"tk-a", kRoom};
    struct Case {
        const char* what;
        std::optional<core::Json> sent;
        std::string type;
        // Only the keys named here are compared. The time differs on each run, so it is checked
        // just for being a number.
        core::Json fields;  // expected in the answer's data
    };
    const std::vector<Case> cases = {
        {"a plain line", LiveRoomFrames::chat(sender, "晚上好", false, "55012"), "b",
         {{"sendmsg", "晚上好"}, {"type", 0}, {"userid", "20001"}, {"nickname", "星河"}, {"level", "18"}}},
        {"a barrage line", LiveRoomFrames::chat(sender, "666", true, "55012"), "a",
         {{"sendmsg", "666"}, {"type", 1}, {"userid", "20001"}}},
        {"a gift from the backpack", LiveRoomFrames::gift(sender, true, "9", "101", "55012"), "d",
         {{"giftnum", "9"}, {"action", "1"}, {"giftprice", "1"}, {"userid", "20001"},
          {"giftinfo", {{"giftid", "101"}, {"giftname", "玫瑰"}, {"gifflash", "rose.png"}}}}},
        {"a gift the room does not know", LiveRoomFrames::gift(sender, false, "1", "999", "55012"), "d",
         {{"action", "0"}, {"giftprice", "0"}, {"giftinfo", {{"giftid", "999"}}}}},
    };
    // b's "j" has to reach a before the first clear, or it would be taken for the first case's
    // answer.
    ASSERT_TRUE(waitFor([&] { return a->received.size() == 2; }));
    // Inside the loop `c` is the case and hides the Viewer of the same name; after the loop `c` is
    // the viewer again.
    for (const auto& c : cases) {
        a->received.clear();
        b->received.clear();
        a->send(c.sent);
        ASSERT_TRUE(waitFor([&] { return !a->received.empty() && !b->received.empty(); })) << c.what;
        // Equal down to the time, because the host builds one frame per answer and sends the same
        // text to the whole room.
        EXPECT_EQ(a->received.front(), b->received.front()) << c.what;
        EXPECT_EQ(a->received.front()["type"], c.type) << c.what;
        const auto& data = a->received.front()["data"];
        for (const auto& [key, value] : c.fields.items()) EXPECT_EQ(data[key], value) << c.what << ": " << key;
        EXPECT_TRUE(data["time"].is_number()) << c.what;
    }
    // Waits for the marker to reach c, so a chat or gift frame sent to it earlier would be in its
    // list by now.
    settle({c.get()});
    EXPECT_EQ(c->types(), std::vector<std::string>{"j"}) << "another room hears nothing";
}

TEST_F(LiveRoomHostTest, TheRoomsOwnAnchorEndingTheShowSendsItsViewersOutOfTheRoom) {
    // A usernumber equal to the room number is what makes this user the room's anchor.
    host.addUser("tk-anchor", {{"userid", "20010"}, {"nickname", "主播"}, {"usernumber", kRoom}});
    auto anchor = joined("tk-anchor", kRoom);
    auto viewer = joined("tk-b", kRoom);
    // The anchor's second frame is the viewer's join; after it both are members, and the "endshow"
    // has someone to reach.
    ASSERT_TRUE(waitFor([&] { return anchor->received.size() == 2; }));
    viewer->received.clear();

    anchor->send(LiveRoomFrames::endshow({"tk-anchor", kRoom}));
    ASSERT_TRUE(waitFor([&] { return !viewer->received.empty(); }));
    EXPECT_EQ(viewer->received.front(), RoomFrames::roomOut());
    // The host removes only the sender. The viewer was told to go but remains a member until it
    // leaves or disconnects.
    EXPECT_EQ(host.clientsIn(kRoom).size(), 1u);
}

TEST_F(LiveRoomHostTest, LeavingReachesTheRestOfTheRoomAsDeluser) {
    auto a = joined("tk-a", kRoom);
    auto b = joined("tk-b", kRoom);
    ASSERT_TRUE(waitFor([&] { return a->received.size() == 2; }));
    a->received.clear();
    b->received.clear();

    a->send(LiveRoomFrames::endshow({"tk-a", kRoom}));
    ASSERT_TRUE(waitFor([&] { return !b->received.empty(); }));
    EXPECT_EQ(b->received.front(), RoomFrames::leave("20001"));
    EXPECT_EQ(host.clientsIn(kRoom).size(), 1u);

    host.sendToRoom(kRoom, RoomFrames::tip("还在的人"));
    // a's connection is still open, but it is no longer a member, so the host drops the line.
    a->send(LiveRoomFrames::chat({"tk-a", kRoom}, "gone", false, ""));
    settle({a.get(), b.get()});
    EXPECT_TRUE(a->received.empty()) << "the leaver neither hears nor speaks in the room";
    // b's list was not cleared after the leave, so it holds "deluser" first and then the tip,
    // whose type is "g".
    EXPECT_EQ(b->types(), (std::vector<std::string>{"deluser", "g"}));
}

TEST_F(LiveRoomHostTest, FramesTheRoomCannotPlaceAreOnlyRecorded) {
    auto a = joined("tk-a", kRoom);
    auto stranger = std::make_unique<Viewer>(host.url());
    struct Case {
        Viewer& from;
        std::string text;
    };
    // The stranger sends a line without having joined, joins lacking a room or a token, and text
    // that is no JSON object. a, a real member, names a room it is not in, then sends two types
    // that have no answer here, as no peer anchor is set.
    const std::vector<Case> cases = {
        {*stranger, R"({"type":"b","token":"tk-b","roomnumber":"8801","msg":"not joined","status":1})"},
        {*stranger, R"({"type":"j","token":"tk-b"})"},
        {*stranger, R"({"type":"j","roomnumber":"8801"})"},
        {*stranger, "not json"},
        {*stranger, R"(["j"])"},
        {*a, R"({"type":"b","token":"tk-a","roomnumber":"9000","msg":"other room","status":1})"},
        {*a, R"({"type":"startlianmai","token":"tk-a","roomnumber":"8801","toroomnumber":"9000"})"},
        {*a, R"({"type":"ping"})"},
    };
    for (const auto& c : cases) c.from.sendText(c.text);
    // Nine frames in all: a's own join and the eight cases.
    ASSERT_TRUE(waitFor([&] { return host.socket().frames().size() >= 1 + cases.size(); }));
    settle({a.get(), stranger.get()});
    EXPECT_EQ(a->types(), std::vector<std::string>{"j"});
    EXPECT_TRUE(stranger->received.empty());
    // Naming room 9000 in a chat line has not put a there.
    EXPECT_TRUE(host.clientsIn(kOtherRoom).empty());

    // Complete but with an unknown token, so unlike the incomplete joins above it is answered.
    stranger->send(LiveRoomFrames::join({"unknown-token", kRoom}));
    ASSERT_TRUE(waitFor([&] { return !stranger->received.empty(); }));
    EXPECT_EQ(stranger->types(), std::vector<std::string>{"o"}) << "an unknown user is put out";
    EXPECT_EQ(host.clientsIn(kRoom).size(), 1u);
}

TEST_F(LiveRoomHostTest, FramesGoToOneClientARoomOrEveryone) {
    auto a = joined("tk-a", kRoom);
    auto b = joined("tk-b", kRoom);
    auto c = joined("tk-c", kOtherRoom);
    ASSERT_TRUE(waitFor([&] { return a->received.size() == 2; }));
    for (auto* viewer : {a.get(), b.get(), c.get()}) viewer->received.clear();

    // The first client of the room is a, which connected before b, so only a gets the "upuser".
    host.sendToClient(host.clientsIn(kRoom).front(), RoomFrames::userFieldChanged("is_admin", "1"));
    host.sendToRoom(kRoom, RoomFrames::points(kRoom, "5700"));
    host.sendToAll(RoomFrames::roomOut());
    settle({a.get(), b.get(), c.get()});

    // Each viewer sees the frames in the order they were sent: a all three, b the two meant for
    // its room or for all, c only the last.
    EXPECT_EQ(a->types(), (std::vector<std::string>{"upuser", "upponit", "roomout"}));
    EXPECT_EQ(b->types(), (std::vector<std::string>{"upponit", "roomout"}));
    EXPECT_EQ(c->types(), (std::vector<std::string>{"roomout"}));
}

TEST_F(LiveRoomHostTest, ScriptsPlayToTheirRoomAsScriptTimeMovesOn) {
    auto a = joined("tk-a", kRoom);
    auto c = joined("tk-c", kOtherRoom);
    a->received.clear();
    c->received.clear();
    // A round lasts 3, so the steps at 1 and 2 come again at 4 and 5, then at 7 and 8.
    auto script = RoomScript::fromJson({{"roomnumber", kRoom},
                                        {"loop", 3},
                                        {"steps",
                                         {{{"at", 1}, {"frame", RoomFrames::tip("第一句")}},
                                          {{"at", 2}, {"frame", RoomFrames::ping()}}}}});
    ASSERT_TRUE(script);
    // Script time is 10 when the script begins, so its step at 1 falls due at 11 and not at once.
    host.advanceScripts(10);  // time before a script starts is not its time
    host.playScript(*script);

    // Covers the script's own time from 0 to 0.5, before its first step.
    host.advanceScripts(0.5);
    settle({a.get(), c.get()});
    EXPECT_TRUE(a->received.empty());
    host.advanceScripts(6);  // [0.5, 6.5): 1, 2, 4, 5
    settle({a.get(), c.get()});
    // The tip is due at 1 and 4, the ping at 2 and 5; the next tip, at 7, lies outside the window.
    EXPECT_EQ(a->types(), (std::vector<std::string>{"g", "ping", "g", "ping"}));
    EXPECT_TRUE(c->received.empty());
}

TEST_F(LiveRoomHostTest, TheScriptClockFollowsRealTime) {
    auto a = joined("tk-a", kRoom);
    a->received.clear();
    // The step at 0 falls into the first tick after the script starts, because a window includes
    // its beginning.
    host.playScript(*RoomScript::fromJson({{"roomnumber", kRoom}, {"steps", {{{"at", 0}, {"frame", RoomFrames::ping()}}}}}));
    // Nothing stops the clock here; the host's destructor does.
    host.startScriptClock(0.01);
    ASSERT_TRUE(waitFor([&] { return !a->received.empty(); }));
    EXPECT_EQ(a->received.front(), RoomFrames::ping());
}

TEST_F(LiveRoomHostTest, TheDefaultRoomIsLivelyForTheFixtureUser) {
    // A host of its own, holding only what the fixture files give it. It is declared before the
    // viewer, so the viewer's socket closes first.
    LiveRoomHost fixtureHost;
    ASSERT_EQ(fixtureHost.loadFixtures(VYX_DEVSERVER_FIXTURES), std::nullopt);
    ASSERT_TRUE(fixtureHost.start());
    Viewer viewer(fixtureHost.url());
    viewer.send(LiveRoomFrames::join({"e3b0c44298fc1c149afbf4c8996fb924", kRoom}));
    ASSERT_TRUE(waitFor([&] { return !viewer.received.empty(); }));
    EXPECT_EQ(viewer.received.front()["data"]["userid"], "10086");
    viewer.send(LiveRoomFrames::gift({"e3b0c44298fc1c149afbf4c8996fb924", kRoom}, false, "1", "205", "55012"));
    // Exactly the "j" and the gift's answer: scripts send nothing until script time is moved on.
    ASSERT_TRUE(waitFor([&] { return viewer.received.size() == 2; }));
    EXPECT_EQ(viewer.received.back()["data"]["giftinfo"]["giftname"], "火箭");

    // Marks where the script's frames begin, so that the "j" and "d" received above do not count
    // for the script.
    const size_t before = viewer.received.size();
    // One step of 30 sends every frame due in that time at once, without waiting for real seconds.
    fixtureHost.advanceScripts(30);
    // Frames arrive one by one: wait for every kind the loop sends, not for one of them.
    const std::vector<std::string> expected = {"j",       "b",       "a",      "d",           "g",   "ranking",
                                               "upponit", "deluser", "upuser", "upuserprice", "ping"};
    std::set<std::string> types;
    bool heat = false;
    // Starts afresh on each call, so `types` and `heat` describe the latest look at the whole list
    // when the wait ends.
    const auto heardAll = [&] {
        types.clear();
        heat = false;
        for (size_t i = before; i < viewer.received.size(); ++i) {
            types.insert(viewer.received[i]["type"]);
            // A frame without "data" yields null here instead of an exception. One frame with
            // "heat" is enough, whatever its type.
            heat = heat || core::json::isPresent(viewer.received[i].value("data", core::Json()), "heat");
        }
        return heat &&
               std::all_of(expected.begin(), expected.end(), [&](const auto& type) { return types.count(type); });
    };
    EXPECT_TRUE(waitFor(heardAll));
    // Checked again one by one, so that after a timeout the message names each type that is
    // missing.
    for (const auto& type : expected) EXPECT_TRUE(types.count(type)) << type;
    EXPECT_TRUE(heat);
}

TEST_F(LiveRoomHostTest, ThePeerAnchorInvitesTheAnchorAfterHisJoinAndAnswersHisLinkFrames) {
    // Adds the fixture users to those from SetUp, on a host that is already running.
    ASSERT_EQ(host.loadFixtures(VYX_DEVSERVER_FIXTURES), std::nullopt);
    const FrameSender anchorSender{"anchor-token-20001", "900200"};
    auto anchor = joined(anchorSender.token, anchorSender.roomnumber);
    auto viewer = joined("tk-b", anchorSender.roomnumber);
    // The two steps take script time to 3.9 and then 4.1, around the moment of the invitation. The
    // clear between them would remove an invitation that came too early, and the check below would
    // then find none.
    host.advanceScripts(3.9);
    settle({anchor.get(), viewer.get()});
    anchor->received.clear();
    host.advanceScripts(0.2);
    settle({anchor.get(), viewer.get()});
    ASSERT_EQ(anchor->types(), std::vector<std::string>{"p"});
    EXPECT_EQ(anchor->received[0]["data"]["type"], "10");
    EXPECT_EQ(anchor->received[0]["data"]["touserid"], "20002");

    struct Case {
        const char* name;
        std::optional<core::Json> sent;
        std::vector<std::string> answers;  // "type" or "p/<its type>"
    };
    // The cases run in order on the same two connections, and each starts with empty lists.
    const std::vector<Case> cases = {
        {"accepted link", LiveRoomFrames::startlianmai(anchorSender, "900300"), {"p/1"}},
        {"PK invitation", LiveRoomFrames::pkInvite(anchorSender, "900300", "5"),
         {"p/5", "pksendgift", "pksendgift", "pksendgift"}},
        {"PK invitation without a length", core::Json{{"type", "p"}, {"roomnumber", "900200"}}, {}},
        {"accounts", LiveRoomFrames::accounts(anchorSender), {"p/6"}},
        {"pkend", LiveRoomFrames::pkend(anchorSender), {"p/12"}},
        {"closepk", LiveRoomFrames::closepk(anchorSender), {"p/12"}},
        {"endlianmai", LiveRoomFrames::endlianmai(anchorSender), {"p/7"}},
        {"link refused", LiveRoomFrames::refuseConnectMic(anchorSender, "900300"), {"p/11"}},
        {"PK refused", LiveRoomFrames::refusePK(anchorSender, "900300"), {"p/9"}},
        {"okliu", LiveRoomFrames::okliu(anchorSender), {"okliu"}},
        {"cancelpk", LiveRoomFrames::cancelpk(anchorSender), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anchor->received.clear();
        viewer->received.clear();
        // Taken before sending, so the wait below is for this case's frame and not an earlier one.
        const auto framesBefore = host.socket().frames().size();
        anchor->send(c.sent);
        ASSERT_TRUE(waitFor([&] { return host.socket().frames().size() > framesBefore; }));
        // A frame is on record before the host has answered it, so wait for the answers too.
        ASSERT_TRUE(waitFor([&] {
            // Both viewers are awaited, since one may receive its copy before the other.
            return anchor->received.size() >= c.answers.size() && viewer->received.size() >= c.answers.size();
        }));
        settle({anchor.get(), viewer.get()});
        std::vector<std::string> heard;
        for (const auto& frame : anchor->received) {
            const auto type = core::json::textOrEmpty(frame, "type");
            // Many link frames share the outer type "p" and differ in the type inside their data,
            // so the two are joined, as in "p/5".
            heard.push_back(type == "p" ? "p/" + core::json::textOrEmpty(frame["data"], "type") : type);
            // Only these two types are checked for the peer's name; the "pksendgift" frames are
            // not.
            if (type == "p" || type == "okliu") {
                EXPECT_EQ(frame["data"]["tousernickname"], "对面的阿星");
            }
        }
        EXPECT_EQ(heard, c.answers);
        // Compares whole frames and their order, not just the types.
        EXPECT_EQ(viewer->received, anchor->received) << "the whole room hears the peer";
    }
    anchor->received.clear();
    // Sent at once: script time is not moved here.
    host.invitePeer();
    settle({anchor.get()});
    ASSERT_EQ(anchor->types(), std::vector<std::string>{"p"});
    EXPECT_EQ(anchor->received[0]["data"]["type"], "10");
}

TEST(PeerAnchorTest, ATableIsReadWholeOrRefused) {
    // A table that is accepted; every case below spoils one thing in a copy of it, so a refusal is
    // due to that one change.
    const core::Json good = {{"room", "900200"},
                             {"inviteDelay", 4},
                             {"peer", {{"touserid", "20002"}}},
                             {"answers", {{"startlianmai", {{{"type", "p"}, {"data", {{"type", "1"}}}}}}}}};
    ASSERT_TRUE(PeerAnchor::fromJson(good));
    // The answer's own data holds only "type"; "touserid" is filled in from the table's "peer"
    // object.
    EXPECT_EQ(PeerAnchor::fromJson(good)->answer({{"type", "startlianmai"}})[0]["data"]["touserid"], "20002");
    // Each function takes the table by reference and changes it in place.
    const std::vector<std::pair<std::string, std::function<void(core::Json&)>>> breaks = {
        {"no room", [](core::Json& t) { t.erase("room"); }},
        {"a negative delay", [](core::Json& t) { t["inviteDelay"] = -1; }},
        {"a delay as text", [](core::Json& t) { t["inviteDelay"] = "4"; }},
        {"no peer", [](core::Json& t) { t["peer"] = nullptr; }},
        {"answers not a list", [](core::Json& t) { t["answers"]["startlianmai"] = core::Json::object(); }},
        {"an answer without data", [](core::Json& t) { t["answers"]["startlianmai"][0].erase("data"); }},
    };
    for (const auto& [name, breakIt] : breaks) {
        // A fresh copy each time, so the changes do not add up.
        auto table = good;
        breakIt(table);
        EXPECT_FALSE(PeerAnchor::fromJson(table)) << name;
    }
}

}  // namespace vyx::devserver::live_room_host_test_cpp
