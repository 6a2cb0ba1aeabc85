/*
 * Runs the bar inside a navigation controller and a window, so that titles and items reach it as
 * they do from screens: through navigation items and pushes. The pushes are not animated, and
 * frames are read straight after a change because the bar lays out its item views with each
 * rebuild. Expected positions are for a bar 375 wide.
 */
#include "platform/ui/NavigationBar.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::navigation_bar_test {

class NavigationBarTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Image::registerNamed("navigation_icon_blackback", {12, 20});
        window->setRootViewController(navigation);
        // Once the controller appears it installs the root's view and hands the root's navigation
        // item to the bar; until then the bar has no item.
        window->makeKeyAndVisible();
        bar = navigation->navigationBar();
    }
    std::shared_ptr<ViewController> root = ViewController::create();
    // Members are built in the order declared, so this has to stay below root.
    std::shared_ptr<NavigationController> navigation = NavigationController::create(root);
    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<NavigationBar> bar;
};

TEST_F(NavigationBarTest, TheBarShowsTheTopScreensTitleInItsAttributes) {
    bar->setTitleTextAttributes({.font = Font::boldSystemFont(17), .color = Color::whiteColor()});
    // Set after the bar took the item, so the label shows that the change reached the bar.
    root->setTitle("首页");
    auto title = std::dynamic_pointer_cast<Label>(bar->titleItemView());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "首页");
    EXPECT_EQ(title->textColor(), Color::whiteColor());
    EXPECT_DOUBLE_EQ(title->frame().midX(), 375.0 / 2);
    EXPECT_DOUBLE_EQ(title->frame().midY(), kNavigationBarHeight / 2);

    auto next = ViewController::create();
    auto titleView = View::create({0, 0, 100, 30});
    next->navigationItem()->setTitleView(titleView);
    navigation->pushViewController(next, false);
    EXPECT_EQ(bar->titleItemView(), titleView);
    EXPECT_EQ(title->superview(), nullptr);
    // Centred both ways: (375 - 100) / 2 = 137.5 and (44 - 30) / 2 = 7.
    EXPECT_EQ(titleView->frame(), (Rect{137.5, 7, 100, 30}));
}

TEST_F(NavigationBarTest, ItemsLineUpFromTheEdgesAndATapRunsTheirAction) {
    int backs = 0;
    auto next = ViewController::create();
    navigation->pushViewController(next, false);
    auto back = BarButtonItem::withImage(Image::named("navigation_icon_blackback"), BarButtonItemStyle::Plain,
                                         [&](BarButtonItem&) { ++backs; });
    auto custom = View::create({0, 0, 30, 30});
    // The screen is already on top, so setting the items has to rebuild the bar at once.
    next->navigationItem()->setLeftBarButtonItems({back, BarButtonItem::withCustomView(custom)});
    auto save = BarButtonItem::withTitle("保存", BarButtonItemStyle::Plain, nullptr);
    next->navigationItem()->setRightBarButtonItem(save);

    ASSERT_EQ(bar->leftItemViews().size(), 2u);
    auto backButton = std::dynamic_pointer_cast<Button>(bar->leftItemViews()[0]);
    ASSERT_NE(backButton, nullptr);
    EXPECT_EQ(backButton->currentImage()->name(), "navigation_icon_blackback");
    EXPECT_EQ(backButton->frame(), (Rect{8, 0, 12 + kNavigationBarItemMargin, 44}));
    // The custom view follows the back button: 8 + 20 + 8 = 36.
    EXPECT_EQ(custom->frame(), (Rect{36, 7, 30, 30}));
    auto saveButton = std::dynamic_pointer_cast<Button>(bar->rightItemViews().at(0));
    ASSERT_NE(saveButton, nullptr);
    EXPECT_EQ(saveButton->currentTitle(), "保存");
    EXPECT_DOUBLE_EQ(saveButton->frame().maxX(), 375 - kNavigationBarItemMargin);

    input::tap(backButton);
    EXPECT_EQ(backs, 1);
    back->setEnabled(false);
    // Calls the item directly, not through its button: a disabled item itself runs no action.
    back->sendAction();
    EXPECT_EQ(backs, 1);
}

TEST_F(NavigationBarTest, ViewsScreensAddToTheBarStayInFrontOfTheItems) {
    auto line = View::create({0, 44, 375, 0.8});
    line->setTag(101);
    bar->addSubview(line);
    auto next = ViewController::create();
    next->setTitle("设置");
    // The push makes a new title view, which goes in at index 0 and leaves the line last, hence in
    // front.
    navigation->pushViewController(next, false);
    EXPECT_EQ(bar->subviews().back(), line);
    EXPECT_EQ(bar->viewWithTag(101), line);
}

}  // namespace vyx::ui::navigation_bar_test
