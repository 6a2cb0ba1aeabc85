/*
 * Exercises the room controller through its own methods and overlays: where the overlays sit, what
 * each tool opens, and how the room reacts to navigation, calls, the keyboard and the app leaving
 * the front. Layout tests set the password and then call addLiveRoomSystemUI by hand. Tests of
 * pages and of the shown state push the room with pushOnStack and let the navigation stack drive
 * it. Handlers that the lifecycle would not set up for an unpushed room are registered explicitly,
 * and the run loop is advanced before results are read.
 */
#include "liveroom/controller/BasisLiveVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/config/URLModel.h"
#include "foundation/web/BasisWebVC.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "platform/core/Registry.h"
#include "platform/kits/FullscreenPopGesture.h"
#include "platform/kits/KeyboardManager.h"
#include "platform/ui/Application.h"
#include "foundation/popups/PopupHelper.h"
#include "platform/kits/ModalPopup.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "testing/MainWindowTest.h"
#include "testing/RoomWebPages.h"

namespace vyx::basis_live_vc_test_cpp {

// The anchor's side of the room as far as the shared controller sees it.
class AnchorSideRoom : public BasisLiveVC {
public:
    // Sends the shared controller down its anchor branches, which decide on the password label and
    // on the stored font setting.
    int isLiveTer() const override { return kAnchorTer; }
};

class BasisLiveVCTest : public testing::MainWindowTest {
protected:
    // A navigation stack in the main window with the room screen pushed onto a plain root.
    std::shared_ptr<ui::NavigationController> pushOnStack(const std::shared_ptr<BasisLiveVC>& room) {
        // The plain root keeps the room off the bottom of the stack, so it can be covered and
        // uncovered like a real screen.
        auto navigation = ui::NavigationController::create(ui::ViewController::create());
        mainWindow()->setRootViewController(navigation);
        navigation->pushViewController(room, false);
        core::RunLoop::main().advance(1);
        return navigation;
    }
};

// The expected numbers follow from LiveRoomLayout. On 375 x 667 the tool bar is at 667 - 40 = 627
// and the chat at 627 - 200 = 427. The point strip ends at 20 + 35 + 28 = 83, giving 83 + 20 = 103
// for the PK picture and 83 + 2 = 85 for the notice bar. A shown password ends at 83 + 8 + 20 =
// 111 and moves both down by 28.
TEST_F(BasisLiveVCTest, OverlaysSitByTheScreenTheSideAndThePassword) {
    struct Case {
        const char* what;
        double width, height, scale;
        bool anchorSide;
        std::string password;
        double toolBarY, chatY, pkShowViewY, noticeBarY;
    };
    const std::vector<Case> cases = {
        {"plain audience", 375, 667, 2, false, "", 627, 427, 103, 85},
        {"notched audience", 375, 812, 3, false, "", 738, 538, 127, 109},
        {"audience ignores a password", 375, 667, 2, false, "1234", 627, 427, 103, 85},
        {"plain anchor without password", 375, 667, 2, true, "", 627, 427, 103, 85},
        {"plain anchor with password", 375, 667, 2, true, "1234", 627, 427, 131, 113},
        {"notched anchor with password", 414, 896, 2, true, "1234", 822, 622, 155, 137},
    };
    for (const auto& c : cases) {
        // The layout reads the main screen, so the size has to be in place before the overlays are
        // built.
        useScreen(c.width, c.height, c.scale);
        std::shared_ptr<BasisLiveVC> room = c.anchorSide ? std::make_shared<AnchorSideRoom>() : BasisLiveVC::create();
        // Set before addLiveRoomSystemUI, because the password decides during layout what the
        // notice bar and the PK views hang from.
        room->setRoomPassword(c.password);
        room->addLiveRoomSystemUI();
        EXPECT_EQ(room->toolBarView()->frame(), ui::Rect(0, c.toolBarY, c.width, 40)) << c.what;
        EXPECT_EQ(room->chatMessageView()->frame().minY(), c.chatY) << c.what;
        EXPECT_EQ(room->chatMessageView_OriginY(), c.chatY) << c.what;
        EXPECT_EQ(room->pkShowView_Y(), c.pkShowViewY) << c.what;
        EXPECT_EQ(room->giftNTSView()->frame(), ui::Rect(10, c.noticeBarY, c.width - 20, 20)) << c.what;
        // The schedule view starts 10 above the PK picture and the object view 10 below its top,
        // so both follow when a password moves the picture.
        EXPECT_EQ(room->pkScheduleView()->frame().minY(), c.pkShowViewY - 10) << c.what;
        EXPECT_EQ(room->pkObjectView()->frame().minY(), c.pkShowViewY + 10) << c.what;
        // Hangs from the chat rather than from the top bar: with the chat at 427 it starts at 277,
        // password or not.
        EXPECT_EQ(room->giftShowView()->frame(), ui::Rect(10, c.chatY - 150, 300, 80)) << c.what;
        // The input bar waits hidden just below the screen's edge. The bottom inset plays no part
        // in its place.
        EXPECT_EQ(room->inputView()->frame(), ui::Rect(0, c.height, c.width, 50)) << c.what;
        EXPECT_TRUE(room->inputView()->isHidden()) << c.what;
    }
}

TEST_F(BasisLiveVCTest, TheOverlaysGoOnTheRoomViewInOrderWithTheSidesStoredFont) {
    // The two sides get different values, so reading the other side's key would show up as a wrong
    // index.
    store::UserDefaults::standard().setInteger(2, kAudienceUserSelectChatRoomFontsIdx);
    store::UserDefaults::standard().setInteger(3, kAnchorUserSelectCharRoomFontsIdx);
    struct Case {
        const char* what;
        bool anchorSide;
        std::string password;
        bool passwordLabel;
        int fontIdx;
    };
    // The audience row has a password too, to show that the label depends on the side as well as
    // on the password.
    const std::vector<Case> cases = {
        {"audience", false, "1234", false, 2},
        {"anchor without password", true, "", false, 3},
        {"anchor with password", true, "1234", true, 3},
    };
    for (const auto& c : cases) {
        std::shared_ptr<BasisLiveVC> room = c.anchorSide ? std::make_shared<AnchorSideRoom>() : BasisLiveVC::create();
        room->setRoomPassword(c.password);
        room->addLiveRoomSystemUI();
        std::vector<ui::ViewPtr> expected = {room->toolBarView(),    room->inputView(),       room->roomDetailView(),
                                             room->pointView(),      room->chatMessageView(), room->giftShowView(),
                                             room->pkScheduleView(), room->pkObjectView()};
        // The label goes in just before the notice bar, which stays last in either case.
        if (c.passwordLabel) expected.push_back(room->passwordView());
        expected.push_back(room->giftNTSView());
        // Comparing the whole list checks the stacking order as well as the presence of the
        // overlays, and fails on an extra one.
        EXPECT_EQ(room->superView()->subviews(), expected) << c.what;
        EXPECT_EQ(room->chatMessageView()->selectFontIdx(), c.fontIdx) << c.what;
        if (c.passwordLabel) {
            EXPECT_EQ(room->passwordView()->passwordLabel()->text(), "1234");
        }
    }
}

// A shop takes tag 10004 and pushes the gift on to 10005; without one the gift itself has 10004.
// The same tag therefore opens a different sheet depending on the room.
TEST_F(BasisLiveVCTest, EachToolOpensItsSheetAndTheFourthOpensTheShopOnlyInARoomWithOne) {
    auto anchor = LiveRoomAnchorModel::create();
    anchor->nickname = "小鹿";
    anchor->usernumber = "8801";
    struct Case {
        bool hasShop;
        int tag;
        const char* icon;
        // Asks the room under test for its own sheet, so a sheet of the same kind from another
        // room would not pass.
        std::function<ui::ViewPtr(BasisLiveVC&)> sheet;
        bool centred;  // in the modal popup, else slid up by the popup presenter
    };
    const std::vector<Case> cases = {
        {false, 10001, "liveRoom_icon_close", [](BasisLiveVC& room) -> ui::ViewPtr { return room.closeView(); }, true},
        {false, 10002, "liveRoom_icon_share", [](BasisLiveVC& room) -> ui::ViewPtr { return room.shareView(); }, false},
        {false, 10003, "liveRoom_icon_more", [](BasisLiveVC& room) -> ui::ViewPtr { return room.menuView(); }, false},
        {true, 10004, "liveRoom_icon_store", [](BasisLiveVC& room) -> ui::ViewPtr { return room.storePopView(); },
         false},
        {false, 10004, "liveRoom_icon_gift", [](BasisLiveVC& room) -> ui::ViewPtr { return room.giftView(); }, false},
        {true, 10005, "liveRoom_icon_gift", [](BasisLiveVC& room) -> ui::ViewPtr { return room.giftView(); }, false},
    };
    for (const auto& c : cases) {
        auto room = BasisLiveVC::create();
        room->setAnchorInfoModel(anchor);
        // The room and its tool bar are told about the shop separately. They have to agree, since
        // the bar hands out the tags and the room maps a tag to a sheet.
        room->setIsHaveStoreLink(c.hasShop);
        room->toolBarView()->addStore(c.hasShop);
        EXPECT_EQ(room->toolBarView()->tagOfIcon(c.icon), c.tag) << c.icon;
        room->toolBarView()->toolButtonClicked(c.tag);
        const auto shown =
            c.centred ? kits::ModalPopup::shared().contentView() : PopupHelper::sharedInstance()->contentView();
        EXPECT_EQ(shown, c.sheet(*room)) << c.icon;
        // Both presenters are shared between rounds, so each is emptied in case this round's sheet
        // is still up.
        PopupHelper::sharedInstance()->resetForTesting();
        kits::ModalPopup::shared().dismiss(false);
    }
}

TEST_F(BasisLiveVCTest, ToolsBeyondTheBarsOwnOpenTheGiftPanel) {
    auto room = BasisLiveVC::create();
    // Goes straight to the bar's callback with an id that none of the rows above uses, which shows
    // the gift panel to be the fallback.
    room->toolBarWithClickedToolDetailId(*room->toolBarView(), 10009);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), room->giftView());
}

