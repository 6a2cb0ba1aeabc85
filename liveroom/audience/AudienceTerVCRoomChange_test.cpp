/*
 * Drives the audience screen against a development server that runs inside the test, and checks
 * what a change of rooms by vertical drag stops, starts and keeps. The fixture enters a room,
 * moves a simulated finger and notes the neighbour checks the server receives. A gate can hold the
 * server's answers, so that a test sees the state in the middle of a change. Answers come from
 * server threads while the screen works on the main run loop, so the tests first wait for a
 * condition and then let the loop run on. The usual order is hold, enter, drag, release, leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/RoomFrames.h"
#include "devserver/RoomServices.h"
#include "foundation/session/UserInfo.h"
#include "liveroom/audience/AudienceTerLiveFinishVC.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "liveroom/controller/LiveRoomFocusNotification.h"
#include "liveroom/controller/LiveRoomLayout.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/AudioPlayer.h"
#include "platform/kits/CallCenter.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/store/AppFolders.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "testing/LiveRoomTest.h"
#include "testing/GiftEffectPackages.h"
#include "testing/ReplyGate.h"

namespace vyx::audience_ter_vc_room_change_test_cpp {

// Fixture rooms: 10086 (8801) lies between the password room 10021 and the open 10230;
// 10410 has two neighbours, 10420 one; 10430 lies between the off-air 10300 and 10021.
constexpr const char* kThreeNeighbours = "10086";
// Both directions lead from here to 10086, because with two entries there is just one room other
// than the current one.
constexpr const char* kTwoNeighbours = "10410";
constexpr const char* kOneNeighbour = "10420";
// A drag down from here reaches the off-air 10300, a drag up the password room 10021.
constexpr const char* kOffAirBetween = "10430";

// Holds one room at a time. Tests that loop over cases enter and leave a room in each pass, while
// the server's record of frames and checks runs on through the whole test, so counts are taken
// relative to a number noted beforehand.
class AudienceRoomChangeTest : public testing::LiveRoomTest {
protected:
    void SetUp() override {
        LiveRoomTest::SetUp();
        // The gate starts closed. Opening it here means that checks are answered at once unless a
        // test calls holdChecks().
        releaseChecks();
        answerChecks();
    }

    void TearDown() override {
        // Opened before anything is torn down, so that a server thread still waiting at the gate
        // can finish its answer.
        releaseChecks();
        // A test may already have left its room and reset the pointer, hence the test for null.
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    // Pushes the audience screen for the anchor and waits until it has joined and plays.
    void enterRoom(const std::string& anchorId) {
        // Noted before the screen is pushed, so that the join frame is the first one roomFrames()
        // returns.
        framesBefore = sentFrames().size();
        room = AudienceTerVC::create();
        // The anchor has to be set before the push, which puts the screen on the stack and sets
        // off the join.
        room->setUserId(anchorId);
        push(room);
        // One frame more than before is the join. ASSERT_TRUE returns from this helper alone, so
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(waitFor([&] { return sentTypes().size() == framesBefore + 1 && room->playerCell(); }));
    }

    // Leaves the room; a check still held then answers nobody.
    void leaveRoom() {
        room->closeTheLiveRoom();
        room.reset();
        // Opened after the fixture has given up its room. This also lets go of the current gate
        // before a later holdChecks() replaces it.
        releaseChecks();
        // Waiting for the close frame keeps frames of this room out of the count that the next
        // enterRoom() takes.
        ASSERT_TRUE(waitFor([&] { return sentFrameKinds().back() == "close"; }));
    }

    // The frames the room server received since this room was entered.
    std::vector<core::Json> roomFrames() const {
        // Copied once into a local, because both iterators below must come from the same vector
        // and each call of sentFrames() may return a new one.
        const auto all = sentFrames();
        return {all.begin() + static_cast<long>(framesBefore), all.end()};
    }

    // Neighbour checks are noted as they arrive and, while held, answered once the gate opens.
    void answerChecks() {
        // Runs on a server thread. The anchor is noted before the wait, so a test can see that a
        // check has arrived while its answer is still held back.
        server_->setHandler("App.Seeding.Intobefor", [this](const devserver::RecordedRequest& request) {
            // A copy of the pointer keeps this request's gate alive even if holdChecks() puts a
            // new one in its place meanwhile.
            std::shared_ptr<testing::ReplyGate> held;
            {
                std::lock_guard lock(checksLock);
                checks.push_back(request.parameter("touserid").value_or(""));
                held = gate;
            }
            // The wait must stay outside the locked block: releaseChecks() needs the same lock to
            // open the gate, so waiting with the lock held would block both for good.
            held->wait();
            return devserver::RoomServices::intobefor(request, devserver::AppServer::Options{}.fixtures);
        });
    }
    // Puts a new, closed gate in place for the checks that arrive from now on. Call it when no
    // check is waiting, since releaseChecks() opens the current gate and could no longer reach the
    // one replaced here.
    void holdChecks() {
        std::lock_guard lock(checksLock);
        gate = std::make_shared<testing::ReplyGate>();
    }
    void releaseChecks() {
        std::lock_guard lock(checksLock);
        gate->open();
    }

    // A finger that has started a vertical pan (which begins 10 points from where the
    // finger went down): from here on the screen follows it point for point.
    ui::input::Finger panningFinger(double firstDy) {
        // The first move goes 11 points in the direction of the drag, which is just enough to
        // start the pan. Those 11 points do not count as movement of the screen, so later
        // positions have to add them.
        ui::input::Finger finger(mainWindow(), kStart);
        finger.moveTo(fingerAt(firstDy > 0 ? kSlop : -kSlop));
        return finger;
    }
    // Where the finger is when it has moved the screen by `dy`.
    static ui::Point fingerAt(double dy) { return {kStart.x, kStart.y + dy}; }

    // A vertical drag that moves the screen by `dy` and then, finger still down, to
    // `thenDy`; the release's animation runs out.
    void drag(double dy, std::optional<double> thenDy = std::nullopt) {
        auto finger = panningFinger(dy);
        // The start distance is added in the direction of the drag. For dy = 60 the finger goes
        // from y 300 to 311, where the pan starts, and then to 371, which moves the screen by 60.
        finger.moveTo(fingerAt(kSlop * (dy > 0 ? 1 : -1) + dy));
        // The sign still comes from `dy`, since the pan started in that direction. After a start
        // downwards, a `thenDy` of -20 puts the finger at 300 + 11 - 20 = 291.
        if (thenDy) finger.moveTo(fingerAt(kSlop * (dy > 0 ? 1 : -1) + *thenDy));
        finger.lift();
        core::RunLoop::main().advance(AudienceTerVC::kSwipeDuration);
    }

    static constexpr ui::Point kStart{150, 300};
    // One point more than the distance at which a pan begins, so the first move is certain to
    // start it.
    static constexpr double kSlop = 11;

    // Returns a copy taken under the lock, because server threads may add to the list while a test
    // reads it.
    std::vector<std::string> checkedAnchors() {
        std::lock_guard lock(checksLock);
        return checks;
    }

    // Counts within the current room's visit, that is from the last enterRoom() on. A change of
    // rooms does not reset it, so a join in the next room makes the count of "j" 2.
    int countOf(const std::string& type) const {
        const auto frames = roomFrames();
        return static_cast<int>(
            std::count_if(frames.begin(), frames.end(), [&](const core::Json& frame) { return frame["type"] == type; }));
    }

    // Two far drags up, the second while the first one's check is out.
    void fastDoubleDrag() {
        drag(-(threshold() + 20));
        drag(-(threshold() + 40));
    }
    // Down, back over the start line (the change starts), then released far above.
    void crossingThenFarRelease() { drag(60, -(threshold() + 40)); }

    // Sorted, so that the comparison depends on who is in the list and not on the order in which
    // they came.
    static std::vector<std::string> userIds(const JoinUserModel::List& users) {
        std::vector<std::string> ids;
        for (const auto& user : users) ids.push_back(user->userid);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // A swipe up to the next room whose detail `detail` holds: returns once the left room
    // is left and the detail asked for.
    void swipeUpHoldingTheNextDetail(testing::ReplyGate& detail) {
        // The gate is captured by reference and must outlive the held request. Call this after
        // enterRoom(), because the handler would otherwise hold the detail of the first room too.
        server_->setHandler("App.Seeding.Joinroom", [&detail](const devserver::RecordedRequest& request) {
            detail.wait();
            return devserver::RoomServices::joinroom(request, devserver::AppServer::Options{}.fixtures);
        });
        // Noted before the drag, as the request may reach the server while the drag is still being
        // played out.
        const auto detailsBefore = requestsFor("App.Seeding.Joinroom").size();
        drag(-(threshold() + 20));
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Joinroom").size() == detailsBefore + 1; }));
        // Runs what is already queued on the main loop, so the caller sees the room after its
        // reset and before the new detail.
        core::RunLoop::main().drain();
    }

    // The gift panel's own tip (a give without a pick), "" when none shows.
    std::string giftPanelTip() const {
        // The tip is a HUD placed directly in the panel, so the panel's own subviews are enough to
        // find it.
        for (const auto& view : room->giftView()->subviews()) {
            if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) return hud->detailsLabel()->text();
        }
        return "";
    }

    // The last subview is drawn on top. This and curtainAtBack() are not opposites: with the
    // password sheet above the curtain, for instance, both are false.
    bool curtainRaised() const { return room->view()->subviews().back() == room->backgroundImageV(); }
    bool curtainAtBack() const { return room->view()->subviews().front() == room->backgroundImageV(); }
    // The distance a released drag has to pass to change the room. On a screen 667 points high it
    // is 333.5 - 100 = 233.5, so a drag of t - 10 = 223.5 springs back and one of t + 20 = 253.5
    // changes.
    double threshold() const { return ui::Screen::mainScreen().bounds().height() / 2 - 100; }

    std::mutex checksLock;  // guards the two below, shared with the server's threads
    // Anchor ids in the order their checks arrived, kept over the whole test and not cleared
    // between passes.
    std::vector<std::string> checks;
    // Shared, because a handler that is waiting holds its own reference while holdChecks()
    // replaces this one.
    std::shared_ptr<testing::ReplyGate> gate = std::make_shared<testing::ReplyGate>();
    std::shared_ptr<AudienceTerVC> room;
    // Number of frames the server had received when the current room was entered; roomFrames()
    // starts there.
    std::size_t framesBefore = 0;
};

// Down picks the first entry of the neighbour list and up the last one. A drag that stays on one
// side must pass the threshold and be released, while one that crosses the start line changes the
// room at once, however short it is.
TEST_F(AudienceRoomChangeTest, DragsSpringBackOrCheckTheNeighbourOfTheirDirection) {
    struct Case {
        const char* what;
        const char* anchor;
        double dy;
        std::optional<double> thenDy;
        std::vector<std::string> checked;
    };
    const double t = threshold();
    const std::vector<Case> cases = {
        {"a short drag down springs back", kThreeNeighbours, t - 10, {}, {}},
        {"a short drag up springs back", kThreeNeighbours, -(t - 10), {}, {}},
        {"past t downwards: the first neighbour", kThreeNeighbours, t + 20, {}, {"10021"}},
        {"past t upwards: the last neighbour", kThreeNeighbours, -(t + 20), {}, {"10230"}},
        {"down, then back over the start line: the last, at once", kThreeNeighbours, 60, -20, {"10230"}},
        {"two neighbours, downwards: the other one", kTwoNeighbours, t + 20, {}, {"10086"}},
        {"two neighbours, upwards: the other one", kTwoNeighbours, -(t + 20), {}, {"10086"}},
        {"a one-entry list does nothing", kOneNeighbour, t + 20, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With the answers held, the change stops at the check, so the raised curtain and the new
        // user id can be read without a race.
        holdChecks();
        ASSERT_NO_FATAL_FAILURE(enterRoom(c.anchor));
        const auto before = checkedAnchors().size();
        if (c.thenDy) {
            // The change starts while the finger is still down.
            auto finger = panningFinger(c.dy);
            // Adds the start distance as a positive number, which fits because the case with a
            // second move starts downwards. The finger goes to 300 + 11 + 60 = 371 and then to 300
            // + 11 - 20 = 291, 20 points above the start line.
            finger.moveTo(fingerAt(kSlop + c.dy));
            finger.moveTo(fingerAt(kSlop + *c.thenDy));
            // The check has to come before the finger is lifted, which shows that crossing the
            // line starts the change and not the release.
            ASSERT_TRUE(waitFor([&] { return checkedAnchors().size() == before + 1; }));
            EXPECT_TRUE(room->isChangingRoom());
            finger.lift();
            core::RunLoop::main().advance(AudienceTerVC::kSwipeDuration);
        } else {
            drag(c.dy);
        }
        // The view is back at the top in both outcomes, whether the drag sprang back or started a
        // change.
        EXPECT_EQ(room->view()->frame().minY(), 0);
        if (!c.checked.empty()) {
            ASSERT_TRUE(waitFor([&] { return checkedAnchors().size() == before + 1; }));
            EXPECT_TRUE(curtainRaised());
        }
        // The condition is never true, so the loop runs for the full 0.1 seconds. That gives an
        // unwanted check time to arrive before the list is compared.
        core::RunLoop::main().runUntil([] { return false; }, 0.1);
        const auto all = checkedAnchors();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.checked);
        // The screen takes over the neighbour's id while the check is still unanswered; a refused
        // change has to put the old one back.
        EXPECT_EQ(room->userId(), c.checked.empty() ? c.anchor : c.checked.front());
        ASSERT_NO_FATAL_FAILURE(leaveRoom());
    }
}

// Both moves ask for a change twice, and the second request falls into the first change. Just one
// check, one leave and one join may come of it.
TEST_F(AudienceRoomChangeTest, OneChangeAtATimeLeavesOneRoomAndEntersOneWithOnlyItsLists) {
    struct Case {
        const char* what;
        std::function<void()> moves;
    };
    const std::vector<Case> cases = {
        {"a fast double drag", [this] { fastDoubleDrag(); }},
        {"a crossing followed by a far release", [this] { crossingThenFarRelease(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        holdChecks();
        ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
        // Waits for the left room's list, so that there is something that could wrongly be carried
        // over.
        ASSERT_TRUE(waitFor([&] { return !room->allOnlineUserContents().empty(); }));
        const auto checksBefore = checkedAnchors().size();
        c.moves();
        ASSERT_TRUE(waitFor([&] { return checkedAnchors().size() == checksBefore + 1; }));
        releaseChecks();

        // The three frames are the join in 8801, its endshow and the join in 8950. The order
        // matters: the old room is left before the new one is entered.
        ASSERT_TRUE(waitFor([&] { return roomFrames().size() == 3; }));
        // Time for a second change to show itself; the counts below would then be higher.
        core::RunLoop::main().runUntil([] { return false; }, 0.3);
        EXPECT_EQ(checkedAnchors().size(), checksBefore + 1);
        const auto frames = roomFrames();
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[1]["type"], "endshow");
        EXPECT_EQ(frames[1]["roomnumber"], "8801");
        EXPECT_EQ(frames[2]["type"], "j");
        EXPECT_EQ(frames[2]["roomnumber"], "8950");
        EXPECT_EQ(room->anchorInfoModel()->usernumber, "8950");
        EXPECT_FALSE(curtainRaised());
        // The list request is matched by room number, since the left room has asked for its own
        // list as well.
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.userList").back().parameter("roomnumber") == "8950"; }));
        core::RunLoop::main().runUntil([] { return false; }, 0.3);
        // The new room's list and the viewer's own join there, none of the left room's.
        const std::vector<std::string> users{"20001", "20002", "20003", kViewerUserId};
        // The room and its top bar each keep a list, so both are compared.
        EXPECT_EQ(userIds(room->allOnlineUserContents().users()), users);
        EXPECT_EQ(userIds(room->roomDetailView()->onlineUserContents()), users);
        EXPECT_TRUE(room->chatMessageView()->messages().empty()) << "the left room's chat is gone";
        ASSERT_NO_FATAL_FAILURE(leaveRoom());
    }
}

// The neighbour is checked before anything of the current room is given up. When the check turns
// out badly, the socket, the stream and the id must be those from before the drag.
TEST_F(AudienceRoomChangeTest, AnOffAirOrUnreachableNeighbourLeavesTheViewerInTheirRoom) {
    struct Case {
        const char* what;
        bool checkFails;
    };
    for (const auto& c : std::vector<Case>{{"an off-air neighbour", false}, {"a failed check", true}}) {
        SCOPED_TRACE(c.what);
        // This answer replaces the fixture's handler for the rest of the test and nothing in the
        // loop puts that back, so the failing case has to be the last one.
        if (c.checkFails) answerWith("App.Seeding.Intobefor", devserver::AppServerReply::envelope(500, "服务繁忙"));
        ASSERT_NO_FATAL_FAILURE(enterRoom(kOffAirBetween));
        // Kept to compare identity afterwards: a socket that was closed and opened anew would be
        // another object.
        const auto socket = room->wsTool();
        const auto player = room->playerCell()->txPlayer();

        drag(threshold() + 20);
        ASSERT_TRUE(waitFor([&] { return !room->isChangingRoom(); }));
        EXPECT_TRUE(curtainAtBack());
        EXPECT_EQ(room->userId(), kOffAirBetween);
        EXPECT_EQ(room->wsTool(), socket);
        EXPECT_FALSE(socket->isClosed());
        // No endshow was sent, so for the server the viewer has been in the room without a break.
        EXPECT_EQ(countOf("endshow"), 0);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(player->playURL(), "rtmp://play.vyxlive.example/live/8980");
        ASSERT_NO_FATAL_FAILURE(leaveRoom());
    }
}

// The password is asked for after the old room has been left and before the new one is joined.
// Cancelling therefore has no room to return to and leaves the screen altogether.
TEST_F(AudienceRoomChangeTest, APasswordNeighbourAsksAboveTheCurtainAndItsCancelLeaves) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(kOffAirBetween));
    drag(-(threshold() + 20));
    const auto& sheet = room->passwordView();
    ASSERT_TRUE(waitFor([&] { return sheet->superview() != nullptr; }));
    const auto& layers = room->view()->subviews();
    EXPECT_EQ(sheet->superview(), room->view());
    // Compares positions among the subviews: a higher index lies further to the front, so the
    // sheet must come after the curtain.
    EXPECT_GT(std::find(layers.begin(), layers.end(), sheet) - layers.begin(),
              std::find(layers.begin(), layers.end(), room->backgroundImageV()) - layers.begin());
    EXPECT_EQ(room->userId(), "10021");
    EXPECT_TRUE(room->passwordView()->passwordTF()->isFirstResponder());
    // tap() returns the view that was hit. Getting the button itself back proves that neither
    // curtain nor overlay catches the touch, and the same tap cancels the sheet.
    EXPECT_EQ(ui::input::tap(sheet->closeBtn()), sheet->closeBtn()) << "nothing covers the sheet";

    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    core::RunLoop::main().runUntil([] { return false; }, 0.2);
    // There is no second "j", because the password room was never joined, and no second "endshow"
    // from the cancel.
    EXPECT_EQ(sentFrameKinds(), (std::vector<std::string>{"j", "endshow", "close"})) << "one leave, for the room left";
}

// The player cell and its player live through the change. The stream is stopped, the player is
// given the new address, and the video stays in the same container view.
TEST_F(AudienceRoomChangeTest, ThePlayerStopsOnLeavingAndPlaysTheNextRoomInTheSameContainer) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    const auto cell = room->playerCell();
    const auto player = cell->txPlayer();
    EXPECT_EQ(player->playURL(), "rtmp://play.vyxlive.example/live/8801");
    EXPECT_EQ(player->playType(), kits::PLAY_TYPE_LIVE_RTMP_ACC);
    EXPECT_EQ(player->videoView()->superview(), cell->superView());
    EXPECT_EQ(cell->superView()->superview(), cell);
    // With automatic adjustment off and both bounds at the same value, the cache time has no range
    // in which to drift.
    EXPECT_FALSE(player->config()->bAutoAdjustCacheTime());
    EXPECT_EQ(player->config()->minAutoAdjustCacheTime(), 1.0);
    EXPECT_EQ(player->config()->maxAutoAdjustCacheTime(), 1.0);
    EXPECT_TRUE(player->enableHWAcceleration());
    // The cell is its player's own listener. The cast compares both pointers as the listener type,
    // whose part may lie at another address than the start of the cell.
    EXPECT_EQ(player->delegate().get(), static_cast<kits::TXLivePlayListener*>(cell.get()));
    const auto setups = std::count(player->calls().begin(), player->calls().end(), "setupVideoWidget");
    EXPECT_EQ(setups, 1);

    drag(-(threshold() + 20));
    ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel()->usernumber == "8950" && player->isPlaying(); }));
    EXPECT_EQ(room->playerCell(), cell);
    EXPECT_EQ(cell->txPlayer(), player);
    const auto& calls = player->calls();
    const auto stop = std::find(calls.begin(), calls.end(), "stopPlay");
    ASSERT_NE(stop, calls.end());
    // The widget is removed directly after the stop, with no other player call in between.
    EXPECT_EQ(*(stop + 1), "removeVideoWidget");
    EXPECT_EQ(calls.back(), "startPlay");
    EXPECT_EQ(player->playURL(), "rtmp://play.vyxlive.example/live/8950");
    EXPECT_EQ(player->videoView()->superview(), cell->superView());
    // Still 1 over both rooms: the second start needs no new setup call.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setupVideoWidget"), 1);
}

// The rectangle travels as text in the notification's payload, so other payloads can reach the
// same handler and have to leave the frame as it is.
TEST_F(AudienceRoomChangeTest, APKRectangleMovesTheVideoAndUnreadableTextIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    const auto container = room->playerCell()->superView();
    const ui::Rect half{0, 120, 375, 333.5};
    auto& center = core::NotificationCenter::defaultCenter();
    center.post(LiveRoomAudienceUpdatePlayerSizeNTSName, nullptr, ui::toString(half));
    // The frame has its final value at once; the movement seen on screen is the layer's animation,
    // checked next.
    EXPECT_EQ(container->frame(), half);
    const auto* move = container->layer()->animationForKey("position");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->duration, AudiencePlayerCell::kPlayerMoveDuration);
    core::RunLoop::main().advance(AudiencePlayerCell::kPlayerMoveDuration);

    // A text that is no rectangle, a null and a number: one payload of the right type and two of
    // the wrong one.
    for (const core::Json& unreadable : {core::Json("not a rect"), core::Json(), core::Json(7)}) {
        center.post(LiveRoomAudienceUpdatePlayerSizeNTSName, nullptr, unreadable);
        EXPECT_EQ(container->frame(), half) << unreadable.dump();
    }
}

// A swipe to the right moves the overlays out by one screen width and shows the separate close
// button; a swipe to the left undoes both. Repeating a swipe must not move them further, so x
// stays at the width and does not become twice that.
TEST_F(AudienceRoomChangeTest, SwipesSlideTheOverlaysOutAndBack) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    const double width = ui::Screen::mainScreen().bounds().width();
    struct Case {
        ui::SwipeDirection direction;
        double roomX;
        bool closeShows;
    };
    const std::vector<Case> cases = {
        {ui::SwipeDirectionRight, width, true},
        {ui::SwipeDirectionRight, width, true},  // already out: nothing
        {ui::SwipeDirectionLeft, 0, false},
        {ui::SwipeDirectionLeft, 0, false},  // already in: nothing
    };
    for (const auto& c : cases) {
        ui::input::swipe(room->view(), c.direction);
        core::RunLoop::main().advance(AudienceTerVC::kSwipeDuration);
        EXPECT_EQ(room->superView()->frame().minX(), c.roomX);
        EXPECT_EQ(room->closeBtn()->isHidden(), !c.closeShows);
    }
    EXPECT_TRUE(checkedAnchors().empty()) << "a sideways drag changes no room";

    // The swipes leave a collection view's touches (the gift panel's pages) to it.
    auto swipe = ui::SwipeGestureRecognizer::create();
    auto grid = ui::CollectionView::create({}, ui::FlowLayout::create());
    auto onGrid = ui::GestureRecognizer::create();
    grid->addGestureRecognizer(onGrid);
    auto plain = ui::View::create();
    auto onPlainView = ui::GestureRecognizer::create();
    plain->addGestureRecognizer(onPlainView);
    EXPECT_FALSE(room->gestureRecognizerShouldRecognizeSimultaneously(*swipe, *onGrid));
    EXPECT_TRUE(room->gestureRecognizerShouldRecognizeSimultaneously(*swipe, *onPlainView));
}

// Going to the background ends the gift effects and lets the device sleep again, and coming back
// reverses both. A phone call changes none of this, and neither event touches the stream or the
// socket.
TEST_F(AudienceRoomChangeTest, BackgroundAndCallsLeaveStreamAndSocketAlone) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    const auto player = room->playerCell()->txPlayer();
    auto& center = core::NotificationCenter::defaultCenter();
    auto& app = ui::Application::sharedApplication();

    center.post(ui::kApplicationDidEnterBackgroundNotification);
    EXPECT_EQ(room->giftEffectView(), nullptr);
    EXPECT_FALSE(app.isIdleTimerDisabled());
    center.post(ui::kApplicationWillEnterForegroundNotification);
    EXPECT_NE(room->giftEffectView(), nullptr);
    EXPECT_TRUE(app.isIdleTimerDisabled());

    room->callCenter()->simulateCallState("call-1", kits::CallState::Incoming);
    room->callCenter()->simulateCallState("call-1", kits::CallState::Disconnected);
    core::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_NE(room->giftEffectView(), nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(room->wsTool()->isClosed());
    // The single join means that the viewer was neither signed out nor joined a second time.
    EXPECT_EQ(sentTypes(), std::vector<std::string>{"j"});
}

// The room is left while a neighbour check is out. When the answer finally comes it must not carry
// on with the change, or a room already left would join the neighbour's.
TEST_F(AudienceRoomChangeTest, LeavingWhileTheNeighbourIsCheckedEndsTheChange) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::size_t stack;  // screens on the navigation stack afterwards
    };
    // The functions capture the fixture and read `room` when they are called, so each pass acts on
    // the room it has just entered, although the table is built before there is one.
    const std::vector<Case> cases = {
        {"the show ends", [this] { host.sendToRoom("8801", devserver::RoomFrames::roomOut()); }, 3},
        {"the close card's leave",
         [this] { room->closeViewWithUserClickedBtnIdx(*room->closeView(), LiveRoomCloseView::kLeaveButton); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        holdChecks();
        ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
        const auto player = room->playerCell()->txPlayer();
        const auto checksBefore = checkedAnchors().size();
        drag(-(threshold() + 20));
        ASSERT_TRUE(waitFor([&] { return checkedAnchors().size() == checksBefore + 1; }));

        c.leave();
        ASSERT_TRUE(waitFor([&] { return room->wsTool()->isClosed(); }));
        core::RunLoop::main().advance(1);
        // The check is answered after the socket has closed, which is the order under test.
        releaseChecks();
        core::RunLoop::main().runUntil([] { return false; }, 0.3);
        core::RunLoop::main().advance(1);

        EXPECT_EQ(countOf("j"), 1) << "no join in the neighbour's room";
        // The last detail asked for is still the viewer's own room, so the late answer did not
        // even start to load the neighbour.
        EXPECT_EQ(requestsFor("App.Seeding.Joinroom").back().parameter("touserid").value_or(""), kThreeNeighbours);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(room->isChangingRoom());
        const auto& stack = navigation->viewControllers();
        EXPECT_EQ(stack.size(), c.stack);
        // The end of the show puts one finish screen on the stack of three, while leaving by the
        // card goes back to the root without one.
        EXPECT_EQ(std::count_if(stack.begin(), stack.end(),
                                [](const auto& screen) {
                                    return std::dynamic_pointer_cast<AudienceTerLiveFinishVC>(screen) != nullptr;
                                }),
                  c.stack == 3 ? 1 : 0);
        // Takes the screens of this pass off the stack, so that the next one starts from the root
        // and its stack size can be compared with a fixed number.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_NO_FATAL_FAILURE(leaveRoom());
    }
}

// Gives the left room a moved video, a running PK and admin rights for the viewer, then looks at
// the gap between the rooms. All three must be gone before the new detail arrives, not just be
// overwritten by it.
TEST_F(AudienceRoomChangeTest, TheNextRoomStartsCleanUntilItsOwnJoin) {
    ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", kViewerUserId}, {"nickname", "观众"}}, 0));
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    ASSERT_TRUE(waitFor([&] { return room->joinUserModel() != nullptr; }));
    const auto cell = room->playerCell();
    host.sendToRoom("8801", devserver::RoomFrames::pkLayout({{"tousernickname", "对手"}}));
    host.sendToRoom("8801", devserver::RoomFrames::pk({{"type", "5"}, {"time", "300"}}));
    host.sendToRoom("8801", devserver::RoomFrames::userFieldChanged("is_admin", "1"));
    ASSERT_TRUE(waitFor([&] {
        return room->joinUserModel() && room->joinUserModel()->is_admin == "1" && !room->pkScheduleView()->isHidden();
    }));
    const auto layout = LiveRoomLayout::forMainScreen(false);
    // Makes sure that the PK really has moved the frames. Without that, finding the default layout
    // after the swipe would prove nothing.
    ASSERT_NE(cell->superView()->frame(), layout.superView);
    ASSERT_NE(room->chatMessageView()->frame(), layout.chatMessage);

    // The new room's detail waits, so the state between the two rooms shows.
    testing::ReplyGate detail;
    ASSERT_NO_FATAL_FAILURE(swipeUpHoldingTheNextDetail(detail));
    EXPECT_EQ(cell->superView()->frame(), layout.superView);
    EXPECT_EQ(room->chatMessageView()->frame(), layout.chatMessage);
    EXPECT_TRUE(room->pkScheduleView()->isHidden());
    EXPECT_TRUE(room->pkObjectView()->isHidden());
    EXPECT_EQ(room->joinUserModel(), nullptr) << "no admin rights carried over";

    detail.open();
    ASSERT_TRUE(waitFor([&] { return room->joinUserModel() != nullptr; }));
    EXPECT_EQ(room->anchorInfoModel()->usernumber, "8950");
    // The new join brings a user model of its own, in which the admin field set in the left room
    // is empty.
    EXPECT_EQ(room->joinUserModel()->is_admin, "");
}

// Fills the left room with a playing effect, its music, a queue, gift rows and a banner. The
// change destroys the effect player and builds a new one, which takes over the viewer's settings
// but none of the content.
TEST_F(AudienceRoomChangeTest, NothingOfTheLeftRoomsGiftsPlaysOrShowsInTheNext) {
    namespace packages = testing::GiftEffectPackages;
    // An effect that plays until it is stopped, with its music.
    auto files = packages::flash("1001", 20, {{"version", 1}, {"size_x", 720}, {"size_y", 1280}, {"repeat", 0}});
    files["1001.mp3"] = packages::mp3();
    packages::writeFolder(store::AppFolders::documents() / "1001", files);
    const auto gift = [](const std::string& sender) {
        return devserver::RoomFrames::gift(
            {{"userid", sender},
             {"nickname", "u" + sender},
             {"giftnum", "1"},
             {"giftinfo", {{"giftid", "1001"}, {"gifflash", "rocket.svga"}, {"gifturl", "https://g/1001.zip"}, {"version", "1"}}}});
    };
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    // Held weakly, since the test wants to see the player destroyed; a strong reference would keep
    // it alive.
    std::weak_ptr<TarnAnimationView> leftPlayer = room->giftEffectView();
    // Six gifts from two senders: one effect plays and five wait, hence the queue of 5 below. The
    // rows are counted by sender, so there are 2.
    for (int i = 0; i < 3; ++i) {
        host.sendToRoom("8801", gift("20001"));
        host.sendToRoom("8801", gift("20002"));
    }
    host.sendToRoom("8801", devserver::RoomFrames::show({{"type", 3}, {"sendmsg", "全站"}}));
    std::shared_ptr<FlashViewNew> flash;
    std::shared_ptr<kits::AudioPlayer> music;
    ASSERT_TRUE(waitFor([&] {
        // The locked pointer lives for one call of the condition. The flash view and the music are
        // kept on purpose, so that their state can be read after their player is gone.
        const auto player = leftPlayer.lock();
        flash = player->flashView();
        music = player->backgroundMusicPlayer();
        return flash && flash->isPlaying() && music && player->queuedEffects().size() == 5 &&
               room->giftShowView()->giftShowContents().size() == 2 && !room->giftNTSView()->isHidden();
    }));
    room->giftResultSwitchEvents();
    room->giftResultSwitchEvents();
    room->giftMusicSwitchEvents();

    drag(-(threshold() + 20));
    ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel()->usernumber == "8950" && countOf("j") == 2; }));
    // Being destroyed does not by itself stop what the test still holds, so the flash view and the
    // music are checked separately below.
    EXPECT_TRUE(leftPlayer.expired());
    EXPECT_FALSE(flash->isPlaying());
    EXPECT_EQ(flash->superview(), nullptr);
    EXPECT_FALSE(music->isPlaying());
    const auto& player = room->giftEffectView();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->superview(), room->superView());
    EXPECT_TRUE(player->queuedEffects().empty());
    EXPECT_TRUE(player->currentEffect().is_null());
    EXPECT_TRUE(player->aniPlaying());
    EXPECT_FALSE(player->isSwitchSoundOn()) << "the viewer's choice stays";
    EXPECT_TRUE(room->giftShowView()->giftShowContents().empty());
    EXPECT_TRUE(room->giftNTSView()->isHidden());
    EXPECT_TRUE(room->giftNTSView()->giftShowContetns().empty());

    host.sendToRoom("8950", gift("20001"));
    ASSERT_TRUE(waitFor([&] { return room->giftShowView()->giftShowContents().size() == 1; }));
    // Sender 20001 gave the same gift three times in the left room. A row that had survived would
    // go on counting from there and show more than 1.
    EXPECT_EQ(room->giftShowView()->giftShowContents()[0]->giftnum, "1") << "a new row, not the left room's";
}

// The viewer asks to follow and leave, but swipes on before the follow is answered. The leave
// belonged to the old room, so the late answer must not close the new one.
TEST_F(AudienceRoomChangeTest, AFollowAndLeaveAnsweredAfterASwipeLeavesTheNewRoomAlone) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    testing::ReplyGate follow;
    server_->setHandler("App.Seeding.Love", [&follow](const devserver::RecordedRequest&) {
        follow.wait();
        return devserver::AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}});
    });
    room->closeViewWithUserClickedBtnIdx(*room->closeView(), LiveRoomCloseView::kFocusAndLeaveButton);
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Love").size() == 1; }));
    drag(-(threshold() + 20));
    ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel()->usernumber == "8950" && countOf("j") == 2; }));
    const auto socket = room->wsTool();

    // Answered once the new room is joined, with its socket noted above for comparison.
    follow.open();
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    core::RunLoop::main().advance(1);
    EXPECT_EQ(room->wsTool(), socket);
    EXPECT_FALSE(socket->isClosed());
    EXPECT_EQ(navigation->topViewController(), room);
    EXPECT_EQ(countOf("endshow"), 1) << "the left room's only";
}

// The first room has a working shop and the next one announces a shop with an address that is not
// accepted. The old address must not stay behind in its place.
TEST_F(AudienceRoomChangeTest, ARefusedShopAddressKeepsNoShopOfTheRoomBefore) {
    server_->setHandler("App.Seeding.Joinroom", [](const devserver::RecordedRequest& request) {
        auto reply = devserver::RoomServices::joinroom(request, devserver::AppServer::Options{}.fixtures);
        // The other rooms get the fixture's answer unchanged, so the first room still opens with
        // its own shop.
        if (request.parameter("touserid") != "10230") return reply;
        // The reply holds its body as text, so it is parsed, changed and written back.
        auto body = core::json::parse(reply.body);
        body["data"]["achorinfo"]["shoping"] = "1";
        body["data"]["achorinfo"]["shopingurl"] = "javascript:alert(1)";
        reply.body = body.dump();
        return reply;
    });
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    ASSERT_TRUE(room->isHaveStoreLink());
    EXPECT_EQ(room->storePopView()->webView()->URL(), "https://shop.vyxlive.example/8801");

    drag(-(threshold() + 20));
    ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel()->usernumber == "8950"; }));
    EXPECT_FALSE(room->isHaveStoreLink());
    // A tag of 0 means that the tool bar has no such icon.
    EXPECT_EQ(room->toolBarView()->tagOfIcon("liveRoom_icon_store"), 0);
    EXPECT_EQ(room->storePopView()->webView()->URL(), "about:blank");
}

// Two requests go out in one room and are answered in the next. Neither may announce a follow,
// change a button, open a user card or show a tip there.
TEST_F(AudienceRoomChangeTest, AnswersOfTheUserCardRoadForALeftRoomChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    int announced = 0;
    auto observer = std::make_shared<core::Object>();
    core::NotificationCenter::defaultCenter().addObserver(observer, LiveRoomUserFocusAnchorNTSName,
                                                          [&](const core::Notification&) { ++announced; });
    testing::ReplyGate replies;
    for (const char* service : {"App.Seeding.Love", "App.User.Userinfo"}) {
        server_->setHandler(service, [&replies](const devserver::RecordedRequest&) {
            replies.wait();
            // One body serves both services: status and message for the follow, `userinfo` for the
            // card.
            return devserver::AppServerReply::envelope(
                200, "", {{"status", 1}, {"msg", "关注成功"}, {"userinfo", {{"userid", "20002"}}}});
        });
    }
    room->focusUserWithUserId(kThreeNeighbours);
    room->lookUserDetailMessageWithUserId("20002");
    ASSERT_TRUE(waitFor([&] {
        return requestsFor("App.Seeding.Love").size() == 1 && requestsFor("App.User.Userinfo").size() == 1;
    }));
    drag(-(threshold() + 20));
    ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel()->usernumber == "8950"; }));
    // Read after the swipe and before the answers, so the comparison below shows what the late
    // answers did and not what the change of rooms did.
    const auto followButton = room->roomDetailView()->userActionBtn()->isSelected();
    const auto closeCardAnswer = room->closeView()->rightBtn()->titleForState(ui::ControlState::Normal);

    replies.open();
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    core::RunLoop::main().advance(1);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(room->roomDetailView()->userActionBtn()->isSelected(), followButton);
    EXPECT_EQ(room->closeView()->rightBtn()->titleForState(ui::ControlState::Normal), closeCardAnswer);
    EXPECT_EQ(room->userDetailMessageView()->userModel(), nullptr) << "no card opens in the new room";
    EXPECT_TRUE(tipText().empty());
}

// The pick belongs to the room it was made in. After a swipe the panel has to ask for a new one,
// both while the new gift list is still on its way and after it has come.
TEST_F(AudienceRoomChangeTest, AGiftPickedInTheLeftRoomIsNeverGivenInTheNext) {
    testing::ReplyGate nextList;
    // Atomic, because the test writes it while server threads read it.
    std::atomic<bool> holdLists{false};
    server_->setHandler("App.Goods.LiveGoodlist", [&](const devserver::RecordedRequest&) {
        if (holdLists) nextList.wait();
        return devserver::AppServerReply::envelope(
            200, "", {{"list", {{{"giftid", "101"}, {"giftname", "玫瑰"}, {"giftprice", "1"}},
                                {{"giftid", "205"}, {"giftname", "火箭"}, {"giftprice", "500"}}}}});
    });
    struct Case {
        const char* what;
        bool holdNextList;
    };
    for (const auto& c : std::vector<Case>{{"the next room's gift list still on its way", true},
                                           {"the next room's gift list come", false}}) {
        SCOPED_TRACE(c.what);
        holdLists = false;
        // The pass before has opened the gate at its end, so it is closed again here. The list of
        // the first room still gets through, since `holdLists` is false until just before the
        // swipe.
        nextList.close();
        ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
        const auto panel = room->giftView();
        ASSERT_TRUE(waitFor([&] { return panel->giftDataSource().size() == 2; }));
        panel->showGiftView();
        core::RunLoop::main().advance(1);
        ui::input::tap(panel->collectionView()->cellForItemAtIndexPath({0, 0}));
        ASSERT_TRUE(panel->selectGiftModel() && panel->selectGiftModel()->giftid == "101");
        // The figure is the price of the picked gift, 1 for gift 101. Without a pick the text has
        // no number, which the check after the swipe relies on.
        EXPECT_EQ(panel->tipicLabel()->text(), "收礼人可获得1魅力值");
        ui::input::tap(panel->giveGiftBtn());
        ASSERT_TRUE(waitFor([&] { return countOf("d") == 1; }));
        EXPECT_EQ(roomFrames().back()["giftid"], "101");
        EXPECT_EQ(roomFrames().back()["roomnumber"], "8801");
        panel->hideGiftView();
        core::RunLoop::main().advance(1);

        holdLists = c.holdNextList;
        const auto listsBefore = requestsFor("App.Goods.LiveGoodlist").size();
        drag(-(threshold() + 20));
        ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel()->usernumber == "8950" && countOf("j") == 2; }));
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Goods.LiveGoodlist").size() == listsBefore + 1; }));
        // A held list counts as an unanswered request, so waiting for all replies makes sense just
        // in the other case.
        if (!c.holdNextList) {
            ASSERT_TRUE(waitForEveryReply());
        }
        panel->showGiftView();
        core::RunLoop::main().advance(1);
        EXPECT_EQ(panel->tipicLabel()->text(), "收礼人可获得魅力值");
        for (const auto& cell : panel->collectionView()->visibleCells()) EXPECT_FALSE(cell->isSelected());
        // The button is still there to be hit, so it is the missing pick that stops the gift and
        // not a covered or hidden button.
        EXPECT_EQ(ui::input::tap(panel->giveGiftBtn()), panel->giveGiftBtn());
        EXPECT_EQ(giftPanelTip(), "请选择礼物");
        core::RunLoop::main().runUntil([] { return false; }, 0.3);
        EXPECT_EQ(countOf("d"), 1) << "no gift for an anchor the viewer never chose";

        // Opened in both cases, so no handler is left waiting when the room goes away and the gate
        // is used again.
        nextList.open();
        ASSERT_NO_FATAL_FAILURE(leaveRoom());
    }
}

// The panel object is the same in both rooms, so its lists have to be emptied by the change. The
// next room's seat request fails, which means that no new data could hide old entries.
TEST_F(AudienceRoomChangeTest, TheOnlinePanelHoldsNothingOfTheLeftRoom) {
    // Each anchor has fans and seats of their own; the next room's seats fail.
    testing::ReplyGate fans;
    std::atomic<bool> holdFans{false};
    server_->setHandler("App.User.Pointlist", [&](const devserver::RecordedRequest& request) {
        const auto anchor = request.parameter("touserid").value_or("");
        // Holds just the left anchor's fans; requests for another anchor are answered at once.
        if (holdFans && anchor == kThreeNeighbours) fans.wait();
        return devserver::AppServerReply::envelope(200, "", {{"list", {{{"userid", "fan-of-" + anchor}}}}});
    });
    server_->setHandler("App.Seeding.Guibing", [](const devserver::RecordedRequest& request) {
        const auto anchor = request.parameter("roomuserid").value_or("");
        if (anchor != kThreeNeighbours) return devserver::AppServerReply::envelope(500, "没有席位");
        return devserver::AppServerReply::envelope(
            200, "", {{"guard", {{{"userid", "guard-of-" + anchor}}}}, {"guizhu", {{{"userid", "noble-of-" + anchor}}}}});
    });
    struct Case {
        const char* what;
        bool fansAnswerLate;  // the left anchor's fans answer after the swipe
    };
    for (const auto& c : std::vector<Case>{{"the fans answered before the swipe", false},
                                           {"the fans' answer held past the swipe", true}}) {
        SCOPED_TRACE(c.what);
        holdFans = c.fansAnswerLate;
        fans.close();
        ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
        const auto panel = room->onlineUserView();
        panel->showOnlineUserView();
        ASSERT_TRUE(waitFor([&] { return panel->guardContents().size() == 1 && panel->gzContents().size() == 1; }));
        const auto fansBefore = requestsFor("App.User.Pointlist").size();
        panel->onlineTypeClicked(LiveRoomOnlineUserView::kFansRankTab);
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.User.Pointlist").size() == fansBefore + 1; }));
        if (!c.fansAnswerLate) {
            ASSERT_TRUE(waitFor([&] { return !panel->userContents().empty(); }));
            EXPECT_EQ(panel->userContents()[0]->userid, "fan-of-10086");
        }
        panel->dismiss();
        core::RunLoop::main().advance(1);

        drag(-(threshold() + 20));
        ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel()->usernumber == "8950" && countOf("j") == 2; }));
        // In the first case nobody is waiting and this has no effect; in the second the left
        // anchor's fans are answered now, in the wrong room.
        fans.open();
        // The replies must have arrived and been handled on the main loop before empty lists mean
        // anything.
        ASSERT_TRUE(waitForEveryReply());
        core::RunLoop::main().drain();
        EXPECT_TRUE(panel->userContents().empty());
        EXPECT_TRUE(panel->guardContents().empty());
        EXPECT_TRUE(panel->gzContents().empty());

        const auto seatsBefore = requestsFor("App.Seeding.Guibing").size();
        panel->showOnlineUserView();
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Guibing").size() == seatsBefore + 1; }));
        // The panel asks with the new anchor's id, so it has not kept the one from the left room.
        EXPECT_EQ(requestsFor("App.Seeding.Guibing").back().parameter("roomuserid"), "10230");
        ASSERT_TRUE(waitForEveryReply());
        core::RunLoop::main().drain();
        EXPECT_EQ(panel->kindType(), LiveRoomOnlineUserView::kFansRankTab) << "the tab stays";
        EXPECT_EQ(panel->userTable()->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(panel->guardContents().empty()) << "a failed seat list keeps no seats of the left room";
        EXPECT_TRUE(panel->gzContents().empty());
        panel->dismiss();
        core::RunLoop::main().advance(1);
        ASSERT_NO_FATAL_FAILURE(leaveRoom());
    }
}

// The next room's rank request fails, so an old rank would stay visible if the change did not
// clear it. The bar, strip, banners and shop icon are checked twice: in the gap before the new
// detail and after the replies.
TEST_F(AudienceRoomChangeTest, TheTopBarAndThePointStripStartOverInTheNextRoom) {
    // The left anchor is first this month; the next one's rank cannot be had.
    server_->setHandler("App.Seeding.Monthrank", [](const devserver::RecordedRequest& request) {
        if (request.parameter("touserid") != kThreeNeighbours) return devserver::AppServerReply::envelope(500, "没有榜单");
        return devserver::AppServerReply::envelope(
            200, "", {{"data", {{"status", "1"}, {"rank", "1"}, {"show", "1"}, {"msg", "月榜第1名"},
                                {"shortmsg", "第1名"}, {"time", "0"}, {"uptime", "0"}}}});
    });
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    const auto& bar = room->roomDetailView();
    const auto& strip = room->pointView();
    // Following selects the button in the left room, so that its reset after the swipe can be
    // seen.
    room->focusUserWithUserId(kThreeNeighbours);
    ASSERT_TRUE(waitFor([&] {
        return strip->monthRankModel() && bar->userActionBtn()->isSelected() && room->bannerContents() &&
               !room->bannerScrollView()->isHidden() && !bar->onlineUserContents().empty();
    }));
    // Lets the strip's scrolling text come to rest, which the next check requires.
    core::RunLoop::main().advance(1);
    ASSERT_TRUE(strip->scrollLabelView()->isSettled());
    ASSERT_EQ(bar->onlineUserNumLabel()->text(), "3401热度");
    ASSERT_NE(room->toolBarView()->tagOfIcon("liveRoom_icon_store"), 0);

    // The new room's detail waits, so the state between the two rooms shows.
    testing::ReplyGate detail;
    ASSERT_NO_FATAL_FAILURE(swipeUpHoldingTheNextDetail(detail));
    EXPECT_EQ(bar->onlineUserNumLabel()->text(), "0热度");
    EXPECT_EQ(bar->anchorNameLabel()->text(), "");
    EXPECT_FALSE(bar->userActionBtn()->isSelected());
    EXPECT_EQ(bar->anchorModel(), nullptr);
    EXPECT_TRUE(bar->onlineUserContents().empty());
    EXPECT_TRUE(room->allOnlineUserContents().empty());
    EXPECT_EQ(strip->monthRankModel(), nullptr);
    EXPECT_FALSE(strip->scrollLabelView()->isSettled());
    EXPECT_EQ(strip->scrollLabelView()->scrollText(), "");
    EXPECT_EQ(strip->todayPoint(), "");
    EXPECT_EQ(room->toolBarView()->tagOfIcon("liveRoom_icon_store"), 0);
    EXPECT_TRUE(room->bannerScrollView()->isHidden());
    EXPECT_FALSE(room->bannerContents());

    detail.open();
    // The second rank request is the new room's; waiting for it keeps the checks below from
    // running before the failed answer.
    ASSERT_TRUE(waitFor([&] {
        return room->anchorInfoModel()->usernumber == "8950" && requestsFor("App.Seeding.Monthrank").size() == 2;
    }));
    ASSERT_TRUE(waitForEveryReply());
    core::RunLoop::main().advance(1);
    EXPECT_EQ(bar->onlineUserNumLabel()->text(), "1210热度");
    EXPECT_EQ(strip->monthRankModel(), nullptr) << "no rank of the left anchor";
    EXPECT_FALSE(strip->scrollLabelView()->isSettled());
    EXPECT_EQ(strip->scrollLabelView()->scrollText(), "");
}

// Leaving by the close card must let go of the whole screen. An owner that remained, such as a
// callback or an observer holding it strongly, would keep the weak pointer from expiring.
TEST_F(AudienceRoomChangeTest, AJoinedRoomLeftByTheCloseCardIsReleased) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(kThreeNeighbours));
    std::weak_ptr<AudienceTerVC> left = room;
    room->showCloseView();
    core::RunLoop::main().advance(1);
    room->closeView()->closeButtonClicked(LiveRoomCloseView::kLeaveButton);
    // The fixture's own reference has to go as well, or the screen could not be released;
    // TearDown() copes with the empty pointer.
    room.reset();
    ASSERT_TRUE(waitFor([&] { return sentFrameKinds().back() == "close"; }));
    // Lets the closing animations and delayed work run out, as they may still hold the screen for
    // a moment.
    core::RunLoop::main().advance(2);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(left.expired());
}

}  // namespace vyx::audience_ter_vc_room_change_test_cpp
