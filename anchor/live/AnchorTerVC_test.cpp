#include "anchor/live/AnchorTerVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/popups/PopupHelper.h"
#include "platform/core/Registry.h"
#include "platform/kits/ProgressHUD.h"
#include "testing/LiveRoomTest.h"

namespace vyx::anchor_ter_vc_test_cpp {

constexpr const char* kAnchorRoom = "9100";

core::Json startReply() {
    return {{"showid", "77001"},
            {"userinfo",
             {{"usernumber", kAnchorRoom},
              {"userid", "30001"},
              {"nickname", "主播"},
              {"point", "12"},
              {"viewernum", "0"}}}};
}

class AnchorTerVCTest : public testing::LiveRoomTest {
protected:
    void TearDown() override {
        if (live) live->quitCurrentLiveRoomWithDismissVC(false);
        live.reset();
        LiveRoomTest::TearDown();
    }

    void startShow(const std::string& password) {
        live = AnchorTerVC::create();
        push(live);
        live->startLiveWithReplyData(startReply(), password);
        ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 1; }));
    }

    std::shared_ptr<AnchorTerVC> live;
};

TEST_F(AnchorTerVCTest, TheAnchorJoinsItsRoomOnlyAfterTheStartOfTheShow) {
    live = AnchorTerVC::create();
    push(live);
    core::RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(host.socket().clients().empty());
    EXPECT_EQ(live->renderer()->view()->superview(), live->superView());

    live->startLiveWithReplyData(startReply(), "");
    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 1; }));
    EXPECT_EQ(sentFrames()[0], (core::Json{{"type", "j"}, {"token", kViewerToken}, {"roomnumber", kAnchorRoom}}));
    const auto& anchor = live->anchorInfoModel();
    EXPECT_EQ(anchor->showid, "77001");
    EXPECT_EQ(anchor->userid, "30001");
    EXPECT_EQ(live->roomDetailView()->anchorModel(), anchor);
    EXPECT_EQ(live->closeView()->anchorModel(), anchor);
    EXPECT_EQ(live->pointView()->todayPoint(), "12");
    EXPECT_EQ(live->pointView()->anchorVyxNum(), kAnchorRoom);
    EXPECT_EQ(live->toolBarView()->terType(), kAnchorTer);

    ASSERT_TRUE(waitFor([&] { return !requestsFor("App.Seeding.Monthrank").empty(); }));
    EXPECT_EQ(requestsFor("App.Seeding.userList").size(), 1u);
    EXPECT_TRUE(requestsFor("App.Goods.LiveGoodlist").empty()) << "the anchor side loads no gift lists";
}

TEST_F(AnchorTerVCTest, ARoomPasswordShowsInItsLabelAndPushesThePKPictureDown) {
    ASSERT_NO_FATAL_FAILURE(startShow("1234"));
    EXPECT_EQ(live->passwordView()->superview(), live->superView());
    EXPECT_EQ(live->passwordView()->password(), "1234");
    EXPECT_EQ(live->pkShowView_Y(), live->passwordView()->frame().maxY() + 20);
}

TEST_F(AnchorTerVCTest, EveryAnchorMenuOperationRunsByNameAndAllButTheTorchCloseTheMenu) {
    ASSERT_NO_FATAL_FAILURE(startShow(""));
    const auto& menu = live->menuView();
    struct Case {
        const char* method;
        bool closesMenu;
    };
    const std::vector<Case> cases = {
        {"openLiveRoomAdminList", true},  {"changePhoneCamera", true}, {"setBeauty", true},  {"openPhoneFlash", false},
        {"giftMusicSwitchEvents", false}, {"selectPK", true},          {"addSticker", true},
    };
    ASSERT_EQ(menu->menuListContents().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(menu->menuListContents()[i].method, c.method);
        EXPECT_TRUE(core::Registry::shared().respondsTo(*live, c.method)) << c.method;
        live->showMenuView();
        core::RunLoop::main().advance(1);
        menu->menuItemClicked(i);
        core::RunLoop::main().advance(1);
        EXPECT_EQ(PopupHelper::sharedInstance()->contentView() == nullptr, c.closesMenu) << c.method;
        PopupHelper::sharedInstance()->resetForTesting();
    }
}

TEST_F(AnchorTerVCTest, TheTorchWorksOnlyOnTheBackCamera) {
    ASSERT_NO_FATAL_FAILURE(startShow(""));
    live->openPhoneFlash();
    EXPECT_FALSE(live->isTorchOn());
    EXPECT_EQ(tipText(), "") << "the tip shows inside the menu";
    std::string menuTip;
    for (const auto& view : live->menuView()->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) menuTip = hud->detailsLabel()->text();
    }
    EXPECT_EQ(menuTip, "前置摄像头没有闪光灯哦");
    live->changePhoneCamera();
    live->openPhoneFlash();
    EXPECT_TRUE(live->isTorchOn());
    live->selectPK();
    EXPECT_EQ(tipText(), "暂未开通!");
}

TEST_F(AnchorTerVCTest, EndingTheShowFromTheCloseCardLeavesTheRoomAndTheScreen) {
    ASSERT_NO_FATAL_FAILURE(startShow(""));
    live->closeView()->closeButtonClicked(LiveRoomCloseView::kFinishLiveButton);
    ASSERT_TRUE(waitFor([&] { return sentFrameKinds().size() == 3; }));
    EXPECT_EQ(sentFrameKinds(), (std::vector<std::string>{"j", "endshow", "close"}));
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(AnchorTerVCTest, APhoneCallPutsTheEffectsToSleepUntilItEnds) {
    ASSERT_NO_FATAL_FAILURE(startShow(""));
    ASSERT_TRUE(live->giftEffectView());
    live->callCenter()->simulateCallState("call-1", kits::CallState::Incoming);
    ASSERT_TRUE(waitFor([&] { return live->giftEffectView() == nullptr; }));
    live->callCenter()->simulateCallState("call-1", kits::CallState::Disconnected);
    ASSERT_TRUE(waitFor([&] { return live->giftEffectView() != nullptr; }));
}

}  // namespace vyx::anchor_ter_vc_test_cpp
