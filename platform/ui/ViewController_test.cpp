/*
 * Drives real screens in a test window and compares the lifecycle calls they record with the order
 * the platform promises. The screens of a test write to one shared log, so a single expectation
 * can check how the calls of two screens interleave; take() hands over what was recorded and
 * empties the log for the next step. The digit at the end of a recorded call is its animated flag.
 * Animated transitions end only when a test advances the main run loop's clock, while those
 * without animation are complete when the call returns.
 */
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "testing/ScreenTestSupport.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::view_controller_test {

using vyx::testing::CallLog;
using vyx::testing::Calls;
using vyx::testing::RecordingScreen;

// Starts each test with root on screen in a visible window. The log is declared before root
// because members are initialised in declaration order and root's initialiser uses it.
class ViewControllerTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Drops the calls root made while coming on screen, so that a test's first take() holds
        // just what the test itself caused.
        log.take();
    }
    CallLog log;
    std::shared_ptr<RecordingScreen> root = RecordingScreen::create("root", log);
    std::shared_ptr<Window> window = Window::create();
};

// Counts how often each loading hook runs. Its loadView sets a small view without calling the
// base, so the 10 by 10 frame shows that the override supplied the view.
class CountingLoad : public ViewController {
public:
    int loads = 0, didLoads = 0;

protected:
    void loadView() override {
        ++loads;
        setView(View::create({0, 0, 10, 10}));
    }
    void viewDidLoad() override { ++didLoads; }
};

TEST_F(ViewControllerTest, TheViewLoadsOnFirstUseOnly) {
    auto screen = std::make_shared<CountingLoad>();
    EXPECT_FALSE(screen->isViewLoaded());
    auto view = screen->view();
    EXPECT_EQ(screen->view(), view);
    EXPECT_EQ(screen->loads, 1);
    EXPECT_EQ(screen->didLoads, 1);
    EXPECT_EQ(view->frame(), (Rect{0, 0, 10, 10}));
    // A screen that does not override loadView gets a view of the screen's size, here 375 by 667.
    EXPECT_EQ(ViewController::create()->view()->frame(), (Rect{0, 0, 375, 667}));
}

TEST_F(ViewControllerTest, PresentingAndDismissingCallTheScreensInOrder) {
    auto modal = RecordingScreen::create("modal", log);
    int presented = 0, dismissed = 0;
    root->presentViewController(modal, true, [&] { ++presented; });
    // The modal's view loads before either screen hears of the transition. The two did-calls and
    // the completion have to wait for the clock.
    EXPECT_EQ(log.take(), (Calls{"modal didLoad", "root willDisappear 1", "modal willAppear 1"}));
    EXPECT_EQ(presented, 0);
    core::RunLoop::main().advance(kScreenTransitionDuration);
    EXPECT_EQ(log.take(), (Calls{"root didDisappear 1", "modal didAppear 1"}));
    EXPECT_EQ(presented, 1);
    // The presented view goes into the window itself, in front of root's view, and not inside the
    // presenter's view.
    EXPECT_EQ(window->subviews().back(), modal->view());

    modal->dismissViewController(true, [&] { ++dismissed; });
    EXPECT_EQ(log.take(), (Calls{"modal willDisappear 1", "root willAppear 1"}));
    EXPECT_EQ(root->presentedViewController(), modal);  // until the transition ends
    core::RunLoop::main().advance(kScreenTransitionDuration);
    EXPECT_EQ(log.take(), (Calls{"modal didDisappear 1", "root didAppear 1"}));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->view()->superview(), nullptr);
}

