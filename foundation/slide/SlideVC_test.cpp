/*
 * Checks the paging container inside a real window and navigation stack, with an owner that is
 * both its data source and its delegate. The owner logs what the container asks for and reports:
 * pages made, offsets and settled pages. The tests move the container by setSelectIndex, by
 * simulated drags or by touches on the window, then compare these logs with the container's
 * children. SetUp has already shown page 0, so the logs are not empty when a test begins.
 */
#include "foundation/slide/SlideVC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/base/BasisNavigationVC.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::slide_vc_test {

// A tab whose appearances are counted.
class Tab : public BasisVC {
public:
    int appearances = 0;

protected:
    void viewWillAppear(bool animated) override {
        BasisVC::viewWillAppear(animated);
        ++appearances;
    }
};

// The owner: it builds the container with its view, as the app's tabbed screens do, gives
// five tabs, made on request and counted per page, and hears the container.
class Owner : public BasisVC, public SlideVCDataSource, public SlideVCDelegate {
public:
    std::shared_ptr<SlideVC> container = SlideVC::create({0, 40, 375, 500});
    int pages = 5;
    std::map<int, int> made;
    // In order of creation, not by page: after a jump from page 0 to page 2, tabs[1] belongs to
    // page 2.
    std::vector<std::shared_ptr<Tab>> tabs;
    std::vector<int> settledPages;
    std::vector<double> offsets;  // the x of every offset reported

    int numberInSlideViewController(SlideVC&) override { return pages; }
    ui::ViewControllerPtr slideViewController(SlideVC&, int index) override {
        ++made[index];
        tabs.push_back(std::make_shared<Tab>());
        return tabs.back();
    }
    void getSlideViewControllerSlideOffset(SlideVC&, ui::Point offset) override { offsets.push_back(offset.x); }
    void getSlideViewControllerSlideIndex(SlideVC&, int index) override { settledPages.push_back(index); }

    void initializeUserInterface() override {
        addChildViewController(container);
        view()->addSubview(container->view());
        container->didMoveToParentViewController(self<Owner>());
        // Both links are set before reloadData, which asks for the first page and reports the
        // first offset.
        container->setDelegate(weakSelf<Owner>());
        container->setDataSource(weakSelf<Owner>());
        container->reloadData();
    }
};

class SlideVCTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        navigation = BasisNavigationVC::sharedInstanceRoot(BasisVC::create());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Pushed above a root screen, so the stack holds two controllers and a pop has somewhere
        // to go.
        navigation->pushViewController(owner, false);
        window->layoutIfNeeded();
    }

    // A negative dx moves the finger left and the offset up: from page 0, -200 ends on page 1 at
    // 375. Advancing the run loop lets the paging settle, so the settled page has been reported on
    // return.
    void drag(double dx) {
        container->scrollView()->simulateDrag({dx, 0}, {dx * 10, 0});
        core::RunLoop::main().advance(1);
    }

    ui::WindowPtr window = ui::Window::create();
    std::shared_ptr<BasisNavigationVC> navigation;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    // Has to stay below owner: members are initialised in the order they are declared, and this
    // one reads owner.
    std::shared_ptr<SlideVC> container = owner->container;
};

