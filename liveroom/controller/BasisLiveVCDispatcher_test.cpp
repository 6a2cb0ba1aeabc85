/*
 * Drives an audience room through a test server host and checks what a received frame changes in
 * the room's views, lists, popups and stored user. The fixture logs a viewer in and joins one
 * room. A typical test then sends frames, calls settle() to wait for a marker chat line sent
 * behind them, and reads the room's state. Some tests skip the socket and hand a frame straight to
 * the dispatcher, to see the state before queued work runs or to try the anchor's side. Tests that
 * end the room wait for its socket to close instead, because no marker line can be counted on by
 * then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/RoomFrames.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "gifts/records/GiftDetailModel.h"
#include "gifts/records/ReceiveGiftModel.h"
#include "liveroom/audience/AudienceTerLiveFinishVC.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "liveroom/controller/LiveRoomLayout.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Geometry.h"
#include "testing/LiveRoomTest.h"

namespace vyx::basis_live_vc_dispatcher_test_cpp {

namespace frames = devserver::RoomFrames;

// The fixture's room belongs to this user. The PK cases depend on it: points go to the left or
// right label according to whether this id is the main user or the winner.
constexpr const char* kAnchor = "10086";
constexpr const char* kRoom = "8801";

// A test body starts with the viewer logged in, a balance of "500", the room joined and at least
// one marker line in the chat.
class DispatcherTest : public testing::LiveRoomTest {
protected:
    void SetUp() override {
        LiveRoomTest::SetUp();
        // The balance of "500" is a baseline: the malformed-frame test expects exactly this value
        // to survive.
        ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", kViewerUserId}, {"nickname", "观众"}, {"balance", "500"}}, 0));
        // Registered before the room is entered, so player moves posted during entry are recorded
        // too. Tests therefore read the last entry or compare sizes, and never count from zero.
        core::NotificationCenter::defaultCenter().addObserver(
            observer, LiveRoomAudienceUpdatePlayerSizeNTSName,
            [this](const core::Notification& notification) { playerFrames.push_back(notification.value); });
        // An ASSERT inside a helper returns from that helper alone. This wrapper turns its failure
        // into an end of SetUp, so no test body runs against a half-joined room.
        ASSERT_NO_FATAL_FAILURE(enterRoom());
    }

    // Also called in the middle of a test to replace a room that was left. The old pointer is
    // overwritten, so the earlier room must already be closed or released.
    void enterRoom() {
        room = AudienceTerVC::create();
        room->setUserId(kAnchor);
        push(room);
        // The room is in when its own join came back and the online list is loaded.
        ASSERT_TRUE(waitFor([&] { return room->joinUserModel() && room->allOnlineUserContents().size() >= 4; }));
        // Besides waiting for the frames of the entry, this puts a first marker in the chat, which
        // lastLine() relies on.
        settle();
    }

    // What shows over the app: windows other than the main one, and what the main one's
    // screen presents.
    std::size_t shownOverTheApp() const {
        // A presented screen counts as one, and so does each visible window besides the main one.
        // A gift panel in its own window and a sheet presented by the navigation therefore both
        // give 1.
        std::size_t shown = navigation->presentedViewController() ? 1 : 0;
        for (const auto& window : ui::Application::sharedApplication().windows()) {
            shown += window != mainWindow() && !window->isHidden();
        }
        return shown;
    }

    void TearDown() override {
        // The room can be null here when a test released it and then stopped at a failed assertion
        // before entering again.
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    // Takes the socket's way, so nothing has changed in the room when this returns. Follow it with
    // settle() or waitFor() before checking.
    void send(const core::Json& frame) { host.sendToRoom(kRoom, frame); }

    // Sends a marker tip behind what was sent and waits until its chat line is in: every
    // step of the frames before it has run by then.
    void settle() {
        // The counter makes each marker unique within a test, so a wait for "marker-2" can't be
        // satisfied by the "marker-1" left from entering the room.
        const std::string marker = "marker-" + std::to_string(++markers);
        send(frames::tip(marker));
        ASSERT_TRUE(waitFor([&] {
            const auto& lines = room->chatMessageView()->messages();
            return !lines.empty() && lines.back()->sendmsg == marker;
        }));
    }

    // Valid only right after settle(). Entry leaves one marker and the next settle() adds another,
    // so there are at least two lines and the index can't wrap below zero. If the frame added no
    // line, this returns whatever came before, possibly the previous marker.
    const LiveRoomChatMessageView::Line& lastLine() const {
        const auto& lines = room->chatMessageView()->messages();
        return lines[lines.size() - 2];  // the one before the marker
    }

    // Ids from the room's full online list, in list order. Joins and leaves have to change this
    // list and the bar's list alike, so tests compare it together with barIds().
    std::vector<std::string> onlineIds() const {
        std::vector<std::string> ids;
        for (const auto& user : room->allOnlineUserContents()) ids.push_back(user->userid);
        return ids;
    }

    std::vector<std::string> barIds() const {
        std::vector<std::string> ids;
        for (const auto& user : room->roomDetailView()->onlineUserContents()) ids.push_back(user->userid);
        return ids;
    }

    // The gift ids of the effects started or waiting, oldest first.
    std::vector<std::string> effectIds() const {
        // Played effects come before queued ones, so the result doesn't depend on how far the
        // player has got. An effect without a gift id is listed as "", which is how an empty mount
        // shows up in the expected lists.
        const auto& player = *room->giftEffectView();
        std::vector<std::string> ids;
        for (const auto& effect : player.playedEffects()) ids.push_back(effect["giftinfo"].value("giftid", ""));
        for (const auto& effect : player.queuedEffects()) ids.push_back(effect["giftinfo"].value("giftid", ""));
        return ids;
    }

    std::shared_ptr<core::Object> observer = std::make_shared<core::Object>();
    // Each entry is the notification's value, a rectangle in the text form of ui::toString, so
    // expected frames are converted the same way before comparing.
    std::vector<core::Json> playerFrames;
    // Shared with the navigation stack. To see the room destroyed, a test has to drop it from the
    // stack and reset this pointer as well.
    std::shared_ptr<AudienceTerVC> room;
    int markers = 0;
};

bool holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The gift id is always "77", so repeated gifts of one sender add up in one row. An action of "1"
// takes the gift from the backpack and "0" does not. The gifflash name decides on an effect:
// "rocket.svga" starts one and "heart.png" doesn't, though both carry the same gifturl.
core::Json giftFrame(const std::string& sender, const std::string& action, const std::string& giftnum,
                     const std::string& gifflash) {
    return frames::gift({{"userid", sender},
                         {"nickname", "送礼人"},
                         {"giftnum", giftnum},
                         {"action", action},
                         {"giftinfo", {{"giftid", "77"}, {"gifflash", gifflash}, {"gifturl", "https://g/77.zip"}}}});
}

// All cases run in order in one room and build on each other: effect ids pile up, gift counts add
// up, and PK views stay as the previous case left them. Moving, adding or removing a case can
// change what later ones must expect.
TEST_F(DispatcherTest, EveryReceivedTypeChangesWhatItShould) {
    struct Case {
        std::string what;
        core::Json frame;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"d: side list and effect", giftFrame("20001", "0", "1", "rocket.svga"),
         [this] {
             // Stops this check before back() is called on an empty list, which would be undefined
             // behaviour.
             ASSERT_FALSE(room->giftShowView()->giftShowContents().empty());
             EXPECT_EQ(room->giftShowView()->giftShowContents().back()->userid, "20001");
             EXPECT_EQ(effectIds(), std::vector<std::string>{"77"});
         }},
        {"d: no effect package", giftFrame("20001", "0", "1", "heart.png"),
         [this] {
             // The case before sent one gift from the same sender, so 1 + 1 gives "2" in the same
             // row. The single "77" in the effect list is also from that case.
             EXPECT_EQ(room->giftShowView()->giftShowContents().back()->giftnum, "2") << "the sender's row adds up";
             EXPECT_EQ(effectIds(), std::vector<std::string>{"77"}) << "no second effect";
         }},
        {"j: a user with a mount", frames::join({{"userid", "30001"}, {"car", {{"giftid", "301"}, {"gifturl", "u"}}}}),
         [this] {
             // A newcomer goes to the end of both lists, while joinUserModel() goes on describing
             // the viewer and not whoever joined last.
             EXPECT_EQ(onlineIds().back(), "30001");
             EXPECT_EQ(barIds().back(), "30001");
             EXPECT_NE(room->joinUserModel()->userid, "30001");
             EXPECT_TRUE(holds(effectIds(), "301"));
         }},
        {"j: an empty mount is passed on to the player, which plays nothing of it",
         frames::join({{"userid", "30003"}, {"car", core::Json::object()}}),
         [this] {
             EXPECT_EQ(onlineIds().back(), "30003");
             EXPECT_EQ(effectIds(), (std::vector<std::string>{"77", "301", ""}));
         }},
        {"j: a null mount is not passed on", frames::join({{"userid", "30004"}, {"car", nullptr}}),
         [this] {
             EXPECT_EQ(barIds().back(), "30004");
             EXPECT_EQ(effectIds(), (std::vector<std::string>{"77", "301", ""}));
         }},
        {"b: the anchor's line", frames::chat({{"userid", kAnchor}, {"sendmsg", "大家好"}, {"type", 0}}),
         [this] {
             // The two chat cases differ in the sender: the anchor's id makes a host line, and
             // 20002 in the next case does not.
             EXPECT_EQ(lastLine()->sendmsg, "大家好");
             EXPECT_TRUE(lastLine()->isHost);
         }},
        {"b: a viewer's line", frames::chat({{"userid", "20002"}, {"sendmsg", "hi"}}),
         [this] { EXPECT_FALSE(lastLine()->isHost); }},
        {"g: a system line", frames::tip("主播离开一下"),
         [this] {
             EXPECT_EQ(lastLine()->sendmsg, "主播离开一下");
             EXPECT_EQ(lastLine()->type, LiveRoomChatMessageDetailModel::kSystemLine);
         }},
        {"a 1: rich barrage", frames::show({{"type", 1}, {"sendmsg", "飘"}}),
         [this] {
             const auto& last = room->renderer()->descriptors().back();
             EXPECT_EQ(last.spriteName, "UserJoinBarrageSprite");
             // A rich barrage carries the parsed chat line as an object, while the ordinary one in
             // the next case carries the frame's data as JSON in its params.
             const auto line = std::dynamic_pointer_cast<LiveRoomChatMessageDetailModel>(last.otherParams);
             ASSERT_TRUE(line);
             EXPECT_EQ(line->sendmsg, "飘");
             EXPECT_TRUE(line->isBarrage);
         }},
        {"a 2: ordinary barrage", frames::show({{"type", 2}, {"sendmsg", "弹"}, {"y", "0.3"}}),
         [this] {
             const auto& last = room->renderer()->descriptors().back();
             EXPECT_EQ(last.spriteName, "OrdinaryBarrageSprite");
             // The data is passed through unchanged: "y" remains the string "0.3" and isn't turned
             // into a number.
             EXPECT_EQ(last.params["otherParams"], (core::Json{{"type", 2}, {"sendmsg", "弹"}, {"y", "0.3"}}));
         }},
        {"a 3: site-wide notice", frames::show({{"type", 3}, {"sendmsg", "全站"}}),
         [this] {
             ASSERT_TRUE(room->giftNTSView()->giftShowModel());
             EXPECT_TRUE(room->giftNTSView()->giftShowModel()->isGiftShow);
         }},
        {"a 0 and 4: nothing shows", frames::show({{"type", 0}, {"sendmsg", "无"}}),
         [this] {
             // A case holds one frame, so the second type is sent from inside the check and needs
             // a settle() of its own before the counts are read.
             send(frames::show({{"type", 4}, {"sendmsg", "无"}}));
             ASSERT_NO_FATAL_FAILURE(settle());
             EXPECT_EQ(room->renderer()->descriptors().size(), 2u) << "the two barrage lines above only";
             EXPECT_EQ(room->giftNTSView()->giftShowModel()->sendmsg, "全站");
         }},
        {"upponit: this room", frames::points(kRoom, "9999"),
         [this] { EXPECT_EQ(room->pointView()->todayPoint(), "9999"); }},
        {"upponit: another room", frames::points("7777", "1"),
         [this] { EXPECT_EQ(room->pointView()->todayPoint(), "9999"); }},
        {"ranking", frames::ranking({{"userid", "20003"}, {"cost", "4321"}}),
         [this] {
             // Looked up by id, so the check holds wherever the ranking places this user in the
             // bar.
             const auto& bar = room->roomDetailView()->onlineUserContents();
             const auto user = std::find_if(bar.begin(), bar.end(), [](const auto& u) { return u->userid == "20003"; });
             ASSERT_NE(user, bar.end());
             EXPECT_EQ((*user)->cost, "4321");
         }},
        {"deluser", frames::leave("20002"),
         [this] {
             EXPECT_FALSE(holds(onlineIds(), "20002"));
             EXPECT_FALSE(holds(barIds(), "20002"));
         }},
        {"upuser", frames::userFieldChanged("is_admin", "1"),
         [this] {
             EXPECT_EQ(room->joinUserModel()->is_admin, "1");
             EXPECT_EQ(room->joinUserModel()->userid, kViewerUserId);
         }},
        {"upuser: an empty key or value changes nothing", frames::userFieldChanged("", "1"),
         [this] {
             send(frames::userFieldChanged("is_admin", ""));
             ASSERT_NO_FATAL_FAILURE(settle());
             EXPECT_EQ(room->joinUserModel()->is_admin, "1");
             // An empty key must not create a field with an empty name in the user's model.
             EXPECT_EQ(room->joinUserModel()->modelToJSONObject().count(""), 0u);
         }},
        {"p 5: the PK starts", frames::pk({{"type", "5"}, {"time", "300"}}),
         [this] {
             // Hides nothing again afterwards: the next two cases need this running PK, with its
             // left side tied to the room's anchor.
             EXPECT_FALSE(room->pkScheduleView()->isHidden());
             EXPECT_EQ(room->pkScheduleView()->currentAnchorUserId(), kAnchor);
             EXPECT_EQ(room->pkScheduleView()->downCount(), 300);
             EXPECT_TRUE(room->pkScheduleView()->disconnectPKBtn()->isHidden()) << "a viewer's screen";
         }},
        {"pksendgift", frames::pkPoints({{"mainponit", "12"}, {"fromponit", "8"}, {"mainuserid", "20009"}}),
         [this] {
             // The main user here is 20009, not the room's anchor 10086. The anchor is therefore
             // the other party, and its 8 points go left while the main user's 12 go right.
             EXPECT_EQ(room->pkScheduleView()->leftPlanLabel()->text(), "8") << "the room's anchor is on the left";
             EXPECT_EQ(room->pkScheduleView()->rightPlanLabel()->text(), "12");
         }},
        {"p 6: the result",
         frames::pk({{"type", "6"}, {"winner", "10086"}, {"winnerponit", "520"}, {"failpoint", "300"},
                     {"punishment", "60"}}),
         [this] {
             // The winner 10086 is the room's anchor, so the winner's 520 points go to the left
             // label. The countdown changes from the PK's 300 to the punishment's 60.
             EXPECT_TRUE(room->pkScheduleView()->isJoinResult());
             EXPECT_EQ(room->pkScheduleView()->downCount(), 60);
             EXPECT_EQ(room->pkScheduleView()->leftPlanLabel()->text(), "520");
         }},
        {"p 12: the PK is over", frames::pk({{"type", "12"}}),
         [this] { EXPECT_TRUE(room->pkScheduleView()->isHidden()); }},
        {"okliu", frames::pkLayout({{"tousernickname", "对手"}, {"tousernumber", "9900"}}),
         [this] {
             const auto layout = LiveRoomLayout::forMainScreen(false);
             ASSERT_FALSE(playerFrames.empty());
             // The player shrinks to a strip of full width that starts at pkShowView_Y() and is as
             // high as the PK picture. The chat list then begins 3 below the strip's lower edge.
             EXPECT_EQ(playerFrames.back(), ui::toString(ui::Rect{0, room->pkShowView_Y(), layout.superView.width(),
                                                                    layout.pkPictureHeight}));
             EXPECT_FALSE(room->pkObjectView()->isHidden());
             EXPECT_EQ(room->pkObjectView()->nickNameLabel()->text(), "对手");
             EXPECT_EQ(room->pkObjectView()->numLabel()->text(), "9900");
             EXPECT_DOUBLE_EQ(room->chatMessageView()->frame().minY(),
                              room->pkShowView_Y() + layout.pkPictureHeight + 3);
         }},
        {"p 4: the connection ends", frames::pk({{"type", "4"}}),
         [this] {
             // Ending the connection gives the player the whole screen again and hides the
             // opponent's view.
             EXPECT_EQ(playerFrames.back(), ui::toString(LiveRoomLayout::forMainScreen(false).superView));
             EXPECT_TRUE(room->pkObjectView()->isHidden());
             EXPECT_NE(room->chatMessageView()->frame().minY(), room->chatMessageView_OriginY())
                 << "the chat list keeps its moved frame";
         }},
        {"p 1 to 3 and 8 to 11 leave the audience's PK views as they are",
         frames::pkLayout({{"tousernickname", "对手"}}),
         [this] {
             // Together with the case's own layout frame, this brings both PK views up. The
             // earlier cases hid them, and views that were already hidden could not show whether a
             // later frame hides them.
             send(frames::pk({{"type", "5"}, {"time", "300"}}));
             ASSERT_NO_FATAL_FAILURE(settle());
             // A snapshot of the count catches even a repeated move to the same rectangle, which
             // comparing the last entry would miss.
             const auto playerMoves = playerFrames.size();
             const auto chatFrame = room->chatMessageView()->frame();
             // The nickname sent here differs from the one on screen, so a frame that wrongly
             // rewrote the opponent's view would be noticed. One settle() behind the loop covers
             // all seven frames.
             for (const char* type : {"1", "2", "3", "8", "9", "10", "11"}) {
                 send(frames::pk({{"type", type}, {"msg", "邀请"}, {"tousernickname", "别人"}}));
             }
             ASSERT_NO_FATAL_FAILURE(settle());
             EXPECT_FALSE(room->pkScheduleView()->isHidden());
             EXPECT_FALSE(room->pkObjectView()->isHidden());
             EXPECT_EQ(room->pkObjectView()->nickNameLabel()->text(), "对手");
             EXPECT_EQ(playerFrames.size(), playerMoves);
             EXPECT_EQ(room->chatMessageView()->frame(), chatFrame);
         }},
        {"p 7: connect-mic ends as a PK does", frames::pk({{"type", "7"}}),
         [this] {
             // The case before left both PK views visible, so this one frame has to hide the
             // schedule and the opponent and also restore the player.
             EXPECT_EQ(playerFrames.back(), ui::toString(LiveRoomLayout::forMainScreen(false).superView));
             EXPECT_TRUE(room->pkScheduleView()->isHidden());
             EXPECT_TRUE(room->pkObjectView()->isHidden());
         }},
        {"upuserprice: unpaid gift", frames::balance(false, 1, "88"),
         [this] {
             EXPECT_EQ(UserInfo::sharedUserInfo()->balance, "88");
             // The content view goes away only when the slide has finished, so the clock has to
             // move before the check for null.
             core::RunLoop::main().advance(1);  // the panel slides out
             EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), nullptr);
         }},
        {"upuserprice: a paid gift keeps the panel", frames::balance(true, 1, "66"),
         [this] {
             EXPECT_EQ(UserInfo::sharedUserInfo()->balance, "66");
             core::RunLoop::main().advance(1);
             EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), room->giftView());
             // Takes the panel down so that it isn't still open for the case that follows.
             PopupHelper::sharedInstance()->dismissContentView();
             core::RunLoop::main().advance(1);
         }},
        {"an unknown type with heat", frames::withHeat(frames::frame("zz", {{"userid", "1"}}), "4567"),
         [this] { EXPECT_EQ(room->roomDetailView()->onlineUserNumLabel()->text(), "4567热度"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened before the frame is sent, because the two balance cases differ in whether the
        // panel is still there afterwards.
        if (c.what.starts_with("upuserprice")) room->showGiftView();
        send(c.frame);
        // A failed wait ends the whole test, since later cases would start from an unknown state.
        ASSERT_NO_FATAL_FAILURE(settle());
        c.check();
    }
}

// The next frame is a line of the same kind, straight behind it on the same socket.
TEST_F(DispatcherTest, AFrameNestedTooDeepIsDroppedAndTheNextOneWorks) {
    // The brackets and braces balance, so the text is valid JSON and its depth is the one thing
    // out of the ordinary.
    const std::size_t depth = 100000;
    const std::string deep = R"({"type":"b","data":{"userid":"20002","sendmsg":"deep","imgall":)" +
                             std::string(depth, '[') + std::string(depth, ']') + "}}";
    // Sent as raw text on the room's connection, so the nested value never has to be built as a
    // JSON object on the sending side.
    host.socket().sendText(host.socket().clients().front(), deep);
    send(frames::chat({{"userid", "20002"}, {"sendmsg", "next"}}));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(lastLine()->sendmsg, "next");
    EXPECT_EQ(lastLine()->userid, "20002");
    // The whole list is searched, so a deep line that arrived early or in another position would
    // be found as well.
    for (const auto& line : room->chatMessageView()->messages()) EXPECT_NE(line->sendmsg, "deep");
}

// A room screen without the audience screen's loads, of either side, that notes its quits.
class SideRoom : public BasisLiveVC {
public:
    explicit SideRoom(int ter) : ter_(ter) {}
    // Tells the base class which side the screen is on, so one class can serve for both the anchor
    // and the audience.
    int isLiveTer() const override { return ter_; }
    // The base class runs first, so the real quit takes place and the note is added to it.
    void quitCurrentLiveRoomWithDismissVC(bool dismissVC) override {
        BasisLiveVC::quitCurrentLiveRoomWithDismissVC(dismissVC);
        quits.push_back(dismissVC);
    }
    // Goes around the socket and drains the main loop, so work the dispatcher queued has run when
    // this returns.
    void receive(const core::Json& frame) {
        liveRoomReceiveMessage(LiveRoomWSDataModel::modelWithDictionary(frame));
        core::RunLoop::main().drain();
    }
    // Holds the argument of each quit in call order. Comparing the whole vector also catches a
    // second quit.
    std::vector<bool> quits;

private:
    int ter_;
};

// The anchor's screen quits with dismissal and no further page. The audience's quits without
// dismissal, and the show-ended page goes on top of the stack.
TEST_F(DispatcherTest, TheShowsEndClosesTheAnchorsScreenAndShowsTheViewerTheEndedPage) {
    struct Case {
        const char* what;
        int ter;
        std::vector<bool> quits;
        bool endedPage;
    };
    const std::vector<Case> cases = {
        {"anchor", kAnchorTer, {true}, false},
        {"audience", kAudienceTer, {false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto side = std::make_shared<SideRoom>(c.ter);
        push(side);
        side->receive(frames::roomOut());
        EXPECT_EQ(side->quits, c.quits);
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<AudienceTerLiveFinishVC>(navigation->topViewController())),
                  c.endedPage);
        // Returns to the fixture's room, which lies beneath, so the second case starts from the
        // same stack as the first.
        navigation->popToViewController(room, false);
        core::RunLoop::main().drain();
    }
}

TEST_F(DispatcherTest, ABalanceIsStoredWhenNoGiftPanelWasMade) {
    auto side = std::make_shared<SideRoom>(kAudienceTer);
    push(side);
    side->liveRoomWSConnectSuccess();  // joined as the viewer
    // A status of false is the kind that closes the gift panel. Here there is none to close, and
    // the balance must be stored all the same.
    side->receive(frames::balance(false, 1, "41"));
    EXPECT_EQ(UserInfo::sharedUserInfo()->balance, "41") << "no panel was made before";
    core::RunLoop::main().advance(1);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), nullptr);
}

TEST_F(DispatcherTest, OnlyWholeCoinsInABalanceFrameBecomeTheStoredBalance) {
    // A 1 followed by 400 zeros, 401 digits in all, which is beyond the range of a double as well
    // as of a 64-bit integer.
    const std::string kHuge = "1" + std::string(400, '0');
    struct Case {
        std::string data;   // the frame's data as written on the wire
        std::string after;  // the stored balance, was "500"
    };
    // A missing, null, fractional or out-of-range balance leaves "500" in place: 12.7 isn't cut to
    // 12 and "-0.4" doesn't become 0. The limit is the largest signed 64-bit integer, which is
    // accepted, while one more is refused. A plain JSON number such as 420 works as well as a
    // string.
    const std::vector<Case> cases = {
        {R"({"status":true,"type":1})", "500"},
        {R"({"status":true,"type":1,"balance":null})", "500"},
        {R"({"status":true,"type":1,"balance":"12.7"})", "500"},
        {R"({"status":true,"type":1,"balance":12.7})", "500"},
        {R"({"status":true,"type":1,"balance":"-0.4"})", "500"},
        {R"({"status":true,"type":1,"balance":1e300})", "500"},
        {R"({"status":true,"type":1,"balance":")" + kHuge + R"("})", "500"},
        {R"({"status":true,"type":1,"balance":"9223372036854775808"})", "500"},
        {R"({"status":true,"type":1,"balance":"9223372036854775807"})", "9223372036854775807"},
        {R"({"status":true,"type":1,"balance":420})", "420"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Reset for each case, so an expected "500" means that this frame stored nothing, whatever
        // an earlier case left.
        ASSERT_TRUE(UserInfo::updateDBField(UserInfo::currentLogin(), "balance", "500"));
        // Joined by hand, so the number reaches the parser exactly as spelled in the table.
        host.socket().sendText(host.socket().clients().front(), R"({"type":"upuserprice","data":)" + c.data + "}");
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(UserInfo::sharedUserInfo()->balance, c.after);
    }
}

// The room was joined with the viewer's token: its balance frames are the viewer's, not those
// of whoever logs in after.
TEST_F(DispatcherTest, ABalanceFrameAfterTheJoinedUserLoggedOutChangesNothing) {
    // The room stays open while the login changes. The frame then arrives in a room joined by the
    // first viewer while 30001 is logged in, whose "50" must stay.
    UserInfo::logoutApp();
    ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", "30001"}, {"balance", "50"}}, 0));
    send(frames::balance(true, 1, "777777"));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(UserInfo::sharedUserInfo()->balance, "50");
}

TEST_F(DispatcherTest, ANoticeLineClosesTheOpenPanelBeforeItReachesTheChat) {
    room->showGiftView();
    // Lets the panel finish sliding in. The position check that follows makes sure it is on
    // screen, or finding it below the edge later would prove nothing.
    core::RunLoop::main().advance(1);
    const double screenHeight = LiveRoomLayout::forMainScreen(false).superView.height();
    ASSERT_LT(room->giftView()->frame().minY(), screenHeight);
    const auto lines = room->chatMessageView()->messages().size();

    // Called directly, because the test looks at the moment between the two steps: the panel has
    // begun to close, but the chat line is still queued. Over the socket, that moment would be
    // gone by the time of the checks.
    room->liveRoomReceiveMessage(LiveRoomWSDataModel::modelWithDictionary(
        frames::chat({{"type", LiveRoomChatMessageDetailModel::kNoticeLine}, {"sendmsg", "余额不足"}})));
    EXPECT_GE(room->giftView()->frame().minY(), screenHeight) << "the panel is on its way out";
    EXPECT_EQ(room->chatMessageView()->messages().size(), lines) << "the line comes later";
    // Runs the queued chat line. The clock is moved separately afterwards, which lets the slide
    // end and the content view go.
    core::RunLoop::main().drain();
    EXPECT_EQ(room->chatMessageView()->messages().back()->sendmsg, "余额不足");
    core::RunLoop::main().advance(1);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), nullptr);
}

TEST_F(DispatcherTest, AJoinAndLeaveInOneBurstLeaveBothListsAsTheyWere) {
    // Copies taken before the burst, so the comparison covers order as well as membership.
    const auto online = onlineIds();
    const auto bar = barIds();
    send(frames::join({{"userid", "30002"}}));
    send(frames::leave("30002"));
    // A leave for someone who never joined in this test: it must remove nobody else.
    send(frames::leave("40404"));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(onlineIds(), online);
    EXPECT_EQ(barIds(), bar);
}

TEST_F(DispatcherTest, OnlyTheViewersOwnBackpackGiftLowersTheBackpackByItsCount) {
    struct Case {
        std::string what;
        core::Json frame;
        std::string left;  // "" when the entry went
    };
    // The backpack starts each case with 5. Three of the viewer's own leave 2, an unreadable count
    // is taken as one and leaves 4, and a bought gift or another sender's gift leaves 5. A count
    // of 10 exceeds what is held, so the entry is removed and no negative number remains.
    const std::vector<Case> cases = {
        {"own, three", giftFrame(kViewerUserId, "1", "3", "a.png"), "2"},
        {"own, unreadable count", giftFrame(kViewerUserId, "1", "abc", "a.png"), "4"},
        {"bought", giftFrame(kViewerUserId, "0", "3", "a.png"), "5"},
        {"another sender", giftFrame("20001", "1", "3", "a.png"), "5"},
        {"own, all of them", giftFrame(kViewerUserId, "1", "10", "a.png"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new entry for each case, because handling the gift lowers the count and the next case
        // needs 5 again.
        auto held = GiftDetailModel::create();
        held->giftid = "77";
        held->num = "5";
        room->giftView()->setPacksackDataSource({held});
        send(c.frame);
        ASSERT_NO_FATAL_FAILURE(settle());
        const auto& packsack = room->giftView()->packsackDataSource();
        if (c.left.empty()) {
            EXPECT_TRUE(packsack.empty());
        } else {
            ASSERT_EQ(packsack.size(), 1u);
            EXPECT_EQ(packsack[0]->num, c.left);
        }
    }
}

TEST_F(DispatcherTest, TheShowEndingTwiceLeavesTheRoomOnceUnderOneShowEndedPage) {
    // An open panel lets the test also check that the end of the show takes it down.
    room->showGiftView();
    core::RunLoop::main().advance(1);
    send(frames::roomOut());
    send(frames::roomOut());
    ASSERT_TRUE(waitFor([&] { return room->wsTool()->isClosed(); }));
    ASSERT_TRUE(waitFor([&] {
        // Waits until "close" is the last kind of frame sent. Counting "endshow" earlier could
        // miss one still on its way.
        const auto kinds = sentFrameKinds();
        return !kinds.empty() && kinds.back() == "close";
    }));
    // Gives a second show-ended page time to appear, so the stack size checked below is final.
    for (int i = 0; i < 5; ++i) core::RunLoop::main().advance(1);
    const auto kinds = sentFrameKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "endshow"), 1);
    const auto& stack = navigation->viewControllers();
    ASSERT_EQ(stack.size(), 3u) << "root, the room, one show-ended page";
    // The room stays on the stack under the ended page, unlike after a kick-out, which goes back
    // to the root.
    EXPECT_EQ(stack[1], room);
    auto finish = std::dynamic_pointer_cast<AudienceTerLiveFinishVC>(stack[2]);
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->anchorInfoModel(), room->anchorInfoModel());
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), nullptr);
}

TEST_F(DispatcherTest, APutOutViewerSeesTheMessageAndLeavesTheScreen) {
    send(frames::kickOut("你已被踢出房间"));
    ASSERT_TRUE(waitFor([&] {
        const auto kinds = sentFrameKinds();
        return !kinds.empty() && kinds.back() == "close";
    }));
    ASSERT_FALSE(huds().empty());
    EXPECT_EQ(huds().back()->label()->text(), "你已被踢出房间");
    const auto kinds = sentFrameKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "endshow"), 1);
    // The screen leaves with a transition, so the stack is checked after the clock has moved.
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// Each round opens one thing over the room, leaves in its own way, expects nothing to remain, and
// enters a fresh room for the next round.
TEST_F(DispatcherTest, EveryWayOutOfTheRoomTakesDownWhatTheRoomShowed) {
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<void()> leave;
    };
    const auto receive = [&](const core::Json& frame) {
        // The frame is captured by value because the temporary passed in is gone by the time the
        // returned function runs.
        return [&, frame] {
            send(frame);
            ASSERT_TRUE(waitFor([&] { return room->wsTool()->isClosed(); }));
        };
    };
    const std::vector<Case> cases = {
        {"\"o\" with the gift panel", [&] { room->showGiftView(); }, receive(frames::kickOut("你已被踢出房间"))},
        {"\"roomout\" with the close card", [&] { room->showCloseView(); }, receive(frames::roomOut())},
        {"\"roomout\" with the admin sheet",
         [&] {
             room->userDetailViewWithUserActionType(*room->userDetailMessageView(),
                                                    LiveRoomUserDetailMessageView::kMoreAction, "30002");
         },
         receive(frames::roomOut())},
        {"the screen dropped from the stack with the menu", [&] { room->showMenuView(); },
         [&] {
             // No quit is called here, so the takedown has to come from the room being released.
             // The weak pointer proves that neither the open menu nor anything else keeps the room
             // alive.
             navigation->setViewControllers({navigation->viewControllers().front()}, false);
             std::weak_ptr<AudienceTerVC> dropped = room;
             room.reset();
             core::RunLoop::main().drain();
             ASSERT_TRUE(dropped.expired());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        core::RunLoop::main().advance(1);
        // Makes the later zero meaningful: the item must really have been showing before the room
        // is left.
        ASSERT_EQ(shownOverTheApp(), 1u);
        ASSERT_NO_FATAL_FAILURE(c.leave());
        core::RunLoop::main().advance(1);
        EXPECT_EQ(shownOverTheApp(), 0u);
        // A "roomout" leaves the room and its ended page on the stack. Going back to the root
        // gives the next room the same starting point.
        navigation->popToRootViewControllerAnimated(false);
        core::RunLoop::main().advance(1);
        ASSERT_NO_FATAL_FAILURE(enterRoom());
    }
}

TEST_F(DispatcherTest, MalformedFramesAmongTenThousandLeaveTheRoomWorking) {
    // Cut-off text, wrong types and numbers out of range. Three of them still give a chat line,
    // those with "just text", "late" and "huge", and the count further down includes these.
    const std::vector<std::string> malformed = {
        R"({"type":"g","data":{"tip":"cut)",
        R"({"type":"j","data":[1,2,3]})",
        R"({"type":"b","data":"just text"})",
        R"({"type":7,"data":{"tip":"typed by number"}})",
        R"({"type":"d","data":{"userid":"20009","action":"1","giftnum":"abc","giftinfo":{"giftid":"77"}}})",
        R"({"type":"b","data":{"userid":"20002","sendmsg":"late","time":"noon","type":"x"}})",
        R"({"type":"b","data":{"sendmsg":"huge","time":123456789012345678901234567890,"type":-99999999999999999999}})",
        R"({"type":"upuserprice","data":{"status":"maybe","type":1e400,"balance":[1]}})",
        R"({"type":"deluser","data":{"userid":{"nested":true}}})",
        R"({"type":"p","data":{"type":"999999999999999999999"}})",
    };
    const auto client = host.socket().clients().front();
    // This counter includes lines the list has since discarded, so the test works with the
    // difference from here and not with the list's size.
    const int64_t takenBefore = room->chatMessageView()->messageCount();
    constexpr int kFrames = 10000;
    std::vector<std::string> expected;
    for (int i = 0; i < kFrames; ++i) {
        // Every twentieth frame is malformed: 500 of the 10000, so each of the ten texts is sent
        // 50 times, between 9500 good tips.
        if (i % 20 == 19) {
            host.socket().sendText(client, malformed[(i / 20) % malformed.size()]);
            continue;
        }
        const std::string tip = "t-" + std::to_string(i);
        expected.push_back(tip);
        host.socket().sendText(client, core::json::dump(frames::tip(tip)));
    }
    // The last tip is "t-9998". Behind it comes one malformed frame, number 499, which picks the
    // tenth text, a PK frame that adds no chat line. The tip therefore stays at the end of the
    // list and the wait can succeed.
    ASSERT_TRUE(core::RunLoop::main().runUntil(
        [&] {
            const auto& lines = room->chatMessageView()->messages();
            return !lines.empty() && lines.back()->sendmsg == expected.back();
        },
        120));
    // Every tip was taken, and the three malformed chat lines' 50 each ("just text", "late",
    // "huge"), though the list keeps only its newest rows: the last tips, in order.
    EXPECT_EQ(room->chatMessageView()->messageCount() - takenBefore, kFrames - kFrames / 20 + 3 * 50);
    // Filtering by prefix removes the lines of malformed frames. Comparing with an equally long
    // tail of the sent tips then shows that none is missing, repeated or out of order among the
    // rows kept.
    std::vector<std::string> tips;
    for (const auto& line : room->chatMessageView()->messages()) {
        if (line->sendmsg.starts_with("t-")) tips.push_back(line->sendmsg);
    }
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips, std::vector<std::string>(expected.end() - static_cast<std::ptrdiff_t>(tips.size()), expected.end()));
    // One more frame has to get through after the flood, which shows that the room still takes
    // input.
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(UserInfo::sharedUserInfo()->balance, "500") << "no readable balance came";
}

}  // namespace vyx::basis_live_vc_dispatcher_test_cpp
