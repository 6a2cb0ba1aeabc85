#include "liveroom/controller/BasisLiveVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/config/URLModel.h"
#include "foundation/popups/PopupHelper.h"
#include "platform/kits/ModalPopup.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "testing/MainWindowTest.h"

namespace vyx::basis_live_vc_test_cpp {

// The anchor's side of the room as far as the shared controller sees it.
class AnchorSideRoom : public BasisLiveVC {
public:
    int isLiveTer() const override { return kAnchorTer; }
};

class BasisLiveVCTest : public testing::MainWindowTest {};

TEST_F(BasisLiveVCTest, OverlaysSitByTheScreenTheSideAndThePassword) {
    struct Case {
        const char* what;
        double width, height, scale;
        bool anchorSide;
        std::string password;
        double toolBarY, chatY, pkShowViewY;
    };
    const std::vector<Case> cases = {
        {"plain audience", 375, 667, 2, false, "", 627, 427, 103},
        {"notched audience", 375, 812, 3, false, "", 738, 538, 127},
        {"audience ignores a password", 375, 667, 2, false, "1234", 627, 427, 103},
        {"plain anchor without password", 375, 667, 2, true, "", 627, 427, 103},
        {"plain anchor with password", 375, 667, 2, true, "1234", 627, 427, 131},
        {"notched anchor with password", 414, 896, 2, true, "1234", 822, 622, 155},
    };
    for (const auto& c : cases) {
        useScreen(c.width, c.height, c.scale);
        std::shared_ptr<BasisLiveVC> room = c.anchorSide ? std::make_shared<AnchorSideRoom>() : BasisLiveVC::create();
        room->setRoomPassword(c.password);
        room->addLiveRoomSystemUI();
        EXPECT_EQ(room->toolBarView()->frame(), ui::Rect(0, c.toolBarY, c.width, 40)) << c.what;
        EXPECT_EQ(room->chatMessageView()->frame().minY(), c.chatY) << c.what;
        EXPECT_EQ(room->chatMessageView_OriginY(), c.chatY) << c.what;
        EXPECT_EQ(room->pkShowView_Y(), c.pkShowViewY) << c.what;
        EXPECT_EQ(room->inputView()->frame(), ui::Rect(0, c.height, c.width, 50)) << c.what;
        EXPECT_TRUE(room->inputView()->isHidden()) << c.what;
    }
}

TEST_F(BasisLiveVCTest, TheOverlaysGoOnTheRoomViewInOrderWithTheSidesStoredFont) {
    store::UserDefaults::standard().setInteger(2, kAudienceUserSelectChatRoomFontsIdx);
    store::UserDefaults::standard().setInteger(3, kAnchorUserSelectCharRoomFontsIdx);
    auto audience = BasisLiveVC::create();
    audience->addLiveRoomSystemUI();
    const std::vector<ui::ViewPtr> expected = {audience->toolBarView(), audience->inputView(),
                                               audience->roomDetailView(), audience->pointView(),
                                               audience->chatMessageView()};
    EXPECT_EQ(audience->superView()->subviews(), expected);
    EXPECT_EQ(audience->chatMessageView()->selectFontIdx(), 2);

    auto anchor = std::make_shared<AnchorSideRoom>();
    anchor->addLiveRoomSystemUI();
    EXPECT_EQ(anchor->chatMessageView()->selectFontIdx(), 3);
}

TEST_F(BasisLiveVCTest, EachToolOpensItsSheetAndTheFourthOpensTheShopOnlyInARoomWithOne) {
    auto anchor = LiveRoomAnchorModel::create();
    anchor->nickname = "小鹿";
    anchor->usernumber = "8801";
    struct Case {
        bool hasShop;
        const char* icon;
        std::function<ui::ViewPtr(BasisLiveVC&)> sheet;
        bool centred;  // in the modal popup, else slid up by the popup presenter
    };
    const std::vector<Case> cases = {
        {false, "liveRoom_icon_close", [](BasisLiveVC& room) -> ui::ViewPtr { return room.closeView(); }, true},
        {false, "liveRoom_icon_share", [](BasisLiveVC& room) -> ui::ViewPtr { return room.shareView(); }, false},
        {false, "liveRoom_icon_more", [](BasisLiveVC& room) -> ui::ViewPtr { return room.menuView(); }, false},
        {true, "liveRoom_icon_store", [](BasisLiveVC& room) -> ui::ViewPtr { return room.storePopView(); }, false},
    };
    for (const auto& c : cases) {
        auto room = BasisLiveVC::create();
        room->setAnchorInfoModel(anchor);
        room->setIsHaveStoreLink(c.hasShop);
        room->toolBarView()->addStore(c.hasShop);
        room->toolBarView()->toolButtonClicked(room->toolBarView()->tagOfIcon(c.icon));
        const auto shown =
            c.centred ? kits::ModalPopup::shared().contentView() : PopupHelper::sharedInstance()->contentView();
        EXPECT_EQ(shown, c.sheet(*room)) << c.icon;
        PopupHelper::sharedInstance()->resetForTesting();
        kits::ModalPopup::shared().dismiss(false);
    }
}

TEST_F(BasisLiveVCTest, TheShareSheetNamesTheAnchorAndLinksTheRoom) {
    auto anchor = LiveRoomAnchorModel::create();
    anchor->nickname = "小鹿";
    anchor->usernumber = "8801";
    auto room = BasisLiveVC::create();
    room->setAnchorInfoModel(anchor);
    auto table = URLModel::create();
    table->zbfxurl = URLDetailModel::create();
    table->zbfxurl->test = "https://m.vyxlive.example/share?room=";
    ASSERT_TRUE(table->saveAPPH5URL());

    room->showShareView();
    EXPECT_EQ(room->shareView()->shareTitle(), "小鹿开播了,快来看吧!");
    EXPECT_EQ(room->shareView()->shareDesc(), "小鹿沐岚娱乐,展现您的沐岚时间");
    EXPECT_EQ(room->shareView()->shareThumbImageURL(), "APPICON-Small");
    EXPECT_EQ(room->shareView()->shareURL(), "https://m.vyxlive.example/share?room=8801");
}

// Notes each call hook with the thread it ran on.
class CallRecordingRoom : public BasisLiveVC {
public:
    void incomingPhoneconnect() override { calls.push_back({"connect", std::this_thread::get_id()}); }
    void incomingPhoneDisconnect() override { calls.push_back({"disconnect", std::this_thread::get_id()}); }
    std::vector<std::pair<std::string, std::thread::id>> calls;
};

TEST_F(BasisLiveVCTest, CallEventsFromTheKitsQueueReachTheHooksOnTheMainThread) {
    auto room = std::make_shared<CallRecordingRoom>();
    room->registerCallCenter();
    for (auto state : {kits::CallState::Dialing, kits::CallState::Incoming, kits::CallState::Connected,
                       kits::CallState::Disconnected}) {
        room->callCenter()->simulateCallState("call-1", state);
    }
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return room->calls.size() == 2; }, 10));
    core::RunLoop::main().runUntil([] { return false; }, 0.1);
    const auto main = std::this_thread::get_id();
    EXPECT_EQ(room->calls, (std::vector<std::pair<std::string, std::thread::id>>{{"connect", main}, {"disconnect", main}}));
}

