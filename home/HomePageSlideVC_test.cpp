/*
 * Shows the four-tab home screen in the main window and checks its titles, its bar buttons and the
 * size of its pages. Taps go through the simulated input, so they follow the same route as a
 * user's. The fixture's open() builds a new home screen on each call, which lets one test measure
 * several screen sizes in turn.
 */
#include "home/HomePageSlideVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/search/SearchVC.h"
#include "home/tabs/HomePage_LiveVC.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::home_page_slide_vc_test {

class FourTabHomeTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
    void open() {
        home = HomePageSlideVC::create();
        navigation = ui::NavigationController::create(home);
        mainWindow()->setRootViewController(navigation);
        // The hot tab loads at once; its loading indicator would take the taps meant for the bar.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return huds().empty(); }));
    }

    std::shared_ptr<HomePageSlideVC> home;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(FourTabHomeTest, FourTitlesInTheBarWithLiveThirdOpeningTheLatestTab) {
    open();
    std::vector<std::string> titles;
    for (const auto& item : home->slideView()->items()) titles.push_back(item->currentTitle().value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"热门", "关注", "Live", "大厅"}));
    EXPECT_EQ(home->navigationItem()->titleView(), home->slideView());
    EXPECT_EQ(home->slideView()->frame().size, (ui::Size{375 - 70, 44}));
    // Showing the home screen loads the first tab's view without a tap.
    EXPECT_TRUE(home->controllerArray()[0]->isViewLoaded());

    ui::input::tap(home->slideView()->items()[2]);
    EXPECT_EQ(home->slideVC()->selectIndex(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomePage_LiveVC>(home->controllerArray()[2]));
    EXPECT_TRUE(home->controllerArray()[2]->isViewLoaded());
    // The jump from the first page to the third passes over the second, which stays unloaded
    // because it was never shown.
    EXPECT_FALSE(home->controllerArray()[1]->isViewLoaded());
}

TEST_F(FourTabHomeTest, TheBarHasOnlyTheSearchItemAndTheRankingItemStaysOut) {
    open();
    const auto& items = home->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(home->rankItem());
    // The ranking item exists, so its absence from the bar has to be checked by identity and not
    // by null.
    EXPECT_NE(items[0], home->rankItem());
    ui::input::tap(items[0]->customView());
    // The clock moves on so that the animated push is over before the top screen is read.
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<SearchVC>(navigation->topViewController()));
}

TEST_F(FourTabHomeTest, PagesTakeTheScreenLessTheBarAndTheHomeIndicator) {
    struct Case {
        const char* what;
        double width, height, scale, pageHeight;
    };
    const std::vector<Case> cases = {
        {"notched", 375, 812, 3, 812 - 122},
        {"ordinary", 375, 667, 2, 667 - 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto settings = store::Settings::current();
        settings.screenWidth = c.width;
        settings.screenHeight = c.height;
        settings.screenScale = c.scale;
        // The size has to be set before open(), because the container reads the screen once, when
        // it is made, and does not follow later changes.
        store::Settings::setCurrent(settings);
        open();
        EXPECT_EQ(home->slideVC()->view()->frame().height(), c.pageHeight);
    }
}

}  // namespace vyx::home_page_slide_vc_test