TEST_F(BasisLiveVCTest, EveryAudienceMenuOperationIsOneTheRoomRunsByName) {
    auto room = AudienceTerVC::create();
    // The menu's operations switch this view, so it has to exist before they are run.
    room->addGiftEffectView();
    const auto& effects = room->giftEffectView();
    std::vector<std::string> methods;
    for (const auto& item : room->menuView()->menuListContents()) {
        // An item without a method name has nothing for the room to run and is left out of the
        // comparison.
        if (item.method.empty()) continue;
        methods.push_back(item.method);
        EXPECT_TRUE(core::Registry::shared().respondsTo(*room, item.method)) << item.method;
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"giftResultSwitchEvents", "giftMusicSwitchEvents"}));

    // Item 1 switches the effects and item 2 their sound. Each click flips the state, so the
    // second click on item 1 brings the effects back while the sound is left alone.
    room->menuView()->menuItemClicked(1);
    room->menuView()->menuItemClicked(2);
    EXPECT_FALSE(effects->aniPlaying());
    EXPECT_FALSE(effects->isSwitchSoundOn());
    room->menuView()->menuItemClicked(1);
    EXPECT_TRUE(effects->aniPlaying());

    // A name the room doesn't know has to be ignored without an error.
    room->menuViewWithUserSelectMenuMehtod(*room->menuView(), "noSuchOperation");
    // Item 0 has no method, since the two named ones belong to items 1 and 2. It is still selected
    // after the click.
    room->menuView()->menuItemClicked(0);
    EXPECT_EQ(room->menuView()->menuListContents()[0].select, true);
}

