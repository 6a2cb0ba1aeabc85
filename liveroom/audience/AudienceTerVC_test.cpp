/*
 * Drives the audience screen against a local room host and canned app-server answers, then checks
 * the requests, the socket frames, the overlays and the quit notifications that result. A
 * recording subclass runs the real set-up steps but keeps incoming frames to itself, so tests can
 * compare what reached the dispatcher. A typical test enters a room through the fixture, acts
 * through the screen's own views, waits for the expected traffic and compares whole frames. Where
 * something must not happen, the run loop is kept turning for a quiet period before the check.
 */
#include "liveroom/audience/AudienceTerVC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/RoomFrames.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Input.h"
#include "testing/LiveRoomTest.h"

namespace vyx::audience_ter_vc_test_cpp {

// Anchor ids travel as touserid in the requests, room numbers as roomnumber, mostly in the socket
// frames. They differ for the same room, so a mix-up of the two fails a comparison.
constexpr const char* kOpenAnchor = "10086";
constexpr const char* kOpenRoom = "8801";
constexpr const char* kPasswordAnchor = "10021";
constexpr const char* kPasswordRoom = "8723";
// Expected as showid in barrage lines and gift frames; a plain chat line carries none.
constexpr const char* kShowId = "55012";
// Long enough for a stray reconnect on loopback to show up.
constexpr double kQuietPeriod = 0.3;

// The audience screen, noting the room's set-up steps and the frames its dispatcher hears.
class RecordingAudienceTerVC : public AudienceTerVC {
public:
    static std::shared_ptr<RecordingAudienceTerVC> create() { return std::make_shared<RecordingAudienceTerVC>(); }

    // The five set-up overrides note their name before they run the real step, so the list gives
    // the order in which the steps began, even if one were to call another.
    void queryLiveRoomOnlineUser() override {
        steps.push_back("queryLiveRoomOnlineUser");
        AudienceTerVC::queryLiveRoomOnlineUser();
    }
    void connectChatRoom() override {
        steps.push_back("connectChatRoom");
        AudienceTerVC::connectChatRoom();
    }
    void queryLiveRoomGiftDataSource() override {
        steps.push_back("queryLiveRoomGiftDataSource");
        AudienceTerVC::queryLiveRoomGiftDataSource();
    }
    void queryLiveRoomAnchorMonthRank() override {
        steps.push_back("queryLiveRoomAnchorMonthRank");
        AudienceTerVC::queryLiveRoomAnchorMonthRank();
    }
    void queryLiveRoomBanner() override {
        steps.push_back("queryLiveRoomBanner");
        AudienceTerVC::queryLiveRoomBanner();
    }
    // The base is not called here, unlike in the set-up steps: a frame is noted by its type and
    // the screen does not act on it. Tests that depend on the screen's reaction to a dispatched
    // frame would need another subclass.
    void liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) override {
        received.push_back(message->type);
    }

    std::vector<std::string> steps;
    // Frame types in order of arrival. The settle() helper takes its own marker out again, so what
    // stays came from the room or from the test.
    std::vector<std::string> received;
};

class AudienceTerVCTest : public testing::LiveRoomTest {
protected:
    void SetUp() override {
        LiveRoomTest::SetUp();
        // Both halves of a leave post this notification, so one complete leave raises the counter
        // by 2.
        core::NotificationCenter::defaultCenter().addObserver(
            quitObserver, UserQuitTheLiveRoomNTSName, [this](const core::Notification&) { ++quitNotifications; });
    }

