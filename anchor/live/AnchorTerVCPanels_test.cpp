// The anchor screen's beauty panel, sticker strip and room-admin list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "anchor/live/AnchorScreenTest.h"
#include "foundation/session/SessionNotifications.h"
#include "platform/core/Registry.h"
#include "platform/store/UserDefaults.h"

namespace vyx::anchor_ter_vc_panels_test_cpp {

// Opens the anchor screen's sheets and its admin page and judges the result by the calls the
// shared beauty kit has recorded. Because that kit outlives a single step, the tests call
// resetForTesting() just before the action they want to observe. Popups and page changes need a
// tick of the main run loop before their outcome can be read, while a sticker load finishes on
// another thread and has to be waited for.
class AnchorTerVCPanelsTest : public testing::AnchorScreenTest {
protected:
    static std::vector<std::string> beautyCalls() { return kits::BeautyManager::shareManager().calls(); }
    static bool called(const std::string& call) {
        const auto calls = beautyCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(AnchorTerVCPanelsTest, TheAdminListReleasesTheBeautyPropsAndTheReturnLoadsThemAgainButAPanelDoesNeither) {
    auto& registry = core::Registry::shared();
    // The class is registered only if the registry cannot already create it, so an existing admin
    // page is left in place. A plain view controller is enough, since the test needs just any page
    // that covers the screen.
    if (!registry.create(kRoomAdminListClassName)) {
        registry.registerClass(kRoomAdminListClassName, [] { return ui::ViewController::create(); });
    }
    ASSERT_NO_FATAL_FAILURE(goLive());
    auto& kit = kits::BeautyManager::shareManager();
    kit.resetForTesting();

    live->setBeauty();
    core::RunLoop::main().advance(1);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), live->beautyBarView());
    EXPECT_TRUE(beautyCalls().empty()) << "a panel leaves the props alone";
    // The panel is closed and given a tick before the next menu operation, so the calls recorded
    // after this come from the page and not from the panel.
    PopupHelper::sharedInstance()->dismissContentView();
    core::RunLoop::main().advance(1);

    live->openLiveRoomAdminList();
    core::RunLoop::main().advance(1);
    ASSERT_NE(navigation->topViewController(), live);
    EXPECT_TRUE(called("destoryItems"));
    // Clears the record of the release, so the two loads checked below must come from the return
    // to the screen.
    kit.resetForTesting();
    navigation->popViewControllerAnimated(false);
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(called("loadItem:noitem"));
    EXPECT_TRUE(called("loadFilter"));
}

TEST_F(AnchorTerVCPanelsTest, TheBeautyPanelShowsUndimmedWithTheSavedValuesAndSavesTheAnchorsChange) {
    openScreen();
    const auto& panel = live->beautyBarView();
    EXPECT_TRUE(panel->showsUpperRow());
    // With nothing saved, the panel falls back on the kit's own settings.
    EXPECT_EQ(panel->values().vLevel, kits::BeautyManager::shareManager().settings().vLevel) << "nothing saved yet";
    ui::input::tap(live->readyBeginView()->setParamsBtn());
    core::RunLoop::main().advance(1);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), panel);
    EXPECT_TRUE(PopupHelper::sharedInstance()->window()->backgroundColor().isClear());

    // One simulated change has to reach three places: the kit's settings, its reset call and the
    // stored defaults.
    panel->simulateUserChange([](kits::BeautyPanelValues& values) { values.vLevel = 0.9; });
    EXPECT_EQ(kits::BeautyManager::shareManager().settings().vLevel, 0.9);
    EXPECT_TRUE(called("resetAllBeautyParams"));
    EXPECT_TRUE(store::UserDefaults::standard().dataForKey(kSaveBeautyParamsKeys));
}

TEST_F(AnchorTerVCPanelsTest, ATappedStickerLoadsOffTheMainThreadWhileTheStripRefusesTaps) {
    openScreen();
    const auto& strip = live->itemView();
    EXPECT_EQ(strip->itemsArray(), live->itemsContent());
    EXPECT_EQ(strip->selectedItem(), "baimao_lm_fu");
    live->addSticker();
    core::RunLoop::main().advance(1);
    ASSERT_EQ(PopupHelper::sharedInstance()->contentView(), strip);

    auto& kit = kits::BeautyManager::shareManager();
    kit.resetForTesting();
    // Button 1 is the second entry of the strip, "earmuff", as the first, "baimao_lm_fu", is
    // selected from the start.
    ui::input::tap(strip->itemButtons()[1]);
    EXPECT_TRUE(strip->isLoading());
    // The tap must not be answered by button 2. The selection staying on "earmuff" confirms that
    // it had no effect.
    EXPECT_FALSE(ui::input::tap(strip->itemButtons()[2]) == strip->itemButtons()[2]) << "no taps while loading";
    EXPECT_EQ(strip->selectedItem(), "earmuff");
    ASSERT_TRUE(waitFor([&] { return !strip->isLoading(); }));
    EXPECT_EQ(kit.loadedItem(), "earmuff");
    // Comparing the whole record shows that there was a single load and that the refused tap did
    // not queue another.
    EXPECT_EQ(kit.calls(), (std::vector<std::string>{"loadItem:earmuff"}));
    // Establishes that the test itself runs on the main thread, without which the thread
    // comparison below would prove nothing.
    ASSERT_TRUE(core::RunLoop::main().isMainThread());
    EXPECT_NE(kit.lastItemLoadThread(), std::this_thread::get_id()) << "loaded off the main thread";
}

}  // namespace vyx::anchor_ter_vc_panels_test_cpp