TEST_F(BasisLiveVCTest, EffectsAndTheirSoundAreOnAgainAfterTheAppReturnsToTheFront) {
    auto room = AudienceTerVC::create();
    // The room is never pushed here, so it is registered for the application's events by hand.
    room->registerApplicationNTS();
    room->addGiftEffectView();
    // Both are switched off first; otherwise finding them on at the end would prove nothing.
    room->giftResultSwitchEvents();
    room->giftMusicSwitchEvents();

    auto& app = ui::Application::sharedApplication();
    app.launch();
    app.enterBackground();
    // Going to the background drops the effect view. The one found later is newly made, which is
    // why the earlier switches don't carry over.
    EXPECT_EQ(room->giftEffectView(), nullptr);
    EXPECT_FALSE(app.isIdleTimerDisabled());
    app.enterForeground();
    ASSERT_TRUE(room->giftEffectView());
    EXPECT_TRUE(room->giftEffectView()->aniPlaying());
    EXPECT_TRUE(room->giftEffectView()->isSwitchSoundOn());
    EXPECT_EQ(room->giftEffectView()->superview(), room->superView());
    EXPECT_TRUE(app.isIdleTimerDisabled());
}

// Being covered has to undo everything that being shown sets up, and coming back has to set it up
// again, including a new effect view.
TEST_F(BasisLiveVCTest, WhileShownTheRoomHidesTheBarKeepsTheScreenAwakeAndPlaysEffects) {
    auto room = BasisLiveVC::create();
    auto navigation = pushOnStack(room);
    auto& app = ui::Application::sharedApplication();
    // One flag drives all five checks. The keyboard manager is the inverse one: it is off while
    // the room is on top and on again once the room is covered.
    const auto expectShown = [&](bool shown, const char* when) {
        EXPECT_EQ(navigation->isNavigationBarHidden(), shown) << when;
        EXPECT_EQ(app.isIdleTimerDisabled(), shown) << when;
        EXPECT_EQ(room->giftEffectView() != nullptr, shown) << when;
        EXPECT_EQ(kits::FullscreenPopGesture::isInteractivePopDisabled(*room), shown) << when;
        EXPECT_EQ(kits::KeyboardManager::sharedManager().enable(), !shown) << when;
    };
    expectShown(true, "pushed");
    EXPECT_EQ(room->superView()->superview(), room->view());

    navigation->pushViewController(BasisVC::create(), false);
    core::RunLoop::main().advance(1);
    expectShown(false, "covered");
    navigation->popViewControllerAnimated(false);
    core::RunLoop::main().advance(1);
    expectShown(true, "back on top");
}

