/*
 * Exercises the navigation controller inside a real window: its bar, the bottom-bar flag on pushed
 * screens, the delegate role and the status bar style. The fixture's `show` puts a controller on
 * screen first, so that its view loads and the delegate calls arrive. Pushes are not animated, and
 * their results are checked straight after the call.
 */
#include "foundation/base/BasisNavigationVC.h"

#include <gtest/gtest.h>

#include "foundation/base/BasisVC.h"
#include "foundation/helpers/HexString.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::basis_navigation_vc_test {

class LightScreen : public BasisVC {
public:
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
};

// A screen that takes the navigation delegate role over to hide the bar for itself.
class BarHidingScreen : public BasisVC, public ui::NavigationControllerDelegate {
public:
    void willShowViewController(ui::NavigationController& navigation, const ui::ViewControllerPtr&,
                                bool animated) override {
        navigation.setNavigationBarHidden(true, animated);
    }
};

class BasisNavigationVCTest : public vyx::testing::AppTest {
protected:
    // Installs the controller as the window's root and makes the window visible. The bar's styling
    // and the delegate are set in `viewDidLoad`, so they are not in place until the view has
    // loaded.
    std::shared_ptr<BasisNavigationVC> show(const ui::ViewControllerPtr& root) {
        auto navigation = BasisNavigationVC::sharedInstanceRoot(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return navigation;
    }

    // Kept by the fixture so the controller's window lives as long as the test.
    ui::WindowPtr window = ui::Window::create();
};

TEST_F(BasisNavigationVCTest, EachCallMakesANewControllerWithTheAppsBar) {
    auto root = BasisVC::create();
    auto navigation = show(root);
    EXPECT_NE(BasisNavigationVC::sharedInstanceRoot(BasisVC::create()), navigation);

    const auto& bar = navigation->navigationBar();
    EXPECT_EQ(bar->barTintColor(), HexString::colorWithHexString("#2F3542"));
    EXPECT_FALSE(bar->isTranslucent());
    EXPECT_EQ(bar->titleTextAttributes().font, ui::Font::boldSystemFont(17));
    EXPECT_EQ(bar->titleTextAttributes().color, ui::Color::whiteColor());
    // The root must be the only entry; a second one would make `currentVC()` non-empty from the
    // start.
    EXPECT_EQ(navigation->viewControllers(), (std::vector<ui::ViewControllerPtr>{root}));
}

TEST_F(BasisNavigationVCTest, OnlyAScreenPushedOverTheRootHidesTheBottomBar) {
    auto navigation = show(BasisVC::create());
    // Empty although a screen is showing, because the root is not recorded.
    EXPECT_FALSE(navigation->currentVC());

    auto second = BasisVC::create();
    navigation->pushViewController(second, false);
    EXPECT_TRUE(second->hidesBottomBarWhenPushed());
    EXPECT_EQ(navigation->currentVC(), second);

    auto third = BasisVC::create();
    navigation->pushViewController(third, false);
    // By now `second` is both the top screen and `currentVC()`, so the push leaves the flag of
    // `third` alone.
    EXPECT_FALSE(third->hidesBottomBarWhenPushed());

    // Going back to the root must clear the record, otherwise a stale screen would remain in
    // `currentVC()`.
    navigation->popToRootViewControllerAnimated(false);
    EXPECT_FALSE(navigation->currentVC());
}

TEST_F(BasisNavigationVCTest, TheBarShowsForEveryScreenUnlessAScreenTookTheDelegateRoleOver) {
    // This screen can act as a delegate but has not been made one yet, so its hiding code does not
    // run during the first pushes.
    auto root = std::make_shared<BarHidingScreen>();
    auto navigation = show(root);
    navigation->pushViewController(BasisVC::create(), false);
    // Hides the bar by hand, so that the next push has something to undo. Without this the check
    // below would pass even if the delegate did nothing.
    navigation->setNavigationBarHidden(true, false);
    auto third = BasisVC::create();
    navigation->pushViewController(third, false);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->currentVC(), third);

    // Replaces the controller as delegate. The push that follows runs the root's
    // `willShowViewController`, which hides the bar, and the controller's own
    // `didShowViewController` no longer runs, so `currentVC()` stays at `third`.
    navigation->setDelegate(root);
    navigation->pushViewController(BasisVC::create(), false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->currentVC(), third) << "kept while the screen is the delegate";
}

TEST_F(BasisNavigationVCTest, TheStatusBarStyleIsTheTopScreens) {
    auto navigation = show(BasisVC::create());
    EXPECT_EQ(navigation->preferredStatusBarStyle(), ui::StatusBarStyle::Default);
    // The controller has no style of its own, so the answer changes as soon as another screen is
    // on top.
    navigation->pushViewController(std::make_shared<LightScreen>(), false);
    EXPECT_EQ(navigation->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
}

}  // namespace vyx::basis_navigation_vc_test