TEST_F(BasisLiveVCTest, AnEventForAGoneRoomIsDropped) {
    auto room = std::make_shared<CallRecordingRoom>();
    room->registerCallCenter();
    auto callCenter = room->callCenter();
    std::weak_ptr<CallRecordingRoom> weak = room;
    room.reset();
    callCenter->simulateCallState("call-1", kits::CallState::Incoming);
    core::RunLoop::main().runUntil([] { return false; }, 0.1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(BasisLiveVCTest, TheInputBarRidesOnTheKeyboardOnlyWhileItIsEditing) {
    auto room = BasisLiveVC::create();
    mainWindow()->rootViewController()->view()->addSubview(room->superView());
    room->addLiveRoomSystemUI();
    room->registerKeyboardNTS();
    const double H = ui::Screen::mainScreen().bounds().height();
    const auto& bar = room->inputView();

    auto otherField = ui::TextField::create();
    room->superView()->addSubview(otherField);
    otherField->becomeFirstResponder();
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(bar->isHidden()) << "another field's keyboard moves nothing";
    otherField->resignFirstResponder();

    room->toolBarView()->messageButtonClicked();
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(bar->isInputEdit());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->frame().minY(), H - ui::Keyboard::shared().height() - 50);

    bar->inputTF()->resignFirstResponder();
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->frame().minY(), H);
}

TEST_F(BasisLiveVCTest, DestroyingTheRoomStopsTheRendererAndLetsTheShopPageGo) {
    auto room = BasisLiveVC::create();
    EXPECT_EQ(room->renderer()->state(), kits::BarrageRenderer::State::Running);
    room->destroyAll();
    EXPECT_EQ(room->renderer()->state(), kits::BarrageRenderer::State::Stopped);
    room->storePopView();
    room->destroyAll();
    EXPECT_TRUE(room->storePopView()->isDestroyed());
}

}  // namespace vyx::basis_live_vc_test_cpp
