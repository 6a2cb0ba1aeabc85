/*
 * Pushes and pops recording screens in a real navigation controller and checks two things: the
 * transition placed on the window's layer and the order of the screens' appearance calls. The
 * fixture shares one log among the screens, and windowTransition reads and clears what the last
 * change left on the window. The first case times the half-second transition on the run loop's
 * clock. The second walks one navigation stack through changes that should or should not use the
 * transition.
 */
#include "platform/kits/PushTransitionAnimator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "testing/ScreenTestSupport.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::push_transition_animator_test {

using vyx::testing::CallLog;
using vyx::testing::Calls;
using vyx::testing::RecordingScreen;

class ScreenTransitionTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        for (const char* name : {"root", "me", "next"}) screens[name] = RecordingScreen::create(name, log);
        navigation = ui::NavigationController::create(screens["root"]);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Drops the calls made while the root came on screen, so a case sees just what its own
        // steps cause.
        log.take();
    }

public:  // the cases' steps drive the fixture
    // The transition recorded on the window since the last look, "" for none.
    std::string windowTransition() {
        const auto* transition = window->layer()->animationForKey("transition");
        std::string seen = transition ? transition->transitionType + " " + transition->transitionSubtype : "";
        // Cleared after reading, so a later look cannot report this transition again.
        window->layer()->removeAllAnimations();
        core::RunLoop::main().drain();
        return seen;
    }

    // Declared before the screens that are created with it, so it is destroyed after them.
    CallLog log;
    std::map<std::string, std::shared_ptr<RecordingScreen>> screens;
    std::shared_ptr<ui::Window> window = ui::Window::create();
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(ScreenTransitionTest, AScreenPushedWithItsTransitionMovesInFromTheLeftAndLeavesToTheRightInHalfASecond) {
    navigation->pushViewController(screens["me"], PushTransitionAnimator::create());
    EXPECT_EQ(windowTransition(), "moveIn fromLeft");
    core::RunLoop::main().advance(0.4);
    EXPECT_EQ(log.take(), (Calls{"me didLoad", "root willDisappear 1", "me willAppear 1"}))
        << "the standard 0.35 s has passed, the transition's 0.5 s not";
    // Completes the 0.5 s (0.4 + 0.1), and the two "did" calls arrive now.
    core::RunLoop::main().advance(0.1);
    EXPECT_EQ(log.take(), (Calls{"root didDisappear 1", "me didAppear 1"}));

    navigation->popViewControllerAnimated(true);
    EXPECT_EQ(windowTransition(), "moveIn fromRight");
    // The whole pop passes in one step, so this take holds the "will" calls followed by the "did"
    // calls.
    core::RunLoop::main().advance(0.5);
    EXPECT_EQ(log.take(), (Calls{"me willDisappear 1", "root willAppear 1", "me didDisappear 1", "root didAppear 1"}));
}

TEST_F(ScreenTransitionTest, OnlyTheScreensOwnAnimatedPushAndPopRunItsTransition) {
    struct Case {
        const char* what;
        std::function<void(ScreenTransitionTest&)> change;
        std::string transition;
    };
    // The order matters, as each case starts from the stack the one before left: root and me, then
    // next on top, back to me, back to root, me again without its transition, and root once more.
    const std::vector<Case> cases = {
        {"a screen pushed over it slides as usual",
         [](ScreenTransitionTest& t) { t.navigation->pushViewController(t.screens["next"], true); }, ""},
        {"popping that screen back to it slides as usual",
         [](ScreenTransitionTest& t) { t.navigation->popViewControllerAnimated(true); }, ""},
        {"popping it without animation runs nothing",
         [](ScreenTransitionTest& t) { t.navigation->popViewControllerAnimated(false); }, ""},
        {"pushed again without its transition it slides as usual",
         [](ScreenTransitionTest& t) { t.navigation->pushViewController(t.screens["me"], true); }, ""},
        {"popping it then slides as usual too",
         [](ScreenTransitionTest& t) { t.navigation->popToRootViewControllerAnimated(true); }, ""},
        {"a pop to the root that takes it off the top runs it",
         [](ScreenTransitionTest& t) {
             t.navigation->pushViewController(t.screens["me"], PushTransitionAnimator::create());
             // Discards the push's own "moveIn fromLeft", so the value checked afterwards comes
             // from the pop.
             t.windowTransition();
             t.navigation->popToRootViewControllerAnimated(true);
         },
         "moveIn fromRight"},
    };
    // Puts me on the stack with its transition, lets it finish and clears its trace before the
    // first case.
    navigation->pushViewController(screens["me"], PushTransitionAnimator::create());
    core::RunLoop::main().advance(1);
    windowTransition();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        EXPECT_EQ(windowTransition(), c.transition);
        // One second outlasts the 0.5 s transition, so the next change does not start during this
        // one.
        core::RunLoop::main().advance(1);
    }
}

}  // namespace vyx::kits::push_transition_animator_test
