/*
 * Drives an anchor's live show through linking with another anchor and through a PK, using a table
 * of transitions. Each row puts a new show into a starting state, performs one action such as a
 * tap, an incoming room frame or elapsed time, and then checks the frames sent, two model flags
 * and the visible views. Time comes from the main run loop, which the tests advance by hand, so
 * animations and countdowns finish only when a step moves the loop on. Setup traffic is marked off
 * before the action, so a row sees only what its own action sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anchor/live/ConnectMicTest.h"
#include "liveroom/controller/LiveRoomLayout.h"
#include "platform/ui/Screen.h"

namespace vyx::anchor_ter_vc_connect_mic_test_cpp {

using devserver::RoomFrames::pk;

// Supplies the setup steps and view checks that the table's lambdas combine. Helpers that contain
// ASSERT checks return void, as gtest requires, and a failed ASSERT leaves only the helper it is
// in. Setup calls are therefore wrapped in ASSERT_NO_FATAL_FAILURE, so a half-built state does not
// go on to the next step.
class AnchorConnectMicTest : public testing::ConnectMicTest {
protected:
    // InvitedToLink starts from an idle show, while InvitedToPK and PKInviting need an established
    // link first. PKResult is a PK whose result has already arrived.
    enum class Start { Idle, Inviting, InvitedToLink, InvitedToPK, Connected, PKInviting, PK, PKResult };

    // Brings a fresh show to `start`, then marks what was sent so far.
    void reach(Start start) {
        // Every state starts by going live again, so rows don't depend on what the row before left
        // behind.
        ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
        switch (start) {
            case Start::Idle:
                break;
            case Start::Inviting:
                ASSERT_NO_FATAL_FAILURE(inviteNamedAnchor());
                break;
            case Start::InvitedToLink:
                ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(10))));
                break;
            case Start::InvitedToPK:
                ASSERT_NO_FATAL_FAILURE(connect());
                ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(2))));
                break;
            case Start::Connected:
                ASSERT_NO_FATAL_FAILURE(connect());
                break;
            case Start::PKInviting:
                ASSERT_NO_FATAL_FAILURE(connect());
                // The tap opens the length choice, and 0.6 seconds lets its animation end before a
                // length is picked.
                ui::input::tap(live->connectMicActionView()->contentPKBtn());
                core::RunLoop::main().advance(0.6);
                chooseLength("5");
                break;
            case Start::PK:
            // PK and PKResult share this path, and only PKResult adds the result frame. The short
            // "3" passed to startPK lets the countdown row reach zero by advancing 5 seconds.
            case Start::PKResult:
                ASSERT_NO_FATAL_FAILURE(connect());
                ASSERT_NO_FATAL_FAILURE(startPK("3"));
                if (start == Start::PKResult) {
                    ASSERT_NO_FATAL_FAILURE(deliver(pk(result())));
                }
                break;
        }
        // This must come last: frames sent by the setup, such as the okliu of connect(), would
        // otherwise show up in the row's expected list.
        markSent();
    }

    // Invites room number 8801 and returns once the popup has settled in its waiting state. The
    // cancel row later expects the same number in its cancellianmai frame.
    void inviteNamedAnchor() {
        live->selectPK();
        core::RunLoop::main().advance(1);
        live->pkViewWithAssignUserWithUserNum(*live->pkPopupView(), "8801");
        // Waits on the visible effect of the invitation being accepted, not on a fixed delay. The
        // slide that follows has a known length, so the loop is then advanced by exactly that.
        ASSERT_TRUE(waitFor([&] { return live->pkPopupView()->selectView()->isHidden(); }));
        core::RunLoop::main().advance(AnchorPKPopupView::kMoveDuration);
    }

    // Calls the view's delegate method directly instead of tapping a length. The string goes out
    // unchanged as the frame's "time", so "5" gives {"time", "5"}.
    void chooseLength(const std::string& minutes) {
        live->selectPKTimeViewWithSelectPKTimeWithPKObject(*live->selectPKTimeView(), minutes,
                                                           live->contentMicObjectModel());
    }

    // The show's own anchor is the winner, so the 520 points belong on the left label and 310 on
    // the other side.
    static core::Json result() {
        return peer(6, {{"winner", kAnchorUserId}, {"winnerponit", "520"}, {"failpoint", "310"}, {"punishment", "2"}});
    }

    // Answers the pending alert with its confirm action. The question text is compared too, so a
    // row can't pass by confirming the wrong alert.
    void confirm(const std::string& question) {
        // Draining first lets queued work put the alert up; the drain after the press lets its
        // handler run before the row's checks.
        core::RunLoop::main().drain();
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), question);
        EXPECT_EQ(alert->title(), "");
        EXPECT_TRUE(alert->pressActionWithTitle("确定"));
        core::RunLoop::main().drain();
    }

    // --- What shows in each state, after the animations ---
    struct Band {
        // The initialiser in band() fills these by position, so their order must match it. The
        // notch value is the layout's bottom inset.
        double width, height, top, notch;
    };
    Band band() {
        const auto screen = ui::Screen::mainScreen().bounds();
        const auto layout = LiveRoomLayout::forMainScreen(false);
        return {screen.width(), layout.pkPictureHeight, live->pkShowView_Y(), layout.bottomInset};
    }

    // The list starts `gap` below the video band and ends 40 above the bottom inset. With a screen
    // height of 800, band top 100, band height 300, inset 34 and gap 33, it starts at 433 and is
    // 800 - 34 - 40 - 433 = 293 high.
    void expectChatListBelowBand(double gap) {
        const auto b = band();
        const auto chat = live->chatMessageView()->frame();
        EXPECT_DOUBLE_EQ(chat.minY(), b.top + b.height + gap);
        EXPECT_DOUBLE_EQ(chat.height(),
                         ui::Screen::mainScreen().bounds().height() - b.notch - 40 - chat.minY());
    }

    // Besides hidden controls, idle means that the layout is fully restored: the preview fills the
    // screen, the chat list has its original frame and no remote video session remains.
    void expectIdleViews() {
        EXPECT_TRUE(live->connectMicActionView()->isHidden());
        EXPECT_TRUE(live->pkObjectView()->isHidden());
        EXPECT_TRUE(live->pkScheduleView()->isHidden());
        EXPECT_EQ(live->txPusherPerview()->frame(), ui::Screen::mainScreen().bounds());
        EXPECT_DOUBLE_EQ(live->chatMessageView()->frame().minY(), live->chatMessageView_OriginY());
        EXPECT_DOUBLE_EQ(live->chatMessageView()->frame().height(), live->chatMessageView_OriginH());
        EXPECT_TRUE(live->videoSessions().empty());
    }

    // The band is split in two, with the own preview on the left and the peer's picture on the
    // right. On a screen 390 wide, each is 195 wide and the peer's starts at x = 195.
    void expectConnectedViews() {
        const auto b = band();
        EXPECT_FALSE(live->connectMicActionView()->isHidden());
        EXPECT_FALSE(live->pkObjectView()->isHidden());
        EXPECT_TRUE(live->pkScheduleView()->isHidden());
        EXPECT_EQ(live->txPusherPerview()->frame(), (ui::Rect{0, b.top, b.width / 2, b.height}));
        // Has to be fatal, because the next line indexes element 0.
        ASSERT_EQ(live->videoSessions().size(), 1u);
        const auto& picture = live->videoSessions()[0]->videoView();
        EXPECT_EQ(picture->superview(), live->superView());
        EXPECT_EQ(picture->frame(), (ui::Rect{b.width / 2, b.top, b.width / 2, b.height}));
        expectChatListBelowBand(33);
    }

    // During a PK the link's action view gives way to the schedule view, and the chat list moves
    // up from a gap of 33 to 7.5. The video halves are not compared here.
    void expectPKViews() {
        EXPECT_TRUE(live->connectMicActionView()->isHidden());
        EXPECT_FALSE(live->pkObjectView()->isHidden());
        EXPECT_FALSE(live->pkScheduleView()->isHidden());
        expectChatListBelowBand(7.5);
    }
};

// Requests and state changes are separate in this table: sending endlianmai or closepk leaves the
// flags as they were, and an incoming frame moves the show on. p 12 ends a PK but keeps the link,
// while p 7 on a link, or p 4 after a result, returns the show to idle.
TEST_F(AnchorConnectMicTest, EveryTransitionSendsItsFramesSetsItsFlagsAndShowsItsViews) {
    struct Row {
        const char* name;
        Start start;
        std::function<void()> act;
        // The exact frames, in order. An empty list is a real expectation: the action must send
        // nothing.
        std::vector<core::Json> frames;
        bool isContentMic, isPKIng;
        std::function<void()> shows;
    };
    // A lambda, not a stored view, because the table is built before the first reach(). The popup
    // has to be looked up when a row runs.
    const auto popup = [&] { return live->pkPopupView(); };
    const auto inviteShown = [&](const std::string& tip) {
        EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), live->pkInviteView());
        EXPECT_EQ(live->pkInviteView()->tipicBtn()->titleForState(ui::ControlState::Normal), tip);
    };
    const std::vector<Row> rows = {
        {"idle: the menu entry passes", Start::Idle,
         [&] {
             live->selectPK();
             core::RunLoop::main().advance(1);
         },
         {}, false, false, [&] { EXPECT_EQ(popup()->frame().minY(), 0); }},
        {"idle: the menu entry passes, and a link starts while the menu goes", Start::Idle,
         [&] {
             // The link starts while the menu is still moving, and the menu must end off screen:
             // at 2 * 844 = 1688 for a height of 844, against 0 when it opens undisturbed.
             live->selectPK();
             connect();
         },
         {anchorFrame("okliu")}, true, false,
         [&] { EXPECT_EQ(popup()->frame().minY(), 2 * ui::Screen::mainScreen().bounds().height()); }},
        {"idle: a random match", Start::Idle,
         [&] {
             live->pkViewWithRandomPk(*popup(), *popup()->randomPKBtn());
             ASSERT_TRUE(waitFor([&] { return lastChatLine() == "正在为你匹配PK对手,请稍候"; }));
         },
         {}, false, false, [&] { expectIdleViews(); }},
        {"idle: a named anchor accepts the invitation", Start::Idle, [&] { inviteNamedAnchor(); }, {}, false, false,
         [&] {
             // The popup keeps waiting after the invitation is accepted, and the model holds the
             // room number a later cancel needs.
             EXPECT_FALSE(popup()->waitView()->isHidden());
             EXPECT_TRUE(popup()->sendPKBtn()->isEnabled());
             EXPECT_EQ(popup()->assignPKModel()->toroomnumber, "8801");
         }},
        {"inviting: cancel", Start::Inviting, [&] { ui::input::tap(popup()->cancelBtn()); },
         {anchorFrame("cancellianmai", {{"toroomnumber", "8801"}})}, false, false, [] {}},
        {"inviting: p 11", Start::Inviting, [&] { deliver(pk(peer(11))); }, {}, false, false,
         [&] {
             EXPECT_TRUE(popup()->waitView()->isHidden());
             EXPECT_EQ(lastChatLine(), "对方拒绝了连麦邀请");
         }},
        {"idle: p 10", Start::Idle, [&] { deliver(pk(peer(10))); }, {}, false, false,
         [&] { inviteShown(" 向你发起连麦邀请,等待回应..."); }},
        {"connected: p 2", Start::Connected, [&] { deliver(pk(peer(2))); }, {}, true, false,
         [&] { inviteShown(" 向你发起PK邀请,PK时长5分钟,等待回应..."); }},
        {"invited to link: accept", Start::InvitedToLink, [&] { ui::input::tap(live->pkInviteView()->receiveBtn()); },
         {anchorFrame("startlianmai", {{"toroomnumber", kPeerRoom}})}, false, false, [] {}},
        {"invited to link: refuse", Start::InvitedToLink,
         [&] { ui::input::tap(live->pkInviteView()->noReceiveBtn()); },
         {anchorFrame("refuse", {{"toroomnumber", kPeerRoom}, {"status", "2"}})}, false, false, [] {}},
        {"invited to link: 30 s run out", Start::InvitedToLink, [&] { core::RunLoop::main().advance(31); },
         {anchorFrame("refuse", {{"toroomnumber", kPeerRoom}, {"status", "2"}})}, false, false, [] {}},
        {"invited to PK: accept", Start::InvitedToPK, [&] { ui::input::tap(live->pkInviteView()->receiveBtn()); },
         {anchorFrame("appointpk", {{"toroomnumber", kPeerRoom}, {"time", "5"}})}, true, false, [] {}},
        {"invited to PK: refuse", Start::InvitedToPK, [&] { ui::input::tap(live->pkInviteView()->noReceiveBtn()); },
         {anchorFrame("refuse", {{"toroomnumber", kPeerRoom}, {"status", "1"}})}, true, false, [] {}},
        {"invited: the invitation withdrawn", Start::InvitedToLink,
         [&] { deliver(devserver::RoomFrames::connectMicWithdrawn(1, "对方取消了连麦")); }, {}, false, false,
         [&] {
             // The withdrawal must also take down the invitation popup. The next row sends the
             // same frame to a connected show and expects isContentMic to be cleared there too.
             EXPECT_NE(PopupHelper::sharedInstance()->contentView(), live->pkInviteView());
             EXPECT_EQ(lastChatLine(), "对方取消了连麦");
         }},
        {"connected: an invitation withdrawn", Start::Connected,
         [&] { deliver(devserver::RoomFrames::connectMicWithdrawn(1, "对方取消了连麦")); }, {}, false, false,
         [&] { EXPECT_EQ(lastChatLine(), "对方取消了连麦"); }},
        {"idle: p 1, the room service answers and the mix succeeds", Start::Idle, [&] { connect(); },
         {anchorFrame("okliu")}, true, false, [&] { expectConnectedViews(); }},
        {"connected: \"确定断开连麦吗？\" confirmed", Start::Connected,
         [&] {
             ui::input::tap(live->connectMicActionView()->disconnectMicBtn());
             confirm("确定断开连麦吗？");
         },
         {anchorFrame("endlianmai")}, true, false, [&] { expectConnectedViews(); }},
        {"connected: \"确定断开连麦吗？\" confirmed after the peer ended the link", Start::Connected,
         [&] {
             // The link ends while the question is still open. Confirming then must not send
             // endlianmai, because there is no link left to end.
             ui::input::tap(live->connectMicActionView()->disconnectMicBtn());
             deliver(pk(peer(7)));
             confirm("确定断开连麦吗？");
         },
         {}, false, false, [&] { expectIdleViews(); }},
        {"connected: a PK length chosen", Start::Connected, [&] { chooseLength("5"); },
         {anchorFrame("p", {{"toroomnumber", kPeerRoom}, {"time", "5"}})}, true, false, [] {}},
        {"PK inviting: cancel", Start::PKInviting,
         [&] { live->selectPKTimeViewWithUserCancelPK(*live->selectPKTimeView(), *live->selectPKTimeView()->waitCancelBtn()); },
         {anchorFrame("cancelpk")}, true, false, [] {}},
        {"PK inviting: p 9", Start::PKInviting, [&] { deliver(pk(peer(9))); }, {}, true, false,
         [&] {
             EXPECT_NE(PopupHelper::sharedInstance()->contentView(), live->selectPKTimeView());
             EXPECT_EQ(lastChatLine(), "对方拒绝了PK");
         }},
        {"PK inviting: p 3", Start::PKInviting, [&] { deliver(pk(peer(3, {{"msg", "对方已关闭PK"}}))); }, {}, true,
         false, [&] { EXPECT_EQ(lastChatLine(), "对方已关闭PK"); }},
        {"connected: p 5", Start::Connected, [&] { startPK(); }, {}, true, true, [&] { expectPKViews(); }},
        {"PK: the countdown reaches 0", Start::PK, [&] { core::RunLoop::main().advance(5); },
         {anchorFrame("accounts")}, true, true, [&] { expectPKViews(); }},
        {"PK: p 6", Start::PK, [&] { deliver(pk(result())); }, {}, true, true,
         [&] {
             // The result changes the schedule view but leaves isPKIng set; the PK lasts until p
             // 12 or p 4 arrives.
             EXPECT_TRUE(live->pkScheduleView()->isJoinResult());
             EXPECT_EQ(live->pkScheduleView()->leftPlanLabel()->text(), "520");
         }},
        {"PK result: the punishment countdown reaches 0", Start::PKResult,
         [&] { core::RunLoop::main().advance(125); }, {anchorFrame("pkend")}, true, true, [] {}},
        {"PK: \"确定结束PK吗？\" confirmed", Start::PK,
         [&] {
             ui::input::tap(live->pkScheduleView()->disconnectPKBtn());
             confirm("确定结束PK吗？");
         },
         {anchorFrame("closepk")}, true, true, [] {}},
        {"PK: \"确定结束PK吗？\" confirmed after the result came", Start::PK,
         [&] {
             // Unlike the row below, the PK still counts as running after its result, so
             // confirming still sends closepk.
             ui::input::tap(live->pkScheduleView()->disconnectPKBtn());
             deliver(pk(result()));
             confirm("确定结束PK吗？");
         },
         {anchorFrame("closepk")}, true, true, [] {}},
        {"PK: \"确定结束PK吗？\" confirmed after the PK ended", Start::PK,
         [&] {
             ui::input::tap(live->pkScheduleView()->disconnectPKBtn());
             deliver(pk(peer(12)));
             confirm("确定结束PK吗？");
         },
         {}, true, false, [&] { expectConnectedViews(); }},
        {"PK: p 12", Start::PK, [&] { deliver(pk(peer(12))); }, {}, true, false, [&] { expectConnectedViews(); }},
        {"PK: p 12, then the PK time runs out", Start::PK,
         [&] {
             // Ending the PK has to stop its countdown. If it kept running, these 5 seconds would
             // send accounts, as in the row where the countdown reaches 0.
             deliver(pk(peer(12)));
             core::RunLoop::main().advance(5);
         },
         {}, true, false, [&] { expectConnectedViews(); }},
        {"PK result: p 12, then the punishment runs out", Start::PKResult,
         [&] {
             deliver(pk(peer(12)));
             core::RunLoop::main().advance(5);
         },
         {}, true, false, [&] { expectConnectedViews(); }},
        {"PK result: p 4", Start::PKResult, [&] { deliver(pk(peer(4))); }, {}, false, false,
         [&] { expectIdleViews(); }},
        {"connected: p 7", Start::Connected, [&] { deliver(pk(peer(7))); }, {}, false, false,
         [&] { expectIdleViews(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A failed setup stops the whole table, since the row's expectations would mean nothing
        // without its starting state.
        ASSERT_NO_FATAL_FAILURE(reach(row.start));
        row.act();
        // Lets the closing animations finish before frames are measured. It also adds to the time
        // a row has already advanced.
        core::RunLoop::main().advance(0.6);
        // Compares whole lists, so a missing, repeated, extra or reordered frame fails the row.
        EXPECT_EQ(sentSinceMark(), row.frames);
        EXPECT_EQ(live->readyModel()->isContentMic, row.isContentMic);
        EXPECT_EQ(live->readyModel()->isPKIng, row.isPKIng);
        row.shows();
    }
}

}  // namespace vyx::anchor_ter_vc_connect_mic_test_cpp
