/*
 * Drives a navigation controller inside a visible window and checks what its screens and delegate
 * are told, where views end up and which touches get through. The recording screens and the
 * recording delegate write to one shared log, so a single list of strings shows the order of calls
 * across all of them. A test makes a change, takes the log, moves the main run loop on by the
 * transition's length and takes the log again, which separates the calls made at once from those
 * made at the end. Tests with a table rebuild the stack, or pop back to the root, for each case.
 */
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/ScreenTestSupport.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::navigation_controller_test {

using vyx::testing::CallLog;
using vyx::testing::Calls;
using vyx::testing::RecordingNavigationDelegate;
using vyx::testing::RecordingScreen;

class NavigationControllerTest : public vyx::testing::AppTest {
protected:
    // The base set-up comes first, since build() already creates a window and puts it on screen.
    void SetUp() override {
        AppTest::SetUp();
        build();
    }

    // A visible window whose root is a navigation controller over "root".
    void build() {
        // build() runs again for each case of some tables, so whatever an earlier stack logged is
        // dropped before the new one is made.
        log.take();
        // New screens replace the old ones under the same names, so a view loaded in one case does
        // not hide a "didLoad" expected in the next.
        for (const char* name : {"root", "a", "b", "c"}) screens[name] = RecordingScreen::create(name, log);
        navigation = NavigationController::create(screens["root"]);
        // Set before the window shows, or the root's first willShow and didShow would be missed.
        // The controller keeps only a weak pointer; the fixture's member is what keeps the
        // delegate alive.
        navigation->setDelegate(delegate);
        window = Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    std::vector<std::string> stackNames() const {
        std::vector<std::string> names;
        // The cast is unchecked and holds only because the tests put nothing but RecordingScreens
        // on the stack.
        for (const auto& controller : navigation->viewControllers())
            names.push_back(std::static_pointer_cast<RecordingScreen>(controller)->name());
        return names;
    }

    // Declared ahead of delegate, whose initializer uses it: members are initialized in the order
    // of their declaration.
    CallLog log;
    std::map<std::string, std::shared_ptr<RecordingScreen>> screens;
    std::shared_ptr<RecordingNavigationDelegate> delegate = std::make_shared<RecordingNavigationDelegate>(log);
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> navigation;
};

// The digit that ends an entry is the animated flag. Showing the window is not animated, so every
// entry here that carries one has 0 and didShow follows without moving the clock.
TEST_F(NavigationControllerTest, ShowingTheControllerShowsItsRootAfterTellingTheDelegate) {
    EXPECT_EQ(log.take(), (Calls{"root didLoad", "willShow root 0", "root willAppear 0", "root didAppear 0",
                                 "didShow root 0"}));
}

TEST_F(NavigationControllerTest, EachChangeOfTheTopCallsTheDelegateAndTheScreensInOrder) {
    using Screens = std::map<std::string, std::shared_ptr<RecordingScreen>>;
    // One change of the stack, with the calls expected before the clock moves and those expected
    // after it. pushedBefore leaves out "root", which build() has already put at the bottom.
    struct Case {
        const char* name;
        std::vector<std::string> pushedBefore;  // without animation, log cleared afterwards
        std::function<void(NavigationController&, Screens&)> change;
        Calls atOnce;
        Calls whenTransitionEnds;
        std::vector<std::string> stack;
    };
    // Screens that never reach the top stay silent: when {b, c} replaces {root, a}, only c loads
    // its view and appears, and b has no entry at all. Likewise a pop to the root from c logs
    // nothing for a or b.
    const std::vector<Case> cases = {
        {"animated push",
         {"a"},
         [](auto& nav, auto& s) { nav.pushViewController(s["b"], true); },
         {"b didLoad", "willShow b 1", "a willDisappear 1", "b willAppear 1"},
         {"a didDisappear 1", "b didAppear 1", "didShow b 1"},
         {"root", "a", "b"}},
        {"push without animation",
         {},
         [](auto& nav, auto& s) { nav.pushViewController(s["a"], false); },
         {"a didLoad", "willShow a 0", "root willDisappear 0", "a willAppear 0", "root didDisappear 0",
          "a didAppear 0", "didShow a 0"},
         {},
         {"root", "a"}},
        {"animated pop",
         {"a", "b"},
         [](auto& nav, auto&) { nav.popViewControllerAnimated(true); },
         {"willShow a 1", "b willDisappear 1", "a willAppear 1"},
         {"b didDisappear 1", "a didAppear 1", "didShow a 1"},
         {"root", "a"}},
        {"pop to root skips the screens in between",
         {"a", "b", "c"},
         [](auto& nav, auto&) { nav.popToRootViewControllerAnimated(true); },
         {"willShow root 1", "c willDisappear 1", "root willAppear 1"},
         {"c didDisappear 1", "root didAppear 1", "didShow root 1"},
         {"root"}},
        {"pop to a given screen",
         {"a", "b", "c"},
         [](auto& nav, auto& s) { nav.popToViewController(s["a"], false); },
         {"willShow a 0", "c willDisappear 0", "a willAppear 0", "c didDisappear 0", "a didAppear 0",
          "didShow a 0"},
         {},
         {"root", "a"}},
        {"a new stack replaces the top",
         {"a"},
         [](auto& nav, auto& s) { nav.setViewControllers({s["b"], s["c"]}, true); },
         {"c didLoad", "willShow c 1", "a willDisappear 1", "c willAppear 1"},
         {"a didDisappear 1", "c didAppear 1", "didShow c 1"},
         {"b", "c"}},
        {"a new stack under the same top calls nothing",
         {"a"},
         [](auto& nav, auto& s) { nav.setViewControllers({s["b"], s["a"]}, true); },
         {},
         {},
         {"b", "a"}},
        {"popping the root does nothing",
         {},
         [](auto& nav, auto&) { EXPECT_EQ(nav.popViewControllerAnimated(true), nullptr); },
         {},
         {},
         {"root"}},
        {"pushing a screen already on the stack does nothing",
         {"a"},
         [](auto& nav, auto& s) { nav.pushViewController(s["root"], true); },
         {},
         {},
         {"root", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        // Pushing without animation ends each change at once. A transition still running here
        // would be ended by the change under test and add its own closing calls to atOnce.
        for (const auto& name : c.pushedBefore) navigation->pushViewController(screens[name], false);
        // This also drops the didLoad entries of the screens just pushed, which is why the pop
        // cases list none.
        log.take();
        c.change(*navigation, screens);
        EXPECT_EQ(log.take(), c.atOnce);
        // Runs for unanimated and refused changes too; their empty second list shows that nothing
        // arrives late.
        core::RunLoop::main().advance(kScreenTransitionDuration);
        EXPECT_EQ(log.take(), c.whenTransitionEnds);
        EXPECT_EQ(stackNames(), c.stack);
    }
}

TEST_F(NavigationControllerTest, APoppedScreenLosesItsNavigationControllerBeforeItsDidDisappear) {
    navigation->pushViewController(screens["a"], false);
    std::map<std::string, bool> hadNavigation;
    // The hook notes, for each call the screen gets, whether it could still find its navigation
    // controller at that moment.
    screens["a"]->onCall = [&](RecordingScreen& screen, const std::string& call) {
        hadNavigation[call] = screen.navigationController() != nullptr;
    };
    // With the map's pointer gone, the test holds the screen only weakly, so its end depends on
    // the controller letting go of it.
    std::weak_ptr<RecordingScreen> popped = screens["a"];
    screens.erase("a");

    // The returned pointer is compared and not stored; keeping it would hold the screen alive and
    // break the expired() check below. Both sides match in either order of evaluation, because the
    // stack or the returned pointer owns the screen when lock() runs.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), popped.lock());
    EXPECT_EQ(stackNames(), std::vector<std::string>{"root"});
    core::RunLoop::main().advance(kScreenTransitionDuration);

    EXPECT_TRUE(hadNavigation["willDisappear"]);
    EXPECT_FALSE(hadNavigation["didDisappear"]);
    // Once the transition has ended, neither the stack nor the transition may still own the popped
    // screen.
    EXPECT_TRUE(popped.expired());
    EXPECT_EQ(screens["root"]->view()->superview(), navigation->view());
}

TEST_F(NavigationControllerTest, ATouchWhileScreensSlideReachesNoView) {
    using Screens = std::map<std::string, std::shared_ptr<RecordingScreen>>;
    // The change is followed by two taps at the same point, one straight away and one after the
    // transition's time has passed.
    struct Case {
        const char* name;
        std::vector<std::string> pushedBefore;  // without animation
        std::function<void(NavigationController&, Screens&)> change;
        bool sliding;
        std::string top;  // whose button a touch reaches once the change is over
    };
    const std::vector<Case> cases = {
        {"animated push", {"a"}, [](auto& nav, auto& s) { nav.pushViewController(s["b"], true); }, true, "b"},
        {"animated pop", {"a", "b"}, [](auto& nav, auto&) { nav.popViewControllerAnimated(true); }, true, "a"},
        {"animated pop to root", {"a", "b"}, [](auto& nav, auto&) { nav.popToRootViewControllerAnimated(true); }, true,
         "root"},
        {"push without animation", {"a"}, [](auto& nav, auto& s) { nav.pushViewController(s["b"], false); }, false,
         "b"},
        {"pop without animation", {"a", "b"}, [](auto& nav, auto&) { nav.popViewControllerAnimated(false); }, false,
         "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        std::map<std::string, int> taps;
        for (auto& [name, screen] : screens) {
            // The button fills its screen, so a tap on the content lands on the button of
            // whichever screen is showing. Asking for view() here loads the views of all four
            // screens before any push.
            auto button = Button::create(ButtonType::Custom, screen->view()->bounds());
            // name is copied into the handler, so each button counts under its own screen, while
            // taps is shared by all of them.
            button->addTarget(screen, [&taps, name](Control&) { ++taps[name]; }, ControlEvent::TouchUpInside);
            screen->view()->addSubview(button);
        }
        for (const auto& name : c.pushedBefore) navigation->pushViewController(screens[name], false);
        c.change(*navigation, screens);
        // About half of the 375 width, and far enough down to be clear of the bar, which ends at y
        // = 64.
        const Point centre{187, 400};

        EXPECT_EQ(window->isChangingScreens(), c.sliding);
        // A null answer means that no view took the touch, which is expected exactly while the
        // screens slide.
        EXPECT_EQ(input::tapAt(window, centre) == nullptr, c.sliding);
        core::RunLoop::main().advance(kScreenTransitionDuration);
        EXPECT_FALSE(window->isChangingScreens());
        EXPECT_NE(input::tapAt(window, centre), nullptr);
        // A sliding change loses the first tap and counts only the second, giving 1; an unanimated
        // one counts both, giving 2. An entry is created only by a tap, so comparing the whole map
        // also shows that no other screen was touched.
        EXPECT_EQ(taps, (std::map<std::string, int>{{c.top, c.sliding ? 1 : 2}}));
    }
}

TEST_F(NavigationControllerTest, AScreenThatLeftTheStackPushesAndPresentsNothing) {
    navigation->pushViewController(screens["a"], false);
    navigation->pushViewController(screens["b"], false);
    // Animated on purpose: b is still sliding out when the first step runs. The fixture's map
    // keeps b alive after it has left the stack.
    navigation->popViewControllerAnimated(true);
    const auto& popped = screens["b"];
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // The order matters, because the second step moves the clock past the transition that the
    // first one needs to be running.
    const std::vector<Step> steps = {
        {"while it slides out",
         [&] {
             // A screen off the stack finds no navigation controller, so the push is skipped here;
             // presenting is called on the screen itself and has to do nothing on its own.
             if (auto stack = popped->navigationController()) stack->pushViewController(screens["c"], true);
             popped->presentViewController(screens["c"], false);
         }},
        {"once it is gone", [&] {
             core::RunLoop::main().advance(kScreenTransitionDuration);
             if (auto stack = popped->navigationController()) stack->pushViewController(screens["c"], true);
             popped->presentViewController(screens["c"], false);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Checked after each step: c is neither pushed nor presented, and its view is in no
        // window.
        EXPECT_EQ(stackNames(), (std::vector<std::string>{"root", "a"}));
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        EXPECT_EQ(screens["c"]->view()->window(), nullptr);
    }

    // Pushed again, it reaches its stack as before; a screen that stayed presents as ever.
    navigation->pushViewController(popped, false);
    EXPECT_EQ(popped->navigationController(), navigation);
    screens["a"]->presentViewController(screens["c"], false);
    // The presentation is recorded on the navigation controller and not on a, even though a lies
    // under b at this point.
    EXPECT_EQ(navigation->presentedViewController(), screens["c"]);
}

// The clock does not move between the two pushes, so a's didAppear and didShow can only come from
// the second push ending the first. They are logged before b even loads its view.
TEST_F(NavigationControllerTest, AChangeDuringATransitionEndsTheRunningOneFirst) {
    navigation->pushViewController(screens["a"], true);
    navigation->pushViewController(screens["b"], true);
    EXPECT_EQ(log.take(), (Calls{"root didLoad", "willShow root 0", "root willAppear 0", "root didAppear 0",
                                 "didShow root 0", "a didLoad", "willShow a 1", "root willDisappear 1",
                                 "a willAppear 1", "root didDisappear 1", "a didAppear 1", "didShow a 1",
                                 "b didLoad", "willShow b 1", "a willDisappear 1", "b willAppear 1"}));
    core::RunLoop::main().advance(kScreenTransitionDuration);
    // Only b's change is left to finish; the calls that ended a's transition early are not
    // repeated when its time comes.
    EXPECT_EQ(log.take(), (Calls{"a didDisappear 1", "b didAppear 1", "didShow b 1"}));
    EXPECT_EQ(navigation->view()->subviews().size(), 2u);  // b's view and the bar
}

// Hiding the window takes the controller off screen. b is pushed and popped there without ever
// loading its view, and a loads only when the window returns. Its entries then carry 0 although it
// was pushed animated, because it appears with the window and not through the push.
TEST_F(NavigationControllerTest, OffScreenTheStackChangesSilentlyAndTheTopAppearsWithTheController) {
    window->setHidden(true);
    log.take();
    navigation->pushViewController(screens["a"], true);
    navigation->pushViewController(screens["b"], true);
    navigation->popViewControllerAnimated(true);
    EXPECT_EQ(log.take(), Calls{});
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"root", "a"}));

    window->setHidden(false);
    EXPECT_EQ(log.take(), (Calls{"a didLoad", "willShow a 0", "a willAppear 0", "a didAppear 0", "didShow a 0"}));
}

TEST_F(NavigationControllerTest, TheScreenSitsBelowTheBarUnlessItReachesUnderATranslucentOne) {
    struct Case {
        const char* name;
        bool translucent;
        unsigned edges;
        bool barHidden;
        Rect frame;
    };
    // The bar starts at y = 20 and is 44 high, so content below it starts at 64 and keeps 667 - 64
    // = 603 of the height. An opaque bar pushes the screen down even with all edges extended, and
    // a hidden one leaves the full height even with none.
    const std::vector<Case> cases = {
        {"translucent bar, all edges", true, RectEdgeAll, false, {0, 0, 375, 667}},
        {"translucent bar, no edges", true, RectEdgeNone, false, {0, 64, 375, 603}},
        {"opaque bar", false, RectEdgeAll, false, {0, 64, 375, 603}},
        {"hidden bar", false, RectEdgeNone, true, {0, 0, 375, 667}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        navigation->navigationBar()->setTranslucent(c.translucent);
        // A new screen for each case, so its frame comes from this case's settings alone.
        screens["a"] = RecordingScreen::create("a", log);
        screens["a"]->setEdgesForExtendedLayout(c.edges);
        navigation->setNavigationBarHidden(c.barHidden, false);
        navigation->pushViewController(screens["a"], false);
        EXPECT_EQ(screens["a"]->view()->frame(), c.frame);
        // Hiding the bar does not move it: its frame is the same in all four cases.
        EXPECT_EQ(navigation->navigationBar()->frame(), (Rect{0, 20, 375, 44}));
        // Returns to the root alone, at once, so the next case starts with no transition running.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(NavigationControllerTest, HidingTheBarWithAnimationMovesTheScreenUp) {
    // An opaque bar makes the screen start at y = 64, so hiding the bar has a distance to move it.
    navigation->navigationBar()->setTranslucent(false);
    navigation->pushViewController(screens["a"], false);
    navigation->setNavigationBarHidden(true, true);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The frame holds its final value as soon as the call returns; the movement itself is seen
    // only as an animation on the layer.
    EXPECT_EQ(screens["a"]->view()->frame(), (Rect{0, 0, 375, 667}));
    EXPECT_NE(screens["a"]->view()->layer()->animationForKey("position"), nullptr);
}

// A refused swipe must leave the stack alone: a is still there after the disabled attempt, and it
// is the screen the last swipe pops.
TEST_F(NavigationControllerTest, TheEdgeSwipePopsOnlyWhileSwitchedOn) {
    EXPECT_FALSE(navigation->swipeBackFromEdge());  // only the root
    navigation->pushViewController(screens["a"], false);
    navigation->setInteractivePopGestureEnabled(false);
    EXPECT_FALSE(navigation->swipeBackFromEdge());
    navigation->setInteractivePopGestureEnabled(true);
    EXPECT_TRUE(navigation->swipeBackFromEdge());
    core::RunLoop::main().advance(kScreenTransitionDuration);
    EXPECT_EQ(stackNames(), std::vector<std::string>{"root"});
}

TEST_F(NavigationControllerTest, VisibleScreenIsWhatTheControllerPresentsElseTheTop) {
    navigation->pushViewController(screens["a"], false);
    EXPECT_EQ(navigation->visibleViewController(), screens["a"]);
    // a makes the call, but the navigation controller does the presenting, so b counts as visible
    // while a remains the top of the stack.
    screens["a"]->presentViewController(screens["b"], false);
    EXPECT_EQ(navigation->visibleViewController(), screens["b"]);
    EXPECT_EQ(screens["b"]->presentingViewController(), navigation);
}

}  // namespace vyx::ui::navigation_controller_test