TEST_F(BasisLiveVCTest, PagesOpenedFromTheOverlaysArePushedOntoTheRoomsStack) {
    // The guard and noble addresses come from saved settings, so they have to be stored before a
    // tap looks them up.
    ASSERT_TRUE(testing::saveGuardAndNoblePages());
    auto anchor = LiveRoomAnchorModel::create();
    anchor->userid = "10086";
    struct Case {
        const char* what;
        std::function<void(BasisLiveVC&)> tap;
        std::string screen;
        std::string address;
    };
    const std::vector<Case> cases = {
        {"the top bar's guard button", [](BasisLiveVC& room) {
             // The button opens the guard page in its selected state, so that state is set by hand
             // before the tap.
             room.roomDetailView()->userActionBtn()->setSelected(true);
             room.roomDetailView()->userActionClicked();
         },
         "BasisWebVC", "https://m.vyxlive.example/guard?uid=10086"},
        {"the panel's guard privilege", [](BasisLiveVC& room) { room.onlineUserView()->userOpenPrivilegeClicked(0); },
         "BasisWebVC", "https://m.vyxlive.example/guard?uid=10086"},
        {"the panel's noble privilege", [](BasisLiveVC& room) { room.onlineUserView()->userOpenPrivilegeClicked(1); },
         "BasisWebVC", "https://m.vyxlive.example/noble"},
        {"the point strip", [](BasisLiveVC& room) { room.pointView()->lookAnchorPointClicked(); }, "RankListVC", ""},
    };
    for (const auto& c : cases) {
        auto room = BasisLiveVC::create();
        room->setAnchorInfoModel(anchor);
        // Every case gets a new room on a new stack, so the page on top can only come from its own
        // tap.
        auto navigation = pushOnStack(room);
        c.tap(*room);
        core::RunLoop::main().advance(1);
        const auto top = navigation->topViewController();
        ASSERT_EQ(top->className(), c.screen) << c.what;
        // The rank list is not a web page, so the cast is null there and its empty address is not
        // compared.
        if (auto web = std::dynamic_pointer_cast<BasisWebVC>(top)) {
            EXPECT_EQ(web->webURLString(), c.address) << c.what;
        }
    }
}

