/*
 * The tests drive real screens in a visible window through pushes, pops, presentations, taps and
 * drags, then read the stack, the bar and the navigation item. HookScreen records the order of the
 * hooks and lets a test adjust a screen before its view loads. The fixture puts a root screen in a
 * BasisNavigationVC, and settle() lets animated transitions finish where a check depends on their
 * end.
 */
#include "foundation/base/BasisVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/BasisNavigationVC.h"
#include "foundation/helpers/HexString.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenTransition.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::basis_vc_test {

// A screen that writes its hooks into a log, with what the view looked like at that moment.
class HookScreen : public BasisVC {
public:
    // Hides BasisVC::create so that tests get the derived type. The log is set before anything
    // loads the view, so no hook is missed; without a log nothing is recorded. The pointer is not
    // owned, so the log has to outlive the screen's calls.
    static std::shared_ptr<HookScreen> create(std::vector<std::string>* log = nullptr) {
        auto screen = std::make_shared<HookScreen>();
        screen->log_ = log;
        return screen;
    }
    // Read while the view loads, so a test sets it before the push, as with buildBar.
    bool refusesBackSwipe = false;
    std::function<void(HookScreen&)> buildBar;

    void setupNavigationBarLine() override {
        note("setupNavigationBarLine");
        // The base must still run, or the screen would get no line from the bar.
        BasisVC::setupNavigationBarLine();
    }
    // Logs the page number to prove that the counter is already 1 when data loading starts.
    void initializeUserSource() override { note("initializeUserSource page " + std::to_string(page())); }
    void initializeUserInterface() override { note("initializeUserInterface"); }
    void initializeNavigationBar() override {
        note("initializeNavigationBar");
        if (buildBar) buildBar(*this);
    }
    bool cancelPanGestureBackAction() override { return refusesBackSwipe; }

private:
    void note(const std::string& call) {
        if (log_) log_->push_back(call);
    }
    std::vector<std::string>* log_ = nullptr;
};

// Registers both back pictures under the names the back button looks up, and holds one window
// whose root each call of show() replaces.
class BasisVCTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::Image::registerNamed("navigation_icon_whiteback", {12, 20});
        ui::Image::registerNamed("navigation_icon_blackback", {12, 20});
    }

    // A visible main window whose root is a BasisNavigationVC over `root`.
    std::shared_ptr<BasisNavigationVC> show(const ui::ViewControllerPtr& root) {
        auto navigation = BasisNavigationVC::sharedInstanceRoot(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return navigation;
    }

    // Moves the main run loop on so that animated pops and dismissals are over before a test looks
    // at the result.
    static void settle() { core::RunLoop::main().advance(1); }

    ui::WindowPtr window = ui::Window::create();
};

TEST_F(BasisVCTest, LoadingRunsTheHooksInOrderAfterSettingThePageAndTheLook) {
    std::vector<std::string> log;
    auto screen = HookScreen::create(&log);
    auto navigation = show(screen);

    // Comparing the whole list checks the order and also that no hook ran twice.
    EXPECT_EQ(log, (std::vector<std::string>{"setupNavigationBarLine", "initializeUserSource page 1",
                                             "initializeUserInterface", "initializeNavigationBar"}));
    EXPECT_EQ(screen->view()->backgroundColor(), HexString::colorWithHexString("#F5F5F5"));
    EXPECT_EQ(screen->edgesForExtendedLayout(), ui::RectEdgeNone);

    // Covering the screen and uncovering it makes it appear a second time with its view already
    // loaded. The pushed screen has no log of its own, so a fifth entry could come only from the
    // first screen.
    navigation->pushViewController(HookScreen::create(), false);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(log.size(), 4u) << "the hooks run once, when the view loads";
}

TEST_F(BasisVCTest, ScreensOfOneBarShareOneLineUnderIt) {
    auto root = HookScreen::create();
    auto navigation = show(root);
    auto next = HookScreen::create();
    navigation->pushViewController(next, false);

    const auto& bar = navigation->navigationBar();
    int lines = 0;
    // Each comparison adds 0 or 1, so the sum is the number of subviews with the line's tag: 1
    // although two screens have loaded in this bar.
    for (const auto& subview : bar->subviews()) lines += subview->tag() == kNavigationBarLineTag;
    EXPECT_EQ(lines, 1);
    ASSERT_TRUE(root->navigationBarLine());
    // Compares pointers: both screens must hold the very same view, not two alike.
    EXPECT_EQ(root->navigationBarLine(), next->navigationBarLine());
    EXPECT_EQ(root->navigationBarLine()->frame(), (ui::Rect{0, 44, 375, 0.8}));
    ASSERT_TRUE(bar->shadowImage());
    EXPECT_EQ(bar->shadowImage()->size(), (ui::Size{0, 0})) << "the system hairline is gone";

    auto alone = HookScreen::create();
    // Asking for the view loads it, and with it the hooks, outside any navigation controller.
    alone->view();
    EXPECT_FALSE(alone->navigationBarLine()) << "no navigation controller, no line";
}