    void TearDown() override {
        // The room is closed while the base fixture is still up. It is null when a test has
        // already let the screen go.
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    // Pushes the audience screen for the anchor and waits until it has joined that room.
    void enterRoom(const std::string& anchorId = kOpenAnchor) {
        room = RecordingAudienceTerVC::create();
        room->setUserId(anchorId);
        // Counted before the push so that frames from earlier rooms do not matter: with 3 sent
        // already, the wait ends at 4.
        const auto before = sentTypes().size();
        push(room);
        // A failed ASSERT returns from this helper only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or they would go on with a screen that never joined.
        ASSERT_TRUE(waitFor([&] { return sentTypes().size() == before + 1; }));
    }

    // Sends a marker frame to the room and waits until the screen has heard it.
    void settle() {
        // Whatever was heard up to here is skipped in the search, so an older "g" frame cannot
        // pass for the marker.
        const auto before = room->received.size();
        host.sendToRoom(room->anchorInfoModel()->usernumber, devserver::RoomFrames::tip("marker"));
        // The room's own frames can arrive in the same turn right after the marker, so it is
        // looked for among everything heard since, not only last.
        const auto marker = [&] {
            // The iterator is worked out afresh on each call, because a push_back to the vector
            // may invalidate an earlier one. The tip frame arrives with type "g".
            return std::find(room->received.begin() + static_cast<std::ptrdiff_t>(before), room->received.end(), "g");
        };
        ASSERT_TRUE(waitFor([&] { return marker() != room->received.end(); }));
        // Erasing the marker leaves the list as if settle() had not run, so tests can compare it
        // whole.
        room->received.erase(marker());
    }

    // Needs at least one connected client, since front() on an empty list is undefined. After a
    // drop, wait for the new client first.
    devserver::RoomSocketServer::ClientId onlyClient() { return host.socket().clients().front(); }

    // Identifies the registration made in SetUp and lives as long as the fixture.
    std::shared_ptr<core::Object> quitObserver = std::make_shared<core::Object>();
    int quitNotifications = 0;
    std::shared_ptr<RecordingAudienceTerVC> room;
};

TEST_F(AudienceTerVCTest, AnOpenRoomGivesItsAnchorToTheOverlaysRunsTheLoadsInOrderAndJoins) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());

    const auto detail = requestsFor("App.Seeding.Joinroom");
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].parameter("touserid"), kOpenAnchor);
    EXPECT_FALSE(detail[0].parameter("pass")) << "no password was typed";
    const auto& anchor = room->anchorInfoModel();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->usernumber, kOpenRoom);
    // The overlays must hold the very model object of the screen, so pointers are compared and not
    // just room numbers.
    EXPECT_EQ(room->roomDetailView()->anchorModel(), anchor);
    EXPECT_EQ(room->closeView()->anchorModel(), anchor);
    EXPECT_EQ(room->pointView()->todayPoint(), "5620");
    EXPECT_EQ(room->pointView()->anchorVyxNum(), kOpenRoom);
    EXPECT_EQ(room->storePopView()->webURLString(), "https://shop.vyxlive.example/8801");
    EXPECT_TRUE(room->isHaveStoreLink());
    EXPECT_NE(room->toolBarView()->tagOfIcon("liveRoom_icon_store"), 0);

    // Compared as a whole list: a step that is missing, repeated or out of place fails here.
    EXPECT_EQ(room->steps,
              (std::vector<std::string>{"queryLiveRoomOnlineUser", "connectChatRoom", "queryLiveRoomGiftDataSource",
                                        "queryLiveRoomAnchorMonthRank", "queryLiveRoomBanner"}));
    EXPECT_EQ(sentFrames()[0], (core::Json{{"type", "j"}, {"token", kViewerToken}, {"roomnumber", kOpenRoom}}));

    // enterRoom() waits for the join frame only. The answers to the HTTP loads come on their own
    // time, so they are awaited before the overlays are read.
    ASSERT_TRUE(waitFor([&] { return room->pointView()->monthRankModel() && !room->allOnlineUserContents().empty(); }));
    const auto users = requestsFor("App.Seeding.userList");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].parameter("roomnumber"), kOpenRoom);
    EXPECT_EQ(users[0].parameter("touserid"), kOpenAnchor);
    EXPECT_EQ(room->allOnlineUserContents().size(), 3u);
    EXPECT_EQ(room->roomDetailView()->onlineUserContents().size(), 3u);
    EXPECT_EQ(requestsFor("App.Seeding.Monthrank")[0].parameter("touserid"), kOpenAnchor);
    // Gifts and backpack fill two separate lists, and one arriving says nothing about the other.
    ASSERT_TRUE(waitFor([&] {
        return !room->giftView()->giftDataSource().empty() && !room->giftView()->packsackDataSource().empty();
    }));
}

