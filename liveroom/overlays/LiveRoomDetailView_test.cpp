/*
 * Drives the room's top bar in two settings. One group of tests opens a viewer's room, sends it
 * join, leave and ranking frames from the test server and polls the bar's list until it matches;
 * the other builds a bar on its own, calls its methods directly and reads back the list, the cells
 * or the requests that reach its delegate. Lists are compared as sequences of ids, so a wrong
 * order fails just as a missing or doubled user does.
 */
#include "liveroom/overlays/LiveRoomDetailView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/RoomFrames.h"
#include "foundation/helpers/HexString.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebVC.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "liveroom/overlays/LiveRoomOnlineUserItem.h"
#include "platform/ui/Input.h"
#include "testing/LiveRoomTest.h"
#include "testing/MainWindowTest.h"
#include "testing/ReplyGate.h"
#include "testing/RoomWebPages.h"

namespace vyx::live_room_detail_view_test_cpp {

namespace frames = devserver::RoomFrames;

constexpr const char* kAnchor = "10086";
// send() addresses this room while SetUp opens the room by the anchor's id, so both constants have
// to belong to the same room for a frame to reach the bar.
constexpr const char* kRoom = "8801";

// The cost is passed as text, which lets a test feed values such as "abc" or "-3" besides plain
// numbers.
core::Json user(const std::string& userId, const std::string& cost) {
    return {{"userid", userId}, {"nickname", "u" + userId}, {"cost", cost}};
}

// Keeps the order of the list, so one comparison checks both who is listed and in which place.
std::vector<std::string> idsOf(const JoinUserModel::List& users) {
    std::vector<std::string> ids;
    for (const auto& entry : users) ids.push_back(entry->userid);
    return ids;
}

// The bar of a viewer's room, fed by the room server over the real websocket.
class DetailBarOverSocketTest : public testing::LiveRoomTest {
protected:
    void SetUp() override {
        LiveRoomTest::SetUp();
        // The viewer is logged in before the room is created, so the room opens with a user
        // already in place.
        ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", kViewerUserId}, {"nickname", "观众"}}, 0));
        room = AudienceTerVC::create();
        room->setUserId(kAnchor);
        push(room);
        // The bar's list is emptied only after the room has its own join data and at least four
        // loaded users. Clearing it earlier would let the initial load fill it again and upset the
        // exact lists the tests expect.
        ASSERT_TRUE(waitFor([&] { return room->joinUserModel() && room->allOnlineUserContents().size() >= 4; }));
        bar()->setOnlineUserContents({});
    }

    void TearDown() override {
        // SetUp can stop at a failed assertion before the room exists, hence the check. The room
        // is closed and released before the base fixture takes down its own part.
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    const std::shared_ptr<LiveRoomDetailView>& bar() { return room->roomDetailView(); }
    void send(const core::Json& frame) { host.sendToRoom(kRoom, frame); }
    // Frames arrive asynchronously, so the list is polled until it equals the ids exactly.
    bool barShows(const std::vector<std::string>& ids) {
        return waitFor([&] { return idsOf(bar()->onlineUserContents()) == ids; });
    }

    std::shared_ptr<AudienceTerVC> room;
};

// Costs 5, 300 and 20 must give 32, 33, 31. Compared as text, "5" would rank above "300" and put
// user 31 first, so this also pins the numeric order. The ranking to 1000 then lifts user 31 over
// the 300 of user 32.
TEST_F(DetailBarOverSocketTest, JoinsAreOrderedByContributionAndARankingMovesTheUser) {
    send(frames::join(user("31", "5")));
    send(frames::join(user("32", "300")));
    send(frames::join(user("33", "20")));
    ASSERT_TRUE(barShows({"32", "33", "31"}));
    send(frames::ranking(user("31", "1000")));
    ASSERT_TRUE(barShows({"31", "32", "33"}));
    // The list is already known to hold three entries, so the new cost sits on the single entry of
    // user 31 and not on a second one.
    EXPECT_EQ(bar()->onlineUserContents()[0]->cost, "1000");
    EXPECT_EQ(bar()->onlineUserContents()[0]->nickname, "u31");
}

// Both users have 50, so only the order of adding decides. The second join of 41 drops the old
// entry and adds a new one behind 42; an update in place would have left 41 in front.
TEST_F(DetailBarOverSocketTest, AUserWhoJoinsAgainIsListedOnceAndLeavesWithOneLeave) {
    send(frames::join(user("41", "50")));
    send(frames::join(user("42", "50")));
    send(frames::join(user("41", "50")));  // a reconnect of theirs: listed once, as a new join
    ASSERT_TRUE(barShows({"42", "41"}));
    EXPECT_TRUE(room->allOnlineUserContents().contains("41"));
    send(frames::leave("41"));
    ASSERT_TRUE(barShows({"42"}));
    EXPECT_FALSE(room->allOnlineUserContents().contains("41"));
    send(frames::leave("41"));  // nobody of that id any more
    send(frames::ranking(user("99", "7000")));  // nobody of that id: only a re-sort
    // The leave and the ranking before this change nothing that could be waited for, so this join
    // marks the point where they have been handled. Once 43 is shown, the list must hold just 43
    // and 42.
    send(frames::join(user("43", "60")));
    ASSERT_TRUE(barShows({"43", "42"}));
}

// The gate holds back the reply so that the second tap falls while the first follow is still
// unanswered. With an immediate reply the button might already be selected, and the second tap
// would take the guard-page path instead.
TEST_F(DetailBarOverSocketTest, TwoTapsOnTheFollowButtonSendOneFollow) {
    testing::ReplyGate follow;
    server_->setHandler("App.Seeding.Love", [&follow](const devserver::RecordedRequest&) {
        follow.wait();
        return devserver::AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}});
    });
    ui::input::tap(bar()->userActionBtn());
    ui::input::tap(bar()->userActionBtn());
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Love").size() == 1; }));
    follow.open();
    ASSERT_TRUE(waitFor([&] { return bar()->userActionBtn()->isSelected(); }));
    // The condition is never true, so the main loop runs for the whole 0.3 seconds and a late
    // second request has time to show up before the count is repeated.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(requestsFor("App.Seeding.Love").size(), 1u);
}