TEST_F(BasisVCTest, TheBackButtonShowsBelowTheRootOnlyInTheColoursOfTheLoginState) {
    struct Case {
        bool loggedIn;
        const char* picture;
        const char* titleColour;
    };
    const std::vector<Case> cases{
        {false, "navigation_icon_blackback", "2b2b2b"},
        {true, "navigation_icon_whiteback", "ffffff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        if (c.loggedIn) {
            // The login comes before the screens are shown, because the colours are picked when a
            // screen appears.
            ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", "7"}, {"nickname", "a"}}, 0));
        }
        auto root = HookScreen::create();
        auto navigation = show(root);
        auto second = HookScreen::create();
        navigation->pushViewController(second, false);

        // The first screen of the stack gets no back button in either login state.
        EXPECT_TRUE(root->navigationItem()->leftBarButtonItems().empty());
        const auto& items = second->navigationItem()->leftBarButtonItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0]->image()->name(), c.picture);
        EXPECT_EQ(items[0]->style(), ui::BarButtonItemStyle::Plain);
        // The text item is there even with an empty title, which is why two items are expected.
        EXPECT_EQ(items[1]->title(), "");
        auto attributes = items[1]->titleTextAttributes(ui::ControlState::Normal);
        EXPECT_EQ(attributes.color, HexString::colorWithHexString(c.titleColour));
        EXPECT_EQ(attributes.font, ui::Font::boldSystemFont(18));
        // Ends the login so that the state does not carry over into what runs next.
        if (c.loggedIn) UserInfo::logoutApp();
    }
}

TEST_F(BasisVCTest, EveryAppearanceBelowTheRootPutsTheBackButtonBackInPlaceOfTheScreensOwnItems) {
    auto navigation = show(HookScreen::create());
    auto second = HookScreen::create();
    // The hook sets one item during loading. The appearance that follows replaces it with the
    // picture and text items, so a count of 2 tells the back button from the screen's own single
    // item.
    second->buildBar = [](HookScreen& screen) {
        screen.navigationItem()->setLeftBarButtonItems({ui::BarButtonItem::withTitle("关闭", {}, {})});
    };
    navigation->pushViewController(second, false);
    ASSERT_EQ(second->navigationItem()->leftBarButtonItems().size(), 2u);

    // Set after the appearance, the single item stays until the screen above is popped and this
    // one appears again.
    second->navigationItem()->setLeftBarButtonItems({ui::BarButtonItem::withTitle("关闭", {}, {})});
    navigation->pushViewController(HookScreen::create(), false);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(second->navigationItem()->leftBarButtonItems().size(), 2u);
}

TEST_F(BasisVCTest, TappingTheBackButtonClosesTheKeyboardAndPops) {
    auto root = HookScreen::create();
    auto navigation = show(root);
    auto second = HookScreen::create();
    navigation->pushViewController(second, false);
    auto field = ui::TextField::create({10, 10, 200, 30});
    second->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());

    // Item 0 is the picture item; the tap takes the same path as a user's.
    ui::input::tap(navigation->navigationBar()->leftItemViews().at(0));
    EXPECT_FALSE(field->isFirstResponder());
    // Read without settle(): the screen has left the stack as soon as the tap is handled.
    EXPECT_EQ(navigation->viewControllers(), (std::vector<ui::ViewControllerPtr>{root}));
}