TEST_F(AudienceTerVCTest, TheMonthRankRefreshesByItsIntervalUntilTheRoomScreenGoes) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    ASSERT_TRUE(waitFor([&] { return room->refreshMonthRankTimer() != nullptr; }));
    EXPECT_EQ(room->refreshMonthRankTimer()->interval(), 60) << "uptime - time of the fixture";
    // Moves the run loop's clock on by one interval, so the timer fires without a real minute
    // passing.
    core::RunLoop::main().advance(60);
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Monthrank").size() == 2; }));

    // There must be a timer for destroyAll() to stop, or the silence afterwards would prove
    // nothing.
    ASSERT_TRUE(waitFor([&] { return room->refreshMonthRankTimer() != nullptr; }));
    room->destroyAll();
    // Ten intervals go by. A timer that survived would send a third request, and the quiet period
    // below gives it time to reach the server.
    core::RunLoop::main().advance(600);
    // The condition is never true, so the loop runs for the full period.
    core::RunLoop::main().runUntil([] { return false; }, kQuietPeriod);
    EXPECT_EQ(requestsFor("App.Seeding.Monthrank").size(), 2u);
}

TEST_F(AudienceTerVCTest, APasswordRoomWaitsForFourCharactersAndLetsInOnlyTheRightOnes) {
    room = RecordingAudienceTerVC::create();
    room->setUserId(kPasswordAnchor);
    // Set before the push, so that the screen comes up with the password sheet and sends no
    // Joinroom request yet.
    room->setIsPasswordRoom(true);
    push(room);
    const auto& sheet = room->passwordView();
    EXPECT_EQ(room->view()->subviews().back(), sheet) << "over the overlays";
    EXPECT_TRUE(requestsFor("App.Seeding.Joinroom").empty());

    // Three characters are turned down on the spot: the tip appears and the server is not asked.
    ASSERT_TRUE(ui::input::typeText(sheet->passwordTF(), "123"));
    ui::input::tap(sheet->enterPasswordBtn());
    EXPECT_EQ(tipText(), "请填写房间密码");
    EXPECT_TRUE(requestsFor("App.Seeding.Joinroom").empty());

    // The field now holds "1235", long enough to be sent. This refusal comes from the server,
    // hence the wait.
    ASSERT_TRUE(ui::input::typeText(sheet->passwordTF(), "5"));
    ui::input::tap(sheet->enterPasswordBtn());
    ASSERT_TRUE(waitFor([&] { return tipText() == "密码没有蒙对哦~"; }));
    EXPECT_EQ(sheet->superview(), room->view());
    EXPECT_EQ(sheet->labels()[3]->text(), "5") << "the boxes stay as they were";
    // A refused password leaves no anchor behind, and without one no socket is opened and no join
    // is sent.
    EXPECT_FALSE(room->anchorInfoModel());
    EXPECT_TRUE(sentTypes().empty());

    // Only the last character is replaced, turning "1235" into "1234". This works because the
    // sheet kept its text after the refusal.
    ASSERT_TRUE(ui::input::deleteBackward(sheet->passwordTF()));
    ASSERT_TRUE(ui::input::typeText(sheet->passwordTF(), "4"));
    ui::input::tap(sheet->enterPasswordBtn());
    // The join frame and the player cell are awaited together, as the checks below read both.
    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 1 && room->playerCell(); }));
    EXPECT_EQ(sheet->superview(), nullptr);
    // The last request is the one that counts; an earlier one carried the wrong password.
    EXPECT_EQ(requestsFor("App.Seeding.Joinroom").back().parameter("pass"), "1234");
    EXPECT_EQ(sentFrames()[0]["roomnumber"], kPasswordRoom);
    EXPECT_EQ(room->roomDetailView()->anchorModel()->usernumber, kPasswordRoom);
    EXPECT_EQ(room->pointView()->anchorVyxNum(), kPasswordRoom);
    const auto player = room->playerCell()->txPlayer();
    EXPECT_EQ(player->playURL(), "rtmp://play.vyxlive.example/live/8723");
    EXPECT_EQ(player->playType(), kits::PLAY_TYPE_LIVE_RTMP_ACC);
}