// An id of "a b&c" has to arrive as a%20b%26c; a bare ampersand would cut it short and start
// another parameter. The uid is joined with a question mark when the page has no query yet, else
// with an ampersand.
TEST_F(BasisLiveVCTest, TheGuardPageEscapesTheAnchorsIdAndJoinsAQueryWithAnAmpersand) {
    auto anchor = LiveRoomAnchorModel::create();
    anchor->userid = "a b&c";
    struct Case {
        std::string page, address;
    };
    const std::vector<Case> cases = {
        {testing::kGuardPage, std::string(testing::kGuardPage) + "?uid=a%20b%26c"},
        {std::string(testing::kGuardPage) + "?from=room", std::string(testing::kGuardPage) + "?from=room&uid=a%20b%26c"},
    };
    for (const auto& c : cases) {
        auto table = URLModel::create();
        table->guard = URLDetailModel::create();
        // Only this field is filled, and the expected address shows that it is the one being read.
        table->guard->test = c.page;
        // Saving replaces the stored table, so each round opens its own page.
        ASSERT_TRUE(table->saveAPPH5URL());
        auto room = BasisLiveVC::create();
        room->setAnchorInfoModel(anchor);
        auto navigation = pushOnStack(room);
        room->onlineUserView()->userOpenPrivilegeClicked(0);
        core::RunLoop::main().advance(1);
        auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
        ASSERT_TRUE(web) << c.page;
        EXPECT_EQ(web->webURLString(), c.address);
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
    // The saved address ends in an open parameter, and the room number is simply appended to it.
    table->zbfxurl->test = "https://m.vyxlive.example/share?room=";
    ASSERT_TRUE(table->saveAPPH5URL());

    // Fills the sheet from the anchor model and the saved address, so it has to run before the
    // sheet's values are read.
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
    // Has no lock, because the hooks are expected to append on the main thread, where the test
    // also reads it.
    std::vector<std::pair<std::string, std::thread::id>> calls;
};

// Four states go in and two hooks come out, so the states before the hang-up lead to a single
// connect. The order and the thread of both hooks are checked.
TEST_F(BasisLiveVCTest, CallEventsFromTheKitsQueueReachTheHooksOnTheMainThread) {
    auto room = std::make_shared<CallRecordingRoom>();
    room->registerCallCenter();
    for (auto state : {kits::CallState::Dialing, kits::CallState::Incoming, kits::CallState::Connected,
                       kits::CallState::Disconnected}) {
        room->callCenter()->simulateCallState("call-1", state);
    }
    // The hooks reach the main thread through its run loop, so nothing is recorded until the loop
    // runs.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return room->calls.size() == 2; }, 10));
    // Keeps the loop going after the second hook, so that a third one would make the comparison
    // fail.
    core::RunLoop::main().runUntil([] { return false; }, 0.1);
    const auto main = std::this_thread::get_id();
    EXPECT_EQ(room->calls,
              (std::vector<std::pair<std::string, std::thread::id>>{{"connect", main}, {"disconnect", main}}));
}

TEST_F(BasisLiveVCTest, AnEventForAGoneRoomIsDropped) {
    auto room = std::make_shared<CallRecordingRoom>();
    room->registerCallCenter();
    // Holding the call centre separately lets it raise an event after the room has been released.
    auto callCenter = room->callCenter();
    std::weak_ptr<CallRecordingRoom> weak = room;
    room.reset();
    callCenter->simulateCallState("call-1", kits::CallState::Incoming);
    core::RunLoop::main().runUntil([] { return false; }, 0.1);
    // Expiry shows that neither the registration nor the pending event holds on to the room.
    EXPECT_TRUE(weak.expired());
}

TEST_F(BasisLiveVCTest, TheInputBarRidesOnTheKeyboardOnlyWhileItIsEditing) {
    auto room = BasisLiveVC::create();
    // The room is not pushed, so its view is put into the window by hand to let its fields become
    // first responder.
    mainWindow()->rootViewController()->view()->addSubview(room->superView());
    room->addLiveRoomSystemUI();
    room->registerKeyboardNTS();
    const double H = ui::Screen::mainScreen().bounds().height();
    const auto& bar = room->inputView();

    auto otherField = ui::TextField::create();
    room->superView()->addSubview(otherField);
    // The keyboard comes up for a field that is not the bar's, which is the case where the bar
    // must stay hidden.
    otherField->becomeFirstResponder();
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(bar->isHidden()) << "another field's keyboard moves nothing";
    otherField->resignFirstResponder();

    room->toolBarView()->messageButtonClicked();
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(bar->isInputEdit());
    EXPECT_FALSE(bar->isHidden());
    // The bar is 50 high and rests on the keyboard's top edge: on a 667 point screen with a 250
    // point keyboard it would start at 367.
    EXPECT_EQ(bar->frame().minY(), H - ui::Keyboard::shared().height() - 50);

    // Ending the edit hides the bar and returns it to its resting place below the screen.
    bar->inputTF()->resignFirstResponder();
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->frame().minY(), H);
}

TEST_F(BasisLiveVCTest, DestroyingTheRoomStopsTheRendererAndLetsTheShopPageGo) {
    auto room = BasisLiveVC::create();
    EXPECT_EQ(room->renderer()->state(), kits::BarrageRenderer::State::Running);
    EXPECT_EQ(room->renderer()->view()->frame(), ui::Screen::mainScreen().bounds()) << "the canvas is the room";
    room->destroyAll();
    EXPECT_EQ(room->renderer()->state(), kits::BarrageRenderer::State::Stopped);
    // The shop page is asked for only after the first destroyAll, so the second call covers a room
    // that has one and also shows that the call can be repeated. The getter must still return that
    // same page afterwards.
    room->storePopView();
    room->destroyAll();
    EXPECT_TRUE(room->storePopView()->isDestroyed());
}

}  // namespace vyx::basis_live_vc_test_cpp