// Each case builds a different place for the screen that goes back, and so leads goBackLastVc into
// one of its branches.
TEST_F(BasisVCTest, GoingBackPopsTheTopDismissesALoneScreenAndLeavesAScreenBelowTheTop) {
    struct Case {
        const char* name;
        // Builds the screens and answers the one that goes back.
        std::function<std::shared_ptr<BasisVC>()> arrange;
        // What must hold afterwards.
        std::function<void()> check;
    };
    // Declared outside the table because the lambdas capture them by reference: arrange fills them
    // and check reads them later. Every arrange calls show() anew, so no case builds on the stack
    // of the one before.
    std::shared_ptr<BasisNavigationVC> main;
    std::shared_ptr<HookScreen> root, middle, top, presented;
    const std::vector<Case> cases{
        {"the top of a stack is popped",
         [&] {
             main = show(root = HookScreen::create());
             main->pushViewController(top = HookScreen::create(), false);
             return top;
         },
         [&] { EXPECT_EQ(main->viewControllers(), (std::vector<ui::ViewControllerPtr>{root})); }},
        {"a screen below the top stays",
         [&] {
             main = show(root = HookScreen::create());
             main->pushViewController(middle = HookScreen::create(), false);
             main->pushViewController(top = HookScreen::create(), false);
             // The screen in the middle goes back while another covers it, so all three must
             // remain.
             return middle;
         },
         [&] { EXPECT_EQ(main->viewControllers().size(), 3u); }},
        {"the root of a presented stack dismisses the whole stack",
         [&] {
             main = show(root = HookScreen::create());
             // The sheet is a stack of one screen, so its size is below 2 and going back dismisses
             // instead of popping.
             auto sheet = BasisNavigationVC::sharedInstanceRoot(presented = HookScreen::create());
             root->presentViewController(sheet, false);
             return presented;
         },
         [&] {
             EXPECT_FALSE(root->presentedViewController());
             // The stack underneath keeps its single screen; only the sheet is gone.
             EXPECT_EQ(main->viewControllers().size(), 1u);
         }},
        {"a screen presented without a stack is dismissed",
         [&] {
             main = show(root = HookScreen::create());
             // Presented bare, the screen has no navigation controller, the other way into the
             // dismissing branch.
             root->presentViewController(presented = HookScreen::create(), false);
             return presented;
         },
         [&] { EXPECT_FALSE(root->presentedViewController()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto goingBack = c.arrange();
        goingBack->goBackLastVc();
        // goBackLastVc animates, so the outcome is checked after the transition has had time to
        // end.
        settle();
        c.check();
    }
}

TEST_F(BasisVCTest, AScreenThatRefusesTheBackSwipeStaysUnderASwipeButItsBackButtonWorks) {
    // The run that allows the swipe is the control: it proves that this drag does pop a screen, so
    // the refusing run cannot pass merely because the gesture was not recognised.
    for (bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "refuses" : "allows");
        auto root = HookScreen::create();
        auto navigation = show(root);
        auto second = HookScreen::create();
        // Must precede the push, since loading the view is when the answer is read.
        second->refusesBackSwipe = refuses;
        navigation->pushViewController(second, false);

        // Starts at x 100, well inside the screen, so it tests the full-screen swipe and not one
        // from the left edge.
        ui::input::drag(window, {100, 300}, {300, 300});
        settle();
        // A refusal leaves root and second, 2 screens; otherwise the swipe leaves the root alone.
        EXPECT_EQ(navigation->viewControllers().size(), refuses ? 2u : 1u);

        if (refuses) {
            ui::input::tap(navigation->navigationBar()->leftItemViews().at(0));
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
        }
    }
}

TEST_F(BasisVCTest, TheNavigationTitleTakesTextViewsAndPicturesAndIgnoresNothing) {
    ui::Image::registerNamed("nav_logo", {80, 24});
    auto screen = HookScreen::create();
    show(screen);
    const auto& item = screen->navigationItem();

    screen->setNavTitle(std::string("设置"));
    EXPECT_EQ(item->title(), "设置");

    auto custom = ui::Label::create({0, 0, 100, 30});
    screen->setNavTitle(ui::ViewPtr(custom));
    EXPECT_EQ(item->titleView(), custom);

    screen->setNavTitle(ui::Image::named("nav_logo"));
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(item->titleView());
    ASSERT_TRUE(picture);
    // The image view takes its size from the picture, 80 by 24, with no frame given.
    EXPECT_EQ(picture->bounds().size, (ui::Size{80, 24}));

    // The null pointers are typed because the type selects the overload. Both calls must leave the
    // picture in place, and the text set at the start has survived every title view.
    screen->setNavTitle(ui::ViewPtr());
    screen->setNavTitle(ui::ImagePtr());
    EXPECT_EQ(item->titleView(), picture);
    EXPECT_EQ(item->title(), "设置");
}

}  // namespace vyx::basis_vc_test