// The selected state decides what the button does: the first tap sends the follow, the second
// opens the guard page with the anchor's id as its uid.
TEST_F(DetailBarOverSocketTest, AfterAFollowTheButtonIsSelectedAndATapOpensTheGuardPage) {
    ASSERT_TRUE(testing::saveGuardAndNoblePages());
    ASSERT_FALSE(bar()->userActionBtn()->isSelected());
    ui::input::tap(bar()->userActionBtn());
    ASSERT_TRUE(waitFor([&] { return bar()->userActionBtn()->isSelected(); }));
    EXPECT_EQ(requestsFor("App.Seeding.Love").size(), 1u);
    EXPECT_TRUE(room->anchorInfoModel()->islove);
    ui::input::tap(bar()->userActionBtn());
    // Gives the main loop time to finish the navigation before the top controller is read.
    core::RunLoop::main().advance(1);
    auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURLString(), "https://m.vyxlive.example/guard?uid=10086");
}

// Bars built on their own, with no room or server behind them.
class DetailBarTest : public testing::MainWindowTest {};

TEST_F(DetailBarTest, TheLoadedListKeepsTheServersOrderUntilTheFirstJoin) {
    auto bar = LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAudienceTer);
    bar->setOnlineUsers({JoinUserModel::modelWithDictionary(user("1", "5")),
                         JoinUserModel::modelWithDictionary(user("2", "300"))});
    EXPECT_EQ(idsOf(bar->onlineUserContents()), (std::vector<std::string>{"1", "2"}));
    // The join sorts the whole list and not only the new user's place: 5 and 300 stood in server
    // order, and with 20 added the result is 300, 20, 5.
    bar->userJoinLiveRoom(JoinUserModel::modelWithDictionary(user("3", "20")));
    EXPECT_EQ(idsOf(bar->onlineUserContents()), (std::vector<std::string>{"2", "3", "1"}));
}

TEST_F(DetailBarTest, ACrowdedRoomsLoadedListIsKeptWithinTheBound) {
    auto bar = LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAudienceTer);
    JoinUserModel::List crowd;
    for (std::size_t n = 0; n < RoomUserList::kMaxUsers + 10; ++n) {
        crowd.push_back(JoinUserModel::modelWithDictionary(user(std::to_string(n), "1")));
    }
    bar->setOnlineUsers(crowd);
    EXPECT_EQ(bar->onlineUsers().size(), RoomUserList::kMaxUsers);
    EXPECT_EQ(bar->onlineUserContents().size(), RoomUserList::kMaxUsers);
    // Ids count up from 0, so a last id of kMaxUsers - 1 shows that the ten surplus users were cut
    // from the end.
    EXPECT_EQ(bar->onlineUsers().back()->userid, std::to_string(RoomUserList::kMaxUsers - 1));
}

// Figures up to 10000 are shown as they are. Above that they are divided by 10000 and lose
// decimals as they grow: 12345 gives 1.23, 123456 gives 12.3 and 1000001 gives 100. Zero and text
// that is no number give an empty label, while a negative figure is shown.
TEST_F(DetailBarTest, ContributionLabelsShortenLargeFiguresInUnitsOfTenThousand) {
    struct Case {
        std::string cost;
        std::string shown;  // "" hides the label
    };
    const std::vector<Case> cases = {
        {"0", ""},          {"abc", ""},          {"-3", "-3"},         {"9999", "9999"},
        {"10000", "10000"}, {"10001", "1.00万"},  {"12345", "1.23万"},  {"123456", "12.3万"},
        {"1000000", "100.0万"}, {"1000001", "100万"}, {"2500000", "250万"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LiveRoomOnlineUserItem::contributionText(c.cost), c.shown) << c.cost;
        LiveRoomOnlineUserItem item;
        item.parseEntity(JoinUserModel::modelWithDictionary(user("1", c.cost)));
        EXPECT_EQ(item.gxLabel()->isHidden(), c.shown.empty()) << c.cost;
    }
}

