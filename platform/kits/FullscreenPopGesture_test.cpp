/*
 * Makes back swipes as simulated drags on a window and judges them by the stack's depth
 * afterwards, and by the scroll offset where a paging area is involved. Two of the tests are
 * tables of cases run through one body. Each case builds a new stack and makes it the window's
 * root, so a switch set in one case does not carry over to the next.
 */
#include "platform/kits/FullscreenPopGesture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::fullscreen_pop_gesture_test {

class FullscreenPopGestureTest : public vyx::testing::AppTest {
protected:
    // A visible stack with the kit, `depth` screens deep.
    std::shared_ptr<ui::NavigationController> stackOf(std::size_t depth) {
        auto navigation = ui::NavigationController::create(ui::ViewController::create());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        FullscreenPopGesture::install(navigation);
        // Screens are pushed without animation, so no transition is under way when the swipe
        // starts. They arrive after the install, which covers them because the recognizer belongs
        // to the stack.
        while (navigation->viewControllers().size() < depth)
            navigation->pushViewController(ui::ViewController::create(), false);
        return navigation;
    }

    void swipe(ui::Point from, ui::Point to) {
        ui::input::drag(window, from, to);
        // The pop is animated, so the run loop is moved on before the depth is read.
        core::RunLoop::main().advance(1);
    }

    ui::WindowPtr window = ui::Window::create();
};

TEST_F(FullscreenPopGestureTest, ARightwardSwipeAnywherePopsUnlessASwitchIsOff) {
    struct Case {
        const char* name;
        std::size_t depth;
        // Runs on the finished stack just before the swipe, when the top screen is already the one
        // to be popped.
        std::function<void(const std::shared_ptr<ui::NavigationController>&)> configure;
        ui::Point from, to;
        std::size_t depthAfter;
    };
    const auto nothing = [](const auto&) {};
    // The first case moves 180 right and 10 down, so it counts as rightward; the vertical one
    // moves 50 right but 250 down, so it does not.
    const std::vector<Case> cases{
        {"mid-screen rightward swipe pops", 2, nothing, {150, 300}, {330, 310}, 1},
        {"a leftward swipe does not", 2, nothing, {300, 300}, {100, 300}, 2},
        {"a mostly vertical swipe does not", 2, nothing, {150, 200}, {200, 450}, 2},
        {"the root cannot be popped", 1, nothing, {150, 300}, {330, 300}, 1},
        {"a screen switched off stays", 3,
         [](const auto& navigation) {
             FullscreenPopGesture::setInteractivePopDisabled(navigation->topViewController(), true);
         },
         {150, 300}, {330, 300}, 3},
        {"the screen below a switched-off one is not concerned", 3,
         [](const auto& navigation) {
             // Index 1 of three screens is the middle one. The top screen still allows the swipe,
             // so the depth goes from 3 to 2.
             FullscreenPopGesture::setInteractivePopDisabled(navigation->viewControllers()[1], true);
         },
         {150, 300}, {330, 300}, 2},
        {"a stack switched off stays", 2,
         [](const auto& navigation) { FullscreenPopGesture::setEnabled(navigation, false); }, {150, 300},
         {330, 300}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto navigation = stackOf(c.depth);
        c.configure(navigation);
        swipe(c.from, c.to);
        EXPECT_EQ(navigation->viewControllers().size(), c.depthAfter);
    }
}

TEST_F(FullscreenPopGestureTest, InstallingReplacesThePlatformsEdgeSwipeOnce) {
    auto navigation = stackOf(2);
    EXPECT_EQ(FullscreenPopGesture::install(navigation), FullscreenPopGesture::install(navigation));
    EXPECT_FALSE(navigation->isInteractivePopGestureEnabled());
    EXPECT_TRUE(FullscreenPopGesture::isEnabled(*navigation));
    // This stack never had the kit, so the query finds no recognizer and answers false.
    EXPECT_FALSE(FullscreenPopGesture::isEnabled(*ui::NavigationController::create()));
}

TEST_F(FullscreenPopGestureTest, AHandedOverPagingAreaLeavesOnlyLeftEdgeSwipesToTheBackSwipe) {
    struct Case {
        const char* name;
        bool handedOver;
        std::size_t depth;
        double startX;
        std::size_t depthAfter;
        // 375 means the area did not scroll; 0 means the rightward drag brought back the first
        // page.
        double offsetAfter;  // the paging area starts on its second page
    };
    // A start at 10 lies within the 40-point edge and one at 150 does not. In the last case the
    // edge swipe still pages, because a stack of one screen cannot pop and the yield lets the
    // scroll view begin.
    const std::vector<Case> cases{
        {"from the edge, handed over: pops", true, 2, 10, 1, 375},
        {"from the middle, handed over: pages", true, 2, 150, 2, 0},
        {"from the edge, not handed over: pages", false, 2, 10, 2, 0},
        {"from the edge on the root: pages", true, 1, 10, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto navigation = stackOf(c.depth);
        auto pages = ui::ScrollView::create({0, 0, 375, 500});
        pages->setPagingEnabled(true);
        pages->setBounces(false);
        // Three pages leave the second one with a neighbour on either side.
        pages->setContentSize({375 * 3, 500});
        pages->setContentOffset({375, 0});
        navigation->topViewController()->view()->addSubview(pages);
        if (c.handedOver) FullscreenPopGesture::handOver(pages);
        EXPECT_EQ(FullscreenPopGesture::isHandedOver(*pages), c.handedOver);

        swipe({c.startX, 300}, {c.startX + 200, 300});
        EXPECT_EQ(navigation->viewControllers().size(), c.depthAfter);
        EXPECT_EQ(pages->contentOffset().x, c.offsetAfter);
    }
}

}  // namespace vyx::kits::fullscreen_pop_gesture_test