TEST_F(SlideVCTest, OnlyTheFirstPageIsMadeAtFirstAndEachPageOnceWhenFirstShown) {
    EXPECT_EQ(owner->made, (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(container->scrollView()->contentSize(), (ui::Size{375 * 5, 500}));
    EXPECT_EQ(container->view()->frame(), (ui::Rect{0, 40, 375, 500}));

    // The jump goes straight to offset 1125 without passing 375 or 750, so pages 1 and 2 are not
    // made.
    container->setSelectIndex(3);
    EXPECT_EQ(owner->made, (std::map<int, int>{{0, 1}, {3, 1}}));
    EXPECT_TRUE(owner->settledPages.empty()) << "a jump reports no page";
    EXPECT_EQ(container->displayVcs().at(3)->view()->frame(), (ui::Rect{375 * 3, 0, 375, 500}));

    container->setSelectIndex(0);
    drag(-200);
    EXPECT_EQ(owner->settledPages, (std::vector<int>{1}));
    EXPECT_EQ(owner->made, (std::map<int, int>{{0, 1}, {1, 1}, {3, 1}}));
    drag(200);
    EXPECT_EQ(owner->made.size(), 3u) << "going back makes nothing new";
    EXPECT_EQ(container->childViewControllers().size(), 3u);
}

TEST_F(SlideVCTest, TheDelegateHearsTheOffsetOfEveryMovement) {
    EXPECT_EQ(owner->offsets, (std::vector<double>{0})) << "reloading reports where the pages stand";

    // Cleared before each movement, so that front and back below are the first and last offsets of
    // that movement alone.
    owner->offsets.clear();
    container->setSelectIndex(3);
    EXPECT_EQ(owner->offsets, (std::vector<double>{375 * 3})) << "a jump reports its offset once";

    owner->offsets.clear();
    drag(-200);
    ASSERT_GE(owner->offsets.size(), 3u) << "the drag's start, its movement and its end";
    EXPECT_EQ(owner->offsets.front(), 375 * 3) << "a drag begins where the page stands";
    EXPECT_EQ(owner->offsets.back(), 375 * 4) << "the paging settles on the next page";
    EXPECT_TRUE(std::is_sorted(owner->offsets.begin(), owner->offsets.end())) << "one way only";
    EXPECT_EQ(owner->settledPages, (std::vector<int>{4}));
}

TEST_F(SlideVCTest, PagesShownOnScreenAppearAtOnce) {
    ASSERT_EQ(owner->tabs.size(), 1u);
    EXPECT_EQ(owner->tabs[0]->appearanceState(), ui::AppearanceState::Appeared);
    // The owner is already on screen, so the new child must go through its whole appearance within
    // this call, with no run loop step.
    container->setSelectIndex(2);
    EXPECT_EQ(owner->tabs[1]->appearanceState(), ui::AppearanceState::Appeared);
    EXPECT_EQ(owner->tabs[1]->appearances, 1);
}

TEST_F(SlideVCTest, ReloadingDropsEveryPageAndMakesTheVisibleOneAgain) {
    container->setSelectIndex(2);
    // A copy, because reloading adds a new tab to the owner's list. It holds the tabs of pages 0
    // and 2.
    auto dropped = owner->tabs;
    container->reloadData();
    for (const auto& tab : dropped) {
        EXPECT_FALSE(tab->parentViewController());
        EXPECT_FALSE(tab->view()->superview());
    }
    // The offset stays at 750 through the reload, so page 2 is the one made a second time; page 0
    // waits until it is shown again.
    EXPECT_EQ(owner->made[2], 2);
    EXPECT_EQ(container->displayVcs().size(), 1u);
}

TEST_F(SlideVCTest, WithoutPagesNothingIsMade) {
    owner->pages = 0;
    container->reloadData();
    // Offset 375 gives page 1, which is not below the page count of 0, so the data source is not
    // asked for a child.
    container->setSelectIndex(1);
    EXPECT_TRUE(container->displayVcs().empty());
    // With no data source the page count falls back to 0, which makes the content width 375 * 0.
    container->setDataSource({});
    container->reloadData();
    EXPECT_EQ(container->scrollView()->contentSize().width, 0);
}

TEST_F(SlideVCTest, ASwipeFromTheScreensLeftEdgePopsThePagedScreen) {
    container->setSelectIndex(1);
    // Starts well inside the page and moves right, so it pages from 1 back to 0 and the stack
    // keeps both screens.
    ui::input::drag(window, {150, 300}, {350, 300});
    core::RunLoop::main().advance(1);
    EXPECT_EQ(container->scrollView()->contentOffset().x, 0) << "a swipe in the page pages";
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // Back to page 1, so that the paging area could take the next swipe too; starting at x = 5, it
    // must pop the screen instead.
    container->setSelectIndex(1);
    ui::input::drag(window, {5, 300}, {205, 300});
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace vyx::slide_vc_test
