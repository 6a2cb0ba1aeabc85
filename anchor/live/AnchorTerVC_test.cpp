/*
 * Drives the anchor's live screen through its form, menu and room socket against a test host, and
 * checks both what the screen shows and what it sends. A case begins either at the start form,
 * through openScreen or openForm, or already on air, through goLive. Replies and socket traffic
 * arrive while the main loop runs, so checks that depend on them follow a waitFor or a run of the
 * loop. Recorded requests add up over a test, which is why the case with several starts counts
 * them.
 */
#include "anchor/live/AnchorTerVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anchor/live/AnchorScreenTest.h"
#include "anchor/live/AnchorTerLiveFinishVC.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/core/Registry.h"
#include "platform/kits/ProgressHUD.h"

namespace vyx::anchor_ter_vc_test_cpp {

using devserver::AppServerReply;

class AnchorTerVCTest : public testing::AnchorScreenTest {
protected:
    // Waits for the `count`th start reply: the form's start button is enabled again.
    void waitForStartReply(std::size_t count) {
        // The request count alone is reached before the reply has been handled, and the enabled
        // button alone says nothing about which request it follows, so both must hold. The count
        // is a running total, and one request too many also fails the wait.
        ASSERT_TRUE(waitFor([&] {
            return requestsFor("App.Seeding.Startshow").size() == count && live->readyBeginView()->startShowBtn()->isEnabled();
        }));
    }
};

TEST_F(AnchorTerVCTest, BeforeTheShowThePreviewRunsUnderTheFormAndNothingJoinsTheRoom) {
    openScreen();
    // The predicate never holds, so the loop runs for the full 0.2 seconds. An unwanted connection
    // gets that time to show up; checked at once, an empty client list would prove little.
    core::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(host.socket().clients().empty());
    EXPECT_EQ(live->state(), AnchorTerVC::State::PreLive);
    EXPECT_EQ(live->renderer()->view()->superview(), live->superView());
    EXPECT_EQ(live->readyBeginView()->superview(), live->superView());
    ASSERT_TRUE(live->liveRoom()->livePusher());
    EXPECT_EQ(live->liveRoom()->livePusher()->previewView()->superview(), live->txPusherPerview());
    EXPECT_FALSE(live->liveRoom()->isPushData());
    EXPECT_EQ(live->networkErrorMaxCountDown(), 30);
}

TEST_F(AnchorTerVCTest, AStartReplyWithAPushAddressPublishesLogsInAndJoinsTheRoom) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    // The join has to be the very first frame: anything sent ahead of it would take index 0 and
    // fail here.
    EXPECT_EQ(sentFrames()[0], (core::Json{{"type", "j"}, {"token", kAnchorToken}, {"roomnumber", kAnchorRoom}}));
    EXPECT_EQ(live->state(), AnchorTerVC::State::Live);
    // The form has left the view tree but the screen still holds it, so its button can be read and
    // must not have stayed disabled.
    EXPECT_EQ(live->readyBeginView()->superview(), nullptr);
    EXPECT_TRUE(live->readyBeginView()->startShowBtn()->isEnabled());
    EXPECT_EQ(live->liveRoom()->currentRTMPURL(), std::string("rtmp://127.0.0.1/live/") + kAnchorRoom + "?txSecret=5f3e");
    ASSERT_NO_FATAL_FAILURE(waitForLogin());
    EXPECT_EQ(roomServiceRequests("login"), 1u);

    const auto& anchor = live->anchorInfoModel();
    EXPECT_EQ(anchor->showid, std::string(kAnchorRoom) + "001");
    EXPECT_EQ(anchor->userid, kAnchorUserId);
    EXPECT_EQ(live->roomDetailView()->anchorModel(), anchor);
    EXPECT_EQ(live->closeView()->anchorModel(), anchor);
    EXPECT_EQ(live->pointView()->todayPoint(), "560");
    EXPECT_EQ(live->pointView()->anchorVyxNum(), kAnchorRoom);
    EXPECT_EQ(live->toolBarView()->terType(), kAnchorTer);
    ASSERT_TRUE(live->connectMicActionView());
    EXPECT_TRUE(live->connectMicActionView()->isHidden());
    EXPECT_EQ(live->connectMicActionView()->superview(), live->superView());
    // goLive without an argument starts a show with no room password, so the label has no parent,
    // and the upload below carries setpass "0".
    EXPECT_EQ(live->passwordView()->superview(), nullptr);