TEST_F(AudienceTerVCTest, CancellingThePasswordLeavesWithoutALeaveFrame) {
    room = RecordingAudienceTerVC::create();
    room->setUserId(kPasswordAnchor);
    room->setIsPasswordRoom(true);
    push(room);
    ui::input::tap(room->passwordView()->closeBtn());

    // Only the root is left on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(quitNotifications, 2);
    // The list of kinds also holds closes, so an empty one after the quiet period shows that
    // neither a frame nor a close was received.
    core::RunLoop::main().runUntil([] { return false; }, kQuietPeriod);
    EXPECT_TRUE(sentFrameKinds().empty()) << "no room number, no socket";
}

TEST_F(AudienceTerVCTest, PingIsEchoedAndOnlyObjectsOtherThanPingReachTheDispatcher) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    // The host lists a member before it answers the join, so the marker can come first.
    ASSERT_TRUE(waitFor([&] { return std::find(room->received.begin(), room->received.end(), "j") != room->received.end(); }));
    // Flushes what the join still had under way, so that the clear() below really empties the list
    // for good.
    ASSERT_NO_FATAL_FAILURE(settle());
    room->received.clear();  // the room's answer to the join
    // One text for each way through: a ping is answered, an array, a bare string and broken JSON
    // are dropped, and an object of another type is passed on.
    for (const char* text : {R"({"type":"ping"})", "[1,2]", "\"b\"", "not json", R"({"type":"upponit","data":{}})"}) {
        host.socket().sendText(onlyClient(), text);
    }
    // The marker is sent after the five texts, so once it is heard they have been dealt with too.
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(room->received, std::vector<std::string>{"upponit"});
    // The join and one echo make exactly 2; an answer to any of the other texts would be a third.
    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 2; }));
    EXPECT_EQ(sentFrames().back(), (core::Json{{"type", "ping"}}));
}

TEST_F(AudienceTerVCTest, ADroppedConnectionReconnectsAndJoinsAgain) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    host.socket().drop(onlyClient());
    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 2; }));
    // The whole frame is compared, so the new connection must send the token and the room number
    // again.
    EXPECT_EQ(sentFrames()[1], (core::Json{{"type", "j"}, {"token", kViewerToken}, {"roomnumber", kOpenRoom}}));
}

TEST_F(AudienceTerVCTest, TheInputBarSendsPlainLinesAndBarrageLines) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    struct Case {
        bool barrage;
        core::Json expected;
    };
    // A plain line has status 1 and no showid, a barrage line status 0 and the showid. Because
    // whole frames are compared, a showid on the plain line would fail.
    const std::vector<Case> cases = {
        {false, {{"type", "b"}, {"token", kViewerToken}, {"roomnumber", kOpenRoom}, {"msg", "晚上好"}, {"status", 1}}},
        {true,
         {{"type", "b"},
          {"token", kViewerToken},
          {"roomnumber", kOpenRoom},
          {"msg", "晚上好"},
          {"status", 0},
          {"showid", kShowId}}},
    };
    for (const auto& c : cases) {
        const auto before = sentFrames().size();
        room->inputView()->inputMessageWithText("晚上好");
        // Set in both cases, so the result does not depend on the state left by the case before.
        room->inputView()->setBulletState(c.barrage);
        room->inputView()->submitMessage();
        ASSERT_TRUE(waitFor([&] { return sentFrames().size() == before + 1; })) << c.barrage;
        EXPECT_EQ(sentFrames().back(), c.expected);
    }
}