TEST_F(ViewControllerTest, PresentingWhilePresentingDoesNothing) {
    auto first = RecordingScreen::create("first", log);
    auto second = RecordingScreen::create("second", log);
    int completions = 0;
    root->presentViewController(first, true);
    root->presentViewController(second, false, [&] { ++completions; });  // first still coming in
    core::RunLoop::main().advance(kScreenTransitionDuration);
    root->presentViewController(second, false, [&] { ++completions; });  // first shown

    EXPECT_EQ(completions, 0);
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    // A refused presentation leaves no trace on the screen passed in: no presenter is recorded and
    // its view is not even loaded, so the same object can still be presented below.
    EXPECT_FALSE(second->isViewLoaded());

    // The presented screen itself may present on top.
    first->presentViewController(second, false, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(second->presentingViewController(), first);
}

TEST_F(ViewControllerTest, AScreenInsideANavigationControllerPresentsFromIt) {
    auto top = RecordingScreen::create("top", log);
    auto navigation = NavigationController::create(top);
    window->setRootViewController(navigation);
    auto sheet = RecordingScreen::create("sheet", log);
    top->presentViewController(sheet, false);
    // The presenter recorded is the navigation controller, top's outermost container, although the
    // call was made on top.
    EXPECT_EQ(sheet->presentingViewController(), navigation);
    EXPECT_EQ(navigation->presentedViewController(), sheet);

    // Dismissing from the presented screen or from the presenter's side closes it alike.
    top->dismissViewController(false);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, AnOverFullScreenPresentationLeavesThePresenterAlone) {
    auto alert = RecordingScreen::create("alert", log);
    alert->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    root->presentViewController(alert, false);
    alert->dismissViewController(false);
    // The log is shared with root, so this exact list also proves that root received no appearance
    // call, neither when the alert came nor when it went.
    EXPECT_EQ(log.take(), (Calls{"alert didLoad", "alert willAppear 0", "alert didAppear 0", "alert willDisappear 0",
                                 "alert didDisappear 0"}));
}

TEST_F(ViewControllerTest, DismissingTheBottomOfAChainTakesAllOfItAndOnlyTheTopSeesIt) {
    auto first = RecordingScreen::create("first", log);
    auto second = RecordingScreen::create("second", log);
    root->presentViewController(first, false);
    first->presentViewController(second, false);
    log.take();

    root->dismissViewController(false);
    // The first screen is missing here because it already disappeared when second covered it. The
    // top of the chain leaves, root returns, and the screen between them gets no calls.
    EXPECT_EQ(log.take(), (Calls{"second willDisappear 0", "root willAppear 0", "second didDisappear 0",
                                 "root didAppear 0"}));
    // One subview left means that root's view remains and the views of both dismissed screens are
    // out of the window.
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(first->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, AScreenOutsideAnyWindowCannotPresent) {
    auto loose = RecordingScreen::create("loose", log);
    auto modal = RecordingScreen::create("modal", log);
    bool completed = false;
    loose->presentViewController(modal, false, [&] { completed = true; });
    EXPECT_EQ(loose->presentedViewController(), nullptr);
    EXPECT_FALSE(completed);
}

// Records parent changes in a log of its own, so they do not mix with the appearance calls in the
// shared one.
class RecordingParentMoves : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    void willMoveToParentViewController(const ViewControllerPtr& parent) override {
        noteMove("willMove", parent);
    }
    void didMoveToParentViewController(const ViewControllerPtr& parent) override { noteMove("didMove", parent); }
    CallLog moves;

private:
    void noteMove(const std::string& call, const ViewControllerPtr& parent) {
        // A null parent casts to null and is noted as "none"; so would be a parent that is not a
        // RecordingScreen.
        auto named = std::dynamic_pointer_cast<RecordingScreen>(parent);
        moves.add(call + " " + (named ? named->name() : "none"));
    }
};

TEST_F(ViewControllerTest, ChildrenMoveBetweenParentsAndShareTheirAppearance) {
    auto child = std::make_shared<RecordingParentMoves>("child", log);
    root->addChildViewController(child);
    root->view()->addSubview(child->view());
    child->didMoveToParentViewController(root);
    EXPECT_EQ(child->parentViewController(), root);

    auto other = RecordingScreen::create("other", log);
    other->addChildViewController(child);  // taken from root
    EXPECT_TRUE(root->childViewControllers().empty());
    // The child leaves root completely before it hears of the new parent. There is no "willMove
    // none", since being taken by another parent does not send it, and no "didMove other", since
    // that call is the container's and this test does not make it.
    EXPECT_EQ(child->moves.take(), (Calls{"willMove root", "didMove root", "didMove none", "willMove other"}));

    other->addChildViewController(other);  // not its own child
    child->addChildViewController(other);  // nor its parent's child
    EXPECT_EQ(other->childViewControllers().size(), 1u);
    EXPECT_TRUE(child->childViewControllers().empty());

    // Inside its parent's view, a child appears and disappears with it.
    window->setHidden(true);
    // Moved back while root is off screen, the child has no appearance calls to catch up on. When
    // the window shows again, each of root's calls is followed by the same call to the child.
    root->addChildViewController(child);
    root->view()->addSubview(child->view());
    log.take();
    window->setHidden(false);
    EXPECT_EQ(log.take(), (Calls{"root willAppear 0", "child willAppear 0", "root didAppear 0", "child didAppear 0"}));
    window->setHidden(true);
    EXPECT_EQ(log.take(), (Calls{"root willDisappear 0", "child willDisappear 0", "root didDisappear 0",
                                 "child didDisappear 0"}));
    child->removeFromParentViewController();
    EXPECT_EQ(child->parentViewController(), nullptr);
}

TEST_F(ViewControllerTest, TheTitleIsAlsoTheNavigationItemsTitle) {
    root->setTitle("设置");
    EXPECT_EQ(root->navigationItem()->title(), "设置");
}

}  // namespace vyx::ui::view_controller_test