    const auto upload = requestsFor("App.Seeding.Startshow")[0];
    EXPECT_TRUE(upload.multipart);
    EXPECT_EQ(upload.parameter("setpass"), "0");
    EXPECT_EQ(upload.parameter("city"), "中国");
    // The title travels encoded, so it is compared with the encoded form of the text and not with
    // the text itself.
    EXPECT_EQ(upload.parameter("showtitle"), StringHelpers::encryptUTF_8("今晚聊聊天"));
    ASSERT_EQ(upload.files.size(), 1u) << "the last show's cover goes again";
    EXPECT_EQ(upload.files[0].name, "showcover");
    // The month rank request may come later than the start request, so it is waited for; the user
    // list must by then have been asked for exactly once.
    ASSERT_TRUE(waitFor([&] { return !requestsFor("App.Seeding.Monthrank").empty(); }));
    EXPECT_EQ(requestsFor("App.Seeding.userList").size(), 1u);
}

TEST_F(AnchorTerVCTest, ARoomPasswordShowsInItsLabelAndPushesThePKPictureDown) {
    ASSERT_NO_FATAL_FAILURE(goLive(true));
    EXPECT_EQ(requestsFor("App.Seeding.Startshow")[0].parameter("setpass"), "1");
    EXPECT_EQ(live->passwordView()->superview(), live->superView());
    EXPECT_EQ(live->passwordView()->password(), "8888");
    // The PK picture starts 20 points under the label's lower edge: a label ending at 120 would
    // put it at 140.
    EXPECT_EQ(live->pkShowView_Y(), live->passwordView()->frame().maxY() + 20);
}

TEST_F(AnchorTerVCTest, AnyOtherStartReplyKeepsTheFormWithItsButtonEnabledAndStartsNothing) {
    struct Case {
        const char* name;
        AppServerReply reply;
    };
    // Each case spoils one thing a start needs: a status other than 1 despite a usable address,
    // status 1 with an empty or a null address, and an error code with no data at all.
    const std::vector<Case> cases = {
        {"status 0", AppServerReply::envelope(200, "", {{"status", "0"}, {"videoadress", "rtmp://x/live/1"}})},
        {"empty address", AppServerReply::envelope(200, "", {{"status", "1"}, {"videoadress", ""}})},
        {"null address", AppServerReply::envelope(200, "", {{"status", "1"}, {"videoadress", nullptr}})},
        {"refused", AppServerReply::envelope(500, "开播失败", nullptr)},
    };
    // Requests of earlier cases stay recorded, so this is not reset: the first case waits for 1
    // request, the fourth for 4.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("App.Seeding.Startshow", c.reply);
        ASSERT_NO_FATAL_FAILURE(openForm());
        ASSERT_TRUE(ui::input::typeText(live->readyBeginView()->liveRoomNameTF(), "标题"));
        ui::input::tap(live->readyBeginView()->startShowBtn());
        ASSERT_NO_FATAL_FAILURE(waitForStartReply(++sent));
        EXPECT_EQ(live->state(), AnchorTerVC::State::PreLive);
        EXPECT_EQ(live->readyBeginView()->superview(), live->superView());
        EXPECT_FALSE(live->liveRoom()->isPushData());
        // The status 0 reply does carry an address, so an empty pusher URL shows that the address
        // was not handed on.
        EXPECT_EQ(live->liveRoom()->livePusher()->rtmpURL(), "");
        // The screen is left and the loop advanced by a second before the next case opens the form
        // again, so no case begins on the screen of the one before.
        live->quitCurrentLiveRoomWithDismissVC(true);
        core::RunLoop::main().advance(1);
    }
    EXPECT_TRUE(host.socket().clients().empty());
}