TEST_F(AudienceTerVCTest, TheGiftPanelGivesGiftsFromTheBackpackAndBoughtOnes) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    auto gift = GiftDetailModel::create();
    gift->giftid = "101";
    const auto panel = room->giftView();
    // The same gift goes into both lists, which leaves action as the only difference between the
    // two frames.
    panel->setGiftDataSource({gift});
    panel->setPacksackDataSource({gift});
    struct Case {
        std::shared_ptr<BasisButton> tab;
        const char* action;
    };
    // From the backpack the action is "1", for a bought gift "0".
    for (const auto& c : std::vector<Case>{{panel->packsackBtn(), "1"}, {panel->giftBtn(), "0"}}) {
        const auto before = sentFrames().size();
        // The tab is chosen before the item, since it decides which list the tap picks from and
        // which action is sent.
        panel->selectGiftTypeClicked(*c.tab);
        panel->didSelectItemAtIndexPath(*panel->collectionView(), {0, 0});
        // The amount is read from the label's text and goes out as the string "9", not as a
        // number.
        panel->giveGiftNumLabel()->setText("9");
        panel->giveGiftClicked();
        ASSERT_TRUE(waitFor([&] { return sentFrames().size() == before + 1; })) << c.action;
        EXPECT_EQ(sentFrames().back(), (core::Json{{"type", "d"},
                                                   {"action", c.action},
                                                   {"roomnumber", kOpenRoom},
                                                   {"giftnum", "9"},
                                                   {"giftid", "101"},
                                                   {"showid", kShowId},
                                                   {"token", kViewerToken}}));
    }
}

TEST_F(AudienceTerVCTest, LeavingByTheCloseCardSendsOneEndshowBeforeTheCloseAndReturnsToTheRoot) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    room->closeView()->closeButtonClicked(LiveRoomCloseView::kLeaveButton);

    ASSERT_TRUE(waitFor([&] { return sentFrameKinds().size() == 3; }));
    // The order matters: once the connection is closed, the endshow could no longer be sent.
    EXPECT_EQ(sentFrameKinds(), (std::vector<std::string>{"j", "endshow", "close"}));
    EXPECT_EQ(sentFrames()[1], (core::Json{{"type", "endshow"}, {"roomnumber", kOpenRoom}, {"token", kViewerToken}}));
    EXPECT_EQ(quitNotifications, 2) << "the shared quit's, then the audience screen's own";
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(room->wsTool()->isClosed());
}

// The screen goes without any close of its own: it leaves its room as the close card would.
TEST_F(AudienceTerVCTest, AScreenReleasedInItsRoomSendsTheEndshowBeforeTheClose) {
    struct Case {
        const char* what;
        // Runs once the room has been joined, and drops the references that the window or the
        // stack holds.
        std::function<void()> release;
    };
    const std::vector<Case> cases = {
        {"the stack cut back to its root",
         [this] { navigation->popToRootViewControllerAnimated(false); }},
        {"the window given another root",
         [this] {
             mainWindow()->setRootViewController(ui::ViewController::create());
             // The fixture holds the navigation controller as well; without this reset the old
             // stack would keep the screen alive.
             navigation.reset();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases use up the navigation stack, so each starts with a new one in the window.
        navigation = ui::NavigationController::create(ui::ViewController::create());
        mainWindow()->setRootViewController(navigation);
        const auto before = sentFrameKinds().size();
        ASSERT_NO_FATAL_FAILURE(enterRoom());
        // Weak, so that the test can see the screen go without keeping it alive.
        const std::weak_ptr<AudienceTerVC> released = room;

        c.release();
        // The fixture's own reference has to go too before the screen can be destroyed.
        room.reset();
        core::RunLoop::main().advance(1);
        // Without this check a leak would show up only as a puzzling timeout in the wait below.
        ASSERT_TRUE(released.expired());

        ASSERT_TRUE(waitFor([&] { return sentFrameKinds().size() >= before + 3; }));
        const auto kinds = sentFrameKinds();
        // Only this case's part of the log is compared. In the second case, with 3 kinds logged
        // before, that is the fourth onwards.
        EXPECT_EQ(std::vector<std::string>(kinds.begin() + static_cast<std::ptrdiff_t>(before), kinds.end()),
                  (std::vector<std::string>{"j", "endshow", "close"}));
        EXPECT_EQ(sentFrames().back(),
                  (core::Json{{"type", "endshow"}, {"roomnumber", kOpenRoom}, {"token", kViewerToken}}));
    }
}

TEST_F(AudienceTerVCTest, FollowAndLeaveLeavesOnceWhateverTheFollowAnswers) {
    struct Case {
        const char* what;
        // When false, the screen stays at its password sheet and has no anchor, so there is nobody
        // to follow and no request is expected.
        bool inRoom;
        devserver::AppServerReply reply;
        size_t follows;
    };
    const std::vector<Case> cases = {
        {"the follow succeeds", true,
         devserver::AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}}), 1},
        {"the follow fails", true, devserver::AppServerReply::envelope(500, "服务繁忙"), 1},
        {"no anchor to follow yet", false, devserver::AppServerReply::envelope(200, ""), 0},
    };
    for (const auto& c : cases) {
        answerWith("App.Seeding.Love", c.reply);
        // The request log runs on through the cases, so follows are counted as a difference.
        const auto followsBefore = requestsFor("App.Seeding.Love").size();
        quitNotifications = 0;
        room = RecordingAudienceTerVC::create();
        room->setUserId(c.inRoom ? kOpenAnchor : kPasswordAnchor);
        room->setIsPasswordRoom(!c.inRoom);
        push(room);
        // Only an open room gets an anchor without further input; waiting for one at the password
        // sheet would time out.
        if (c.inRoom) {
            ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel() != nullptr; })) << c.what;
        }

        room->closeView()->closeButtonClicked(LiveRoomCloseView::kFocusAndLeaveButton);
        ASSERT_TRUE(waitFor([&] { return quitNotifications > 0; })) << c.what;
        // The first notification ends the wait above. The extra time lets a second leave, set off
        // by the late follow answer, push the count past 2.
        core::RunLoop::main().runUntil([] { return false; }, kQuietPeriod);
        EXPECT_EQ(quitNotifications, 2) << c.what;
        EXPECT_EQ(requestsFor("App.Seeding.Love").size() - followsBefore, c.follows) << c.what;
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << c.what;
    }
}

