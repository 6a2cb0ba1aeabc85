/*
 * Checks which builds get the guide pages, and how dragging takes them away. The running build is
 * set through the settings and the recorded one through the user defaults, so any pair can be
 * tried without a real upgrade. Dismissal hides the pages at once, but the run loop must be
 * drained before the window is released.
 */
#include "platform/kits/GuidePagePresenter.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Application.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::guide_page_presenter_test {

class GuidePagePresenterTest : public testing::AppTest {
protected:
    static void runBuild(const std::string& build) {
        // Works on a copy of the current settings, so everything but the build version stays as it
        // was.
        auto settings = store::Settings::current();
        settings.appBuildVersion = build;
        store::Settings::setCurrent(settings);
    }

    static std::shared_ptr<GuidePagePresenter> makeGuide() {
        auto guide = GuidePagePresenter::create({"begin1", "begin2", "begin3"});
        guide->setDismissOnDragPastLastPage(true);
        return guide;
    }
};

TEST_F(GuidePagePresenterTest, ShowsOnlyWhenTheBuildIsNewerThanTheOneThatSawThePages) {
    struct Case {
        const char* recorded;  // nullptr: never shown
        const char* build;
        bool shows;
    };
    // "1.9" to "1.10" shows because 10 is greater than 9 as a number, though not as text; "2" and
    // "2.0" count as equal, so nothing shows.
    const std::vector<Case> cases = {
        {nullptr, "1", true},      {"1", "1", false},        {"1", "2", true},          {"2", "1", false},
        {"1.9", "1.10", true},     {"1.10", "1.9", false},   {"2", "2.0", false},       {"2.0", "2.0.1", true},
        {"10", "9", false},        {"1.0.9", "1.1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.recorded ? c.recorded : "none") + " -> " + c.build);
        // Dismissing in an earlier case may have left a record, which would decide this one.
        store::UserDefaults::standard().removeObjectForKey(kGuidePagesBuildVersionKey);
        if (c.recorded) store::UserDefaults::standard().setString(c.recorded, kGuidePagesBuildVersionKey);
        runBuild(c.build);
        auto guide = makeGuide();
        EXPECT_EQ(guide->begin(), c.shows);
        EXPECT_EQ(guide->isShowing(), c.shows);
        // Does nothing in the cases that showed no pages.
        guide->dismiss();
        core::RunLoop::main().drain();
    }
}

TEST_F(GuidePagePresenterTest, PagesSitInTheirOwnWindowAboveTheAppAndGoWhenDraggedPastTheLast) {
    runBuild("7");
    auto appWindow = ui::Window::create();
    appWindow->makeKeyAndVisible();
    auto guide = makeGuide();
    ASSERT_TRUE(guide->begin());
    auto window = guide->window();
    EXPECT_EQ(window->windowLevel(), ui::kWindowLevelStatusBar);
    EXPECT_EQ(ui::Application::sharedApplication().windows().back(), window);
    // begin() only unhides its window and never makes it key.
    EXPECT_TRUE(appWindow->isKeyWindow()) << "the pages take no typing";
    auto pages = guide->scrollView();
    EXPECT_EQ(pages->subviews().size(), 3u);
    EXPECT_EQ(pages->contentSize().width, 3 * window->bounds().width());

    pages->simulateDrag({-200, 0}, {-800, 0});  // to the second page
    pages->simulateDrag({-200, 0}, {-800, 0});  // to the last
    core::RunLoop::main().advance(1);
    // The offset now equals the maximum, and dismissal needs it to be greater.
    EXPECT_TRUE(guide->isShowing()) << "paging to the last page keeps them";
    EXPECT_FALSE(store::UserDefaults::standard().stringForKey(kGuidePagesBuildVersionKey));

    // From the last page, another 120 points pull the content past its end.
    pages->simulateDrag({-120, 0});
    EXPECT_FALSE(guide->isShowing());
    EXPECT_EQ(store::UserDefaults::standard().stringForKey(kGuidePagesBuildVersionKey), "7");
    core::RunLoop::main().drain();
    EXPECT_FALSE(guide->window());
    // A new presenter reads the same user defaults, finds "7" for build "7" and stays away.
    EXPECT_FALSE(makeGuide()->begin());
}

TEST_F(GuidePagePresenterTest, WithoutTheDragOptionTheLastPageStays) {
    auto guide = GuidePagePresenter::create({"begin1"});
    ASSERT_TRUE(guide->begin());
    // One page has a maximum offset of 0, so this drag does go past the end; only the option, off
    // by default, keeps the page up.
    guide->scrollView()->simulateDrag({-120, 0});
    EXPECT_TRUE(guide->isShowing());
}

}  // namespace vyx::kits::guide_page_presenter_test
