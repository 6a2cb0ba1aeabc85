/*
 * Checks root replacement, visibility and key status of windows through the real Application and
 * NotificationCenter. Recording screens write their lifecycle calls into one shared log, and each
 * test compares what it takes from that log with an exact sequence, so a change in the order of
 * steps shows up as a failure. Taking the log also empties it, which separates the setup calls
 * from those under test.
 */
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "testing/ScreenTestSupport.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::window_test {

using vyx::testing::CallLog;
using vyx::testing::Calls;
using vyx::testing::RecordingNavigationDelegate;
using vyx::testing::RecordingScreen;

class WindowTest : public vyx::testing::AppTest {
protected:
    CallLog log;
};

// Gives the application a main window, the one that key status falls back to when the key window
// hides.
class MainWindowDelegate : public ApplicationDelegate {
public:
    std::shared_ptr<Window> window() const override { return mainWindow; }
    std::shared_ptr<Window> mainWindow = Window::create();
};

TEST_F(WindowTest, ReplacingTheRootDropsTheOldStackAndShowsTheNewOneInOrder) {
    auto window = Window::create();
    auto login = NavigationController::create(RecordingScreen::create("login", log));
    login->pushViewController(RecordingScreen::create("phone", log), false);
    window->setRootViewController(login);
    window->makeKeyAndVisible();
    // Weak pointers watch the old stack without owning it. Once login is reset, the window holds
    // the root, so both can expire only if the replacement lets go of everything.
    std::weak_ptr<ViewController> oldTop = login->topViewController();
    std::weak_ptr<NavigationController> oldRoot = login;
    login.reset();
    log.take();

    int rootChanges = 0;
    auto observer = std::make_shared<core::Object>();
    core::NotificationCenter::defaultCenter().addObserver(
        observer, kWindowDidChangeRootViewControllerNotification, [&](const core::Notification& n) {
            EXPECT_EQ(n.object, window);
            ++rootChanges;
        });
    auto delegate = std::make_shared<RecordingNavigationDelegate>(log);
    auto home = NavigationController::create(RecordingScreen::create("home", log));
    home->setDelegate(delegate);
    window->setRootViewController(home);

    // The new navigation controller's own view loads before the old root starts to disappear, but
    // its top screen loads only when the appearance begins, so "home didLoad" comes second here.
    EXPECT_EQ(log.take(), (Calls{"phone willDisappear 0", "home didLoad", "willShow home 0", "home willAppear 0",
                                 "phone didDisappear 0", "home didAppear 0", "didShow home 0"}));
    EXPECT_EQ(rootChanges, 1);
    EXPECT_TRUE(oldRoot.expired());
    EXPECT_TRUE(oldTop.expired());
    EXPECT_EQ(home->view()->frame(), window->bounds());
}

TEST_F(WindowTest, AViewAddedToTheWindowStaysAboveANewRoot) {
    auto window = Window::create();
    window->setRootViewController(RecordingScreen::create("login", log));
    window->makeKeyAndVisible();
    // Added after the root view, so the window's subviews are the login view at 0 and notice at 1
    // before the swap.
    auto notice = View::create(window->bounds());
    window->addSubview(notice);

    auto home = RecordingScreen::create("home", log);
    window->setRootViewController(home);

    ASSERT_EQ(window->subviews().size(), 2u);
    EXPECT_EQ(window->subviews()[0], home->view());
    EXPECT_EQ(window->subviews()[1], notice);
}

TEST_F(WindowTest, ReplacingTheRootTakesAwayWhatTheOldRootPresented) {
    auto window = Window::create();
    auto login = RecordingScreen::create("login", log);
    window->setRootViewController(login);
    window->makeKeyAndVisible();
    auto alert = RecordingScreen::create("alert", log);
    alert->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    login->presentViewController(alert, false);
    log.take();

    window->setRootViewController(RecordingScreen::create("home", log));

    // A plain screen loads first, because its view is given a frame before anything else happens.
    // The alert then finishes disappearing before login begins to, since presentations are dropped
    // ahead of the old root's own transition.
    EXPECT_EQ(log.take(), (Calls{"home didLoad", "alert willDisappear 0", "alert didDisappear 0",
                                 "login willDisappear 0", "home willAppear 0", "login didDisappear 0",
                                 "home didAppear 0"}));
    EXPECT_EQ(alert->view()->superview(), nullptr);
    EXPECT_EQ(alert->presentingViewController(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(WindowTest, ShowingAndHidingTheWindowMakeItsRootAppearAndDisappear) {
    auto window = Window::create();
    EXPECT_TRUE(window->isHidden());
    window->setRootViewController(RecordingScreen::create("home", log));
    // Setting a root on a hidden window loads its view but sends no appearance calls; those wait
    // until the window is shown.
    EXPECT_EQ(log.take(), Calls{"home didLoad"});
    window->makeKeyAndVisible();
    EXPECT_EQ(log.take(), (Calls{"home willAppear 0", "home didAppear 0"}));
    window->setHidden(true);
    EXPECT_EQ(log.take(), (Calls{"home willDisappear 0", "home didDisappear 0"}));
}

TEST_F(WindowTest, HidingTheKeyWindowHandsKeyStatusBackToTheMainWindow) {
    auto& app = Application::sharedApplication();
    auto appDelegate = std::make_shared<MainWindowDelegate>();
    app.setDelegate(appDelegate);
    auto main = appDelegate->mainWindow;
    main->makeKeyAndVisible();
    EXPECT_TRUE(main->isKeyWindow());

    auto guide = Window::create();
    guide->setWindowLevel(kWindowLevelStatusBar);
    // Shown without being made key, so that hiding it later can be told apart from hiding the key
    // window.
    guide->setHidden(false);
    auto panel = Window::create();
    panel->makeKeyAndVisible();
    EXPECT_EQ(app.keyWindow(), panel);
    EXPECT_FALSE(main->isKeyWindow());
    // Windows are listed by level, then in the order they were shown: main and panel share level
    // 0, while guide, though shown before panel, comes last with level 1000.
    EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{main, panel, guide}));

    guide->setHidden(true);  // not key: nothing moves
    EXPECT_EQ(app.keyWindow(), panel);
    panel->setHidden(true);
    EXPECT_EQ(app.keyWindow(), main);
    panel->setHidden(false);  // showing again does not take the key back
    EXPECT_EQ(app.keyWindow(), main);

    // This was the last owner, so the window leaves the list: the application's list does not keep
    // windows alive. The guide is hidden but still owned here, and stays listed.
    panel.reset();
    EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{main, guide}));
}

}  // namespace vyx::ui::window_test