TEST_F(AudienceTerVCTest, LeavingWhileAReconnectWaitsCallsItOff) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    host.socket().drop(onlyClient());
    // Besides the second join, the host must list the new client again, because onlyClient() is
    // about to pick it.
    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 2 && host.socket().clients().size() == 1; }));
    // The second drop waits 2 s before reconnecting; the viewer leaves meanwhile.
    host.socket().drop(onlyClient());
    // The screen must have noticed the drop before the viewer leaves, or this would be an ordinary
    // leave over an open socket.
    ASSERT_TRUE(waitFor([&] { return room->wsTool()->socketTool()->webSocket() == nullptr; }));
    room->closeView()->closeButtonClicked(LiveRoomCloseView::kLeaveButton);

    core::RunLoop::main().drain();
    // Far beyond the 2 s delay, so a reconnect that was still scheduled would fire now.
    core::RunLoop::main().advance(1000);
    EXPECT_FALSE(host.socket().waitForClients(1, kQuietPeriod));
    // No endshow appears, as there was no connection to send it over.
    EXPECT_EQ(sentTypes(), (std::vector<std::string>{"j", "j"}));
    EXPECT_EQ(quitNotifications, 2);
}

TEST_F(AudienceTerVCTest, ConnectingAgainSendsTheFirstRoomItsEndshowBeforeTheNextJoins) {
    ASSERT_NO_FATAL_FAILURE(enterRoom());
    auto next = LiveRoomAnchorModel::create();
    next->usernumber = "8950";
    // The model is swapped while the first room is still joined, so its number is no longer to be
    // found there when the endshow is due.
    room->setAnchorInfoModel(next);
    room->connectChatRoom();

    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 3; }));
    const auto frames = sentFrames();
    EXPECT_EQ(sentTypes(), (std::vector<std::string>{"j", "endshow", "j"}));
    // The endshow names the room that was joined, not the one in the current model.
    EXPECT_EQ(frames[1]["roomnumber"], kOpenRoom);
    EXPECT_EQ(frames[2]["roomnumber"], "8950");
    // The very first frame is the first room's join, so its client is the one that has to close.
    const auto firstClient = host.socket().frames().front().client;
    ASSERT_TRUE(waitFor([&] {
        const auto all = host.socket().frames();
        return std::any_of(all.begin(), all.end(), [&](const auto& frame) {
            return frame.client == firstClient && frame.kind == devserver::RoomSocketServer::ReceivedFrame::Kind::Close;
        });
    })) << "the first room's client closes";
}

}  // namespace vyx::audience_ter_vc_test_cpp
