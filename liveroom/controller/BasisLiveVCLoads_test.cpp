/*
 * Runs a real audience screen against a scripted app server and room host, and checks what the
 * room does with its load replies: when the month rank is asked again, which tab's list fills the
 * panel, and which late replies are dropped. A test scripts the services' answers first, then
 * enters the room, then moves the main run loop's clock by hand. Where the order of replies
 * matters, a handler waits at a gate on the server side until the test opens it. Replies carry
 * distinct ids or ranks, so a check can tell which reply landed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/RoomFrames.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "platform/core/RunLoop.h"
#include "testing/LiveRoomTest.h"
#include "testing/ReplyGate.h"

namespace vyx::basis_live_vc_loads_test_cpp {

namespace frames = devserver::RoomFrames;

constexpr const char* kAnchor = "10086";
constexpr const char* kRoom = "8801";
// The room-change test waits for this anchor's detail to name kOtherRoom, so the two must stay a
// pair in the server's data.
constexpr const char* kOtherAnchor = "10230";
constexpr const char* kOtherRoom = "8950";

// The refresh interval is uptime minus time: "400" and "1000" give 600 seconds, "0" and "0" give
// no refresh. Both are passed as text so that unreadable and oversized numbers can be sent too.
// The rank serves as a mark that shows which reply reached the point strip.
devserver::AppServerReply monthRank(const std::string& time, const std::string& uptime, const std::string& rank = "3") {
    return devserver::AppServerReply::envelope(
        200, "", {{"data", {{"userid", kAnchor}, {"rank", rank}, {"time", time}, {"uptime", uptime}}}});
}

devserver::AppServerReply listOf(const std::vector<std::string>& userIds) {
    core::Json list = core::Json::array();
    for (const auto& id : userIds) list.push_back({{"userid", id}, {"nickname", "u" + id}});
    return devserver::AppServerReply::envelope(200, "", {{"list", list}});
}

// Each test holds at most one room at a time, and scripts its services before the room is pushed,
// because entering already sends the first queries.
class LoadsTest : public testing::LiveRoomTest {
protected:
    // The gate opens first so that no handler is left waiting in it, and the room is closed and
    // released before the base class takes its own parts down.
    void TearDown() override {
        gate.open();
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    // The first month rank has arrived when this returns, and the same completion arms the refresh
    // timer, so a test can look at the timer at once. A failed ASSERT leaves only this function,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void enterRoom() {
        room = AudienceTerVC::create();
        room->setUserId(kAnchor);
        push(room);
        ASSERT_TRUE(waitFor([&] { return room->pointView()->monthRankModel() != nullptr; }));
    }

    // Counts the queries the server has received. A reply may still be on its way, so tests that
    // need it handled wait for its effect as well.
    size_t monthRankQueries() const { return requestsFor("App.Seeding.Monthrank").size(); }

    testing::ReplyGate gate;
    std::shared_ptr<AudienceTerVC> room;
};

// 1000 - 400 = 600, so nothing is asked after 599 seconds and the second query goes out with the
// 600th.
TEST_F(LoadsTest, TheMonthRankIsAskedAgainEveryDifferenceOfItsTimes) {
    answerWith("App.Seeding.Monthrank", monthRank("400", "1000"));
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    ASSERT_TRUE(room->refreshMonthRankTimer());
    core::RunLoop::main().advance(599);
    EXPECT_EQ(monthRankQueries(), 1u);
    // Each query is done once its reply has armed the next refresh.
    core::RunLoop::main().advance(1);
    ASSERT_TRUE(waitFor([&] { return monthRankQueries() == 2 && room->refreshMonthRankTimer(); }));
    core::RunLoop::main().advance(600);
    ASSERT_TRUE(waitFor([&] { return monthRankQueries() == 3 && room->refreshMonthRankTimer(); }));

    // Teardown has to invalidate the repeating timer. The 1200 seconds that follow span two
    // intervals, in which a surviving timer would have asked again.
    room->destroyAll();
    EXPECT_FALSE(room->refreshMonthRankTimer());
    core::RunLoop::main().advance(1200);
    core::RunLoop::main().drain();
    EXPECT_EQ(monthRankQueries(), 3u) << "nothing is asked after teardown";
}

// The show ends once with only the timer armed and once with a query held at the server. The first
// needs the timer stopped, the second needs the reply dropped, since handling it would arm a new
// timer.
TEST_F(LoadsTest, AnEndedShowAsksForNoMonthRankAndDropsTheOneOnItsWay) {
    for (const bool queryOnItsWay : {false, true}) {
        SCOPED_TRACE(queryOnItsWay ? "a refresh on its way" : "a refresh armed");
        answerWith("App.Seeding.Monthrank", monthRank("400", "1000"));
        ASSERT_NO_FATAL_FAILURE(enterRoom());
        ASSERT_TRUE(waitFor([&] { return !host.clientsIn(kRoom).empty(); })) << "joined, so the show's end reaches it";
        ASSERT_TRUE(room->refreshMonthRankTimer());
        // The later checks count from here, so queries made in the round before do not matter.
        const size_t asked = monthRankQueries();
        // The handler below refers to this local gate, so it has to be replaced before the round
        // ends.
        testing::ReplyGate held;
        if (queryOnItsWay) {
            server_->setHandler("App.Seeding.Monthrank", [&held](const devserver::RecordedRequest&) {
                held.wait();
                // Rank "1" marks the late reply. The one that came on entering has the default
                // "3", so a strip still at "3" shows that the late one was dropped.
                return monthRank("400", "1000", "1");
            });
            core::RunLoop::main().advance(600);
            ASSERT_TRUE(waitFor([&] { return monthRankQueries() == asked + 1; }));
        }

        host.sendToRoom(kRoom, frames::roomOut());
        ASSERT_TRUE(waitFor([&] { return room->wsTool()->isClosed(); }));
        core::RunLoop::main().drain();
        held.open();
        // The condition is never true, so the loop runs its full 0.3 seconds. The expected result
        // is that nothing changes, which leaves no event to wait for.
        core::RunLoop::main().runUntil([] { return false; }, 0.3);
        EXPECT_FALSE(room->refreshMonthRankTimer());
        EXPECT_EQ(room->pointView()->monthRankModel()->rank, "3") << "no late rank reaches the point strip";
        core::RunLoop::main().advance(1200);
        core::RunLoop::main().drain();
        EXPECT_EQ(monthRankQueries(), asked + (queryOnItsWay ? 1 : 0));
        answerWith("App.Seeding.Monthrank", monthRank("400", "1000"));  // lets go of `held`
        navigation->popToRootViewControllerAnimated(false);
        room->closeTheLiveRoom();
        room.reset();
        // The old connection must be gone before the next round, or that round's wait for a joined
        // client could be met by this one.
        ASSERT_TRUE(waitFor([&] { return host.clientsIn(kRoom).empty(); }));
    }
}

// The differences are 1000 - 1000 = 0 and 400 - 1000 = -600, and only an interval above 0 arms a
// timer. Each query also drops the timer before it, so none can be left over from an earlier case.
TEST_F(LoadsTest, AMonthRankWithoutAPositiveDifferenceOrAFailureNeverRefreshes) {
    struct Case {
        std::string what;
        devserver::AppServerReply reply;
    };
    const std::vector<Case> cases = {
        {"equal times", monthRank("1000", "1000")},
        {"uptime before time", monthRank("1000", "400")},
        {"unreadable times", monthRank("later", "soon")},
        {"a failure", devserver::AppServerReply::envelope(500, "榜单维护中")},
    };
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerWith("App.Seeding.Monthrank", c.reply);
        const size_t before = monthRankQueries();
        room->queryLiveRoomAnchorMonthRank();
        ASSERT_TRUE(waitFor([&] { return monthRankQueries() == before + 1; }));
        core::RunLoop::main().advance(1);
        EXPECT_FALSE(room->refreshMonthRankTimer());
    }
}

// The widest span does not fit in 64 bits, so the subtraction stops at 9223372036854775807 instead
// of wrapping to a negative or tiny interval. Backwards it stops at the lowest value, which is not
// above 0 and arms nothing.
TEST_F(LoadsTest, TimesAtTheSixtyFourBitLimitsGiveTheLongestOrNoRefresh) {
    struct Case {
        std::string what;
        std::string time, uptime;
        double interval;  // 0: no refresh
    };
    const std::vector<Case> cases = {
        {"the widest span", "-9223372036854775808", "9223372036854775807", 9223372036854775807.0},
        {"the widest span backwards", "9223372036854775807", "-9223372036854775808", 0},
        {"past the limits", "-99999999999999999999", "99999999999999999999", 9223372036854775807.0},
    };
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerWith("App.Seeding.Monthrank", monthRank(c.time, c.uptime));
        const size_t before = monthRankQueries();
        room->queryLiveRoomAnchorMonthRank();
        // The time text differs in each case, so this wait ends only with this case's reply and
        // not with the one before.
        ASSERT_TRUE(waitFor([&] { return room->pointView()->monthRankModel()->time == c.time; }));
        ASSERT_EQ(room->refreshMonthRankTimer() != nullptr, c.interval > 0);
        if (c.interval > 0) {
            // Exact comparison works here because the timer's interval and the expected literal
            // round to the same double.
            EXPECT_EQ(room->refreshMonthRankTimer()->interval(), c.interval);
        }
        core::RunLoop::main().advance(1200);
        core::RunLoop::main().drain();
        EXPECT_EQ(monthRankQueries(), before + 1) << "not asked again soon";
    }
}

// Entering sends the first query, and the two calls below send the second and third. The third
// reply finds the second's timer armed and must replace it; if both lived, 600 seconds later there
// would be five queries instead of four.
TEST_F(LoadsTest, ALaterReplyReplacesTheRefreshTimer) {
    // The third query (the second of the two below) answers once the second's reply is in.
    server_->setHandler("App.Seeding.Monthrank",
                        [this, queries = std::make_shared<std::atomic<int>>(0)](const devserver::RecordedRequest&) {
                            if (++*queries == 3) gate.wait();
                            return monthRank("400", "1000");
                        });
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    room->queryLiveRoomAnchorMonthRank();
    room->queryLiveRoomAnchorMonthRank();
    // Sending a query drops the current timer, so the one seen here can only come from the second
    // query's reply.
    ASSERT_TRUE(waitFor([&] { return monthRankQueries() == 3 && room->refreshMonthRankTimer(); }));
    const auto armedBySecond = room->refreshMonthRankTimer();
    gate.open();
    ASSERT_TRUE(waitFor([&] { return room->refreshMonthRankTimer() != armedBySecond; }));
    core::RunLoop::main().advance(600);
    // The wait accepts more than four so that a surplus query does not stall it; the exact count
    // is checked after the drain.
    ASSERT_TRUE(waitFor([&] { return monthRankQueries() >= 4; }));
    core::RunLoop::main().drain();
    EXPECT_EQ(monthRankQueries(), 4u) << "one timer, not one per reply";
}

// Each tab choice raises a counter that the query's completion remembers. The fans reply is held
// until the rich tab has been chosen and filled, so it comes back with an old count and must not
// replace the list.
TEST_F(LoadsTest, EachTabFillsThePanelAndATabLeftBehindIsDropped) {
    answerWith("App.Seeding.Guibing", devserver::AppServerReply::envelope(
                                          200, "", {{"guard", {{{"userid", "1"}}}}, {"guizhu", {{{"userid", "2"}}, {{"userid", "3"}}}}}));
    answerWith("App.User.Costlist", listOf({"7", "8"}));
    server_->setHandler("App.User.Pointlist", [this](const devserver::RecordedRequest&) {
        gate.wait();
        return listOf({"9"});
    });
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    auto& panel = *room->onlineUserView();

    panel.showOnlineUserView();
    ASSERT_TRUE(waitFor([&] { return panel.gzContents().size() == 2; }));
    // The completion sets the guards before the other seats, so once those two are in, the guards
    // are in as well.
    ASSERT_EQ(panel.guardContents().size(), 1u);
    EXPECT_EQ(requestsFor("App.Seeding.Guibing").at(0).parameter("roomuserid"), kAnchor);

    panel.onlineTypeClicked(LiveRoomOnlineUserView::kFansRankTab);
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.User.Pointlist").size() == 1; }));
    panel.onlineTypeClicked(LiveRoomOnlineUserView::kRichDayRankTab);
    ASSERT_TRUE(waitFor([&] { return panel.userContents().size() == 2; }));
    gate.open();
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.User.Pointlist").size() == 1; }));
    core::RunLoop::main().advance(1);
    ASSERT_EQ(panel.userContents().size(), 2u) << "the fans list came after the rich tab was chosen";
    EXPECT_EQ(panel.userContents()[0]->userid, "7");

    const auto fans = requestsFor("App.User.Pointlist").at(0);
    EXPECT_EQ(fans.parameter("type"), "1");
    EXPECT_EQ(fans.parameter("pagesize"), "30");
    EXPECT_EQ(fans.parameter("touserid"), kAnchor);
    EXPECT_EQ(requestsFor("App.User.Costlist").at(0).parameter("pagesize"), "30");
}

// The status is not 200, so the completion returns before it touches either seat list.
TEST_F(LoadsTest, AFailedSeatListChangesNothingAndSaysNothing) {
    answerWith("App.Seeding.Guibing", devserver::AppServerReply::envelope(500, "没有席位"));
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    room->onlineUserView()->showOnlineUserView();
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Guibing").size() == 1; }));
    core::RunLoop::main().advance(2);
    EXPECT_TRUE(room->onlineUserView()->guardContents().empty());
    EXPECT_EQ(tipText(), "");
}

// The audience screen moves to another room while the old room's frames and load replies
// are still on their way: none of them may land in the new room.
TEST_F(LoadsTest, AfterARoomChangeTheNewRoomHoldsOnlyItsOwn) {
    // Ids starting with 50 belong to the old room and 60001 to the new one. Only the old room's
    // answer waits at the gate, so it arrives after the change.
    server_->setHandler("App.Seeding.userList", [this](const devserver::RecordedRequest& request) {
        if (request.parameter("roomnumber") == kRoom) {
            gate.wait();
            return listOf({"50001"});
        }
        return listOf({"60001"});
    });
    server_->setHandler("App.Seeding.Monthrank", [this](const devserver::RecordedRequest& request) {
        if (request.parameter("touserid") == kAnchor) {
            gate.wait();
            return monthRank("400", "1000", "old");
        }
        // A difference of 0 arms no timer, so a timer found at the end could only come from the
        // old room's rank, whose difference is 600.
        return monthRank("0", "0", "new");
    });
    room = AudienceTerVC::create();
    room->setUserId(kAnchor);
    push(room);
    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 1; }));

    // The room change, as the screen's swipe does it.
    room->removeAllBarrageAndMessage();
    room->allOnlineUserContents().clear();
    room->roomDetailView()->setOnlineUserContents({});
    room->setUserId(kOtherAnchor);
    room->queyLiveRoomDetailWithPassword("");
    ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel()->usernumber == kOtherRoom; }));
    // These go out only once the screen holds the new room's detail, so they are late frames from
    // a room already left.
    host.sendToRoom(kRoom, frames::join({{"userid", "50002"}}));
    host.sendToRoom(kRoom, frames::tip("old room"));
    host.sendToRoom(kRoom, frames::points(kRoom, "1"));
    // Lets both held replies go, the old room's user list and its month rank.
    gate.open();

    ASSERT_TRUE(waitFor([&] { return host.clientsIn(kOtherRoom).size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Monthrank").size() == 2; }));
    // This tip marks the new room's line as working: once it is the last chat line, and the new
    // users are shown, the checks below have something to compare.
    host.sendToRoom(kOtherRoom, frames::tip("new room"));
    ASSERT_TRUE(waitFor([&] {
        const auto& lines = room->chatMessageView()->messages();
        const auto& users = room->roomDetailView()->onlineUsers();
        return !lines.empty() && lines.back()->sendmsg == "new room" && room->pointView()->monthRankModel() &&
               !users.empty() && users.front()->userid == "60001";
    }));
    core::RunLoop::main().advance(1);

    for (const auto& line : room->chatMessageView()->messages()) EXPECT_NE(line->sendmsg, "old room");
    std::vector<std::string> ids;
    for (const auto& user : room->allOnlineUserContents()) ids.push_back(user->userid);
    // The two ids test two roads in: 50001 comes with the held list reply, 50002 with the old
    // room's join frame.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "50001") + std::count(ids.begin(), ids.end(), "50002"), 0);
    // The completion appends to this list, so a list loaded or kept twice would show up as a count
    // of 2.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "60001"), 1);
    for (const auto& user : room->roomDetailView()->onlineUserContents()) EXPECT_NE(user->userid.substr(0, 2), "50");
    EXPECT_EQ(room->pointView()->monthRankModel()->rank, "new");
    EXPECT_FALSE(room->refreshMonthRankTimer()) << "the old room's rank armed nothing";
    EXPECT_NE(room->pointView()->todayPoint(), "1");
}

}  // namespace vyx::basis_live_vc_loads_test_cpp
