/*
 * Covers a navigation root, a container with a selected child, and the cases that give none.
 * TabsScreen acts as a tab container by keeping only the selected child's view attached, which is
 * the state the lookup goes by.
 */
#include "foundation/helpers/CurrentNavigation.h"

#include <gtest/gtest.h>

#include "testing/MainWindowTest.h"

namespace vyx::current_navigation_test {

class CurrentNavigationTest : public vyx::testing::MainWindowTest {};

// A container showing one child at a time, as a tab container does.
class TabsScreen : public ui::ViewController {
public:
    void select(const ui::ViewControllerPtr& child) {
        for (const auto& other : childViewControllers()) {
            // Asking for the view of an unloaded child would load it, so such children are
            // skipped.
            if (other->isViewLoaded()) other->view()->removeFromSuperview();
        }
        view()->addSubview(child->view());
    }
};

TEST_F(CurrentNavigationTest, ANavigationRootIsTheOneShown) {
    auto navigation = ui::NavigationController::create(ui::ViewController::create());
    mainWindow()->setRootViewController(navigation);
    EXPECT_EQ(CurrentNavigation::getMyNavigationController(), navigation);
}

TEST_F(CurrentNavigationTest, ElseTheRootsSelectedChildWhenItIsANavigationController) {
    auto tabs = std::make_shared<TabsScreen>();
    auto home = ui::NavigationController::create(ui::ViewController::create());
    auto plain = ui::ViewController::create();
    tabs->addChildViewController(home);
    tabs->addChildViewController(plain);
    mainWindow()->setRootViewController(tabs);

    tabs->select(home);
    EXPECT_EQ(CurrentNavigation::getMyNavigationController(), home);
    tabs->select(plain);
    // The home controller is still a child with a loaded view, but that view is detached, so the
    // lookup must pass over it and stop at the plain child.
    EXPECT_FALSE(CurrentNavigation::getMyNavigationController());
}

TEST_F(CurrentNavigationTest, APlainRootOrNoWindowGivesNone) {
    EXPECT_FALSE(CurrentNavigation::getMyNavigationController());
    ui::Application::sharedApplication().resetForTesting();
    // Asked again after the reset, for the no-window half of the test's name.
    EXPECT_FALSE(CurrentNavigation::getMyNavigationController());
}

}  // namespace vyx::current_navigation_test