TEST_F(AnchorTerVCTest, AStartWithoutParametersSendsNothing) {
    openScreen();
    // The array is not empty but is no dictionary either, so a check for emptiness alone would let
    // it through.
    for (const auto& parameters : {core::Json(), core::Json::object(), core::Json::array({1})}) {
        live->startLiveShow(parameters);
    }
    core::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(requestsFor("App.Seeding.Startshow").empty());
}

TEST_F(AnchorTerVCTest, EveryAnchorMenuOperationRunsByNameAndAllButTheTorchCloseTheMenu) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    const auto& menu = live->menuView();
    struct Case {
        const char* method;
        bool closesMenu;
    };
    // The rows stand in the menu's own order, since row i is compared with entry i and clicked by
    // that index. Two of them, openPhoneFlash and giftMusicSwitchEvents, are expected to leave the
    // menu open.
    const std::vector<Case> cases = {
        {"openLiveRoomAdminList", true},  {"changePhoneCamera", true}, {"setBeauty", true},  {"openPhoneFlash", false},
        {"giftMusicSwitchEvents", false}, {"selectPK", true},          {"addSticker", true},
    };
    // A different length has to stop the test here, because the loop indexes the menu's list by
    // the rows of this table.
    ASSERT_EQ(menu->menuListContents().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(menu->menuListContents()[i].method, c.method);
        // Operations are looked up by their text name, so renaming a method without its
        // registration would still compile; this check catches it.
        EXPECT_TRUE(core::Registry::shared().respondsTo(*live, c.method)) << c.method;
        live->showMenuView();
        core::RunLoop::main().advance(1);
        menu->menuItemClicked(i);
        core::RunLoop::main().advance(1);
        // Closed means that the popup no longer holds the menu, which is also true when an
        // operation has put another sheet in its place.
        EXPECT_EQ(PopupHelper::sharedInstance()->contentView() != menu, c.closesMenu) << c.method;
        // An operation may leave a popup open or push a page. Both are undone, so the next row
        // opens the menu from the live screen again.
        PopupHelper::sharedInstance()->resetForTesting();
        if (navigation->topViewController() != live) navigation->popToViewController(live, false);
    }
}

TEST_F(AnchorTerVCTest, TheTorchWorksOnlyOnTheBackCamera) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    live->showMenuView();
    core::RunLoop::main().advance(1);
    live->openPhoneFlash();
    EXPECT_FALSE(live->liveRoom()->livePusher()->torch());
    EXPECT_EQ(tipText(), "") << "the tip shows inside the menu";
    // The tip is found by its type among the menu's subviews. With none there the text stays empty
    // and the comparison below fails.
    std::string menuTip;
    for (const auto& view : live->menuView()->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) menuTip = hud->detailsLabel()->text();
    }
    EXPECT_EQ(menuTip, kFrontCameraNoTorchTip);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), live->menuView());

    // The camera must really have changed before the torch is tried again, hence the assertion: on
    // the front camera the two checks that follow would mean nothing.
    live->changePhoneCamera();
    core::RunLoop::main().advance(1);
    ASSERT_FALSE(live->liveRoom()->frontCamera());
    // The same call works as a switch: the first turns the torch on, the second turns it off.
    live->openPhoneFlash();
    EXPECT_TRUE(live->liveRoom()->livePusher()->torch());
    live->openPhoneFlash();
    EXPECT_FALSE(live->liveRoom()->livePusher()->torch());
}

TEST_F(AnchorTerVCTest, ASystemMessageJoinsTheChatListAsASystemLine) {
    ASSERT_NO_FATAL_FAILURE(goLive());
    live->sendSystemMessage("对方已接受连麦");
    // Work queued on the main loop is run before the list is read, and the list is checked for
    // being empty before its last line is used.
    core::RunLoop::main().drain();
    const auto& lines = live->chatMessageView()->messages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()->sendmsg, "对方已接受连麦");
    EXPECT_EQ(lines.back()->type, LiveRoomChatMessageDetailModel::kSystemLine);
}

}  // namespace vyx::anchor_ter_vc_test_cpp