TEST_F(DetailBarTest, TheFirstThreePlacesAreGoldSilverAndBronzeAndLaterOnesTranslucentBlack) {
    auto bar = LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAudienceTer);
    // Equal costs keep the order of joining, so users 1 to 4 take places one to four.
    for (const char* id : {"1", "2", "3", "4"}) bar->userJoinLiveRoom(JoinUserModel::modelWithDictionary(user(id, "9")));
    mainWindow()->addSubview(bar);
    // Forces the layout now, so that the cells exist when they are read on the next line.
    bar->collectionView()->layoutIfNeeded();
    const auto cells = bar->collectionView()->visibleCells();
    // The loop below uses the cell's index to look up one of four colours, so another count has to
    // stop the test here.
    ASSERT_EQ(cells.size(), 4u);
    const std::vector<ui::Color> colours = {
        HexString::colorWithHexString("#FCB040", 0.8), HexString::colorWithHexString("#E2E4E4", 0.8),
        HexString::colorWithHexString("#FB8860", 0.8), HexString::colorWithHexString("#000000", 0.2)};
    for (size_t i = 0; i < cells.size(); ++i) {
        auto item = std::dynamic_pointer_cast<LiveRoomOnlineUserItem>(cells[i]);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->gxLabel()->backgroundColor(), colours[i]) << i;
    }
}

// Common std::sort implementations handle short ranges by insertion, which happens to keep equal
// elements in order. Forty entries are enough to expose a sort that is not stable.
TEST_F(DetailBarTest, FortyEqualContributionsKeepTheirJoiningOrder) {
    auto bar = LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAudienceTer);
    std::vector<std::string> joined;
    for (int n = 0; n < 40; ++n) {
        joined.push_back(std::to_string(100 + n));
        bar->userJoinLiveRoom(JoinUserModel::modelWithDictionary(user(joined.back(), "50")));
    }
    // A higher contribution goes to the front and must leave the forty behind it undisturbed.
    bar->userJoinLiveRoom(JoinUserModel::modelWithDictionary(user("1", "60")));
    joined.insert(joined.begin(), "1");
    EXPECT_EQ(idsOf(bar->onlineUserContents()), joined);
}

// Notes what the bar asks of the room screen.
class BarRequests : public LiveRoomProtocol {
public:
    bool lookUserDetailMessageWithUserId(const std::string& userId) override {
        looked.push_back(userId);
        return true;
    }
    bool roomDetailViewWithOpenAllOnlineUserTable(LiveRoomDetailView&, ui::Control&) override {
        ++panelsOpened;
        return true;
    }
    std::vector<std::string> looked;
    int panelsOpened = 0;
};

TEST_F(DetailBarTest, TapsOnAUsersAvatarTheAnchorAndTheOnlineCountReachTheRoom) {
    auto requests = std::make_shared<BarRequests>();
    auto bar = LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAudienceTer);
    bar->setDelegate(requests);
    auto anchor = LiveRoomAnchorModel::create();
    anchor->userid = kAnchor;
    bar->setAnchorModel(anchor);
    bar->userJoinLiveRoom(JoinUserModel::modelWithDictionary(user("7", "9")));
    mainWindow()->addSubview(bar);
    bar->layoutIfNeeded();
    bar->collectionView()->layoutIfNeeded();
    const auto cells = bar->collectionView()->visibleCells();
    ASSERT_EQ(cells.size(), 1u);

    ui::input::tap(cells[0]);
    ui::input::tap(bar->anchorCoverImageV());
    ui::input::tap(bar->onlineUserButton());
    // The user's cell and the anchor's picture go through the same request and differ only in the
    // id, listed here in the order of the taps.
    EXPECT_EQ(requests->looked, (std::vector<std::string>{"7", kAnchor}));
    EXPECT_EQ(requests->panelsOpened, 1);
}

// The button exists on both sides and is merely hidden on the anchor's, so it can be used without
// a null check.
TEST_F(DetailBarTest, TheAnchorsOwnBarHasNoFollowButton) {
    EXPECT_TRUE(LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAnchorTer)->userActionBtn()->isHidden());
    EXPECT_FALSE(LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAudienceTer)->userActionBtn()->isHidden());
}

}  // namespace vyx::live_room_detail_view_test_cpp
