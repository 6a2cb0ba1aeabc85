/*
 * Drives the shared popup over a visible main window, with taps sent through the input helpers and
 * time moved by advancing the run loop. The tests follow one presentation from placement through
 * closing to release, and check what a show does to a view already shown or to a dismissal still
 * fading.
 */
#include "platform/kits/ModalPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::modal_popup_test {

class ModalPopupTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The main window is made key before any popup appears, so a test can tell whether the
        // popup took that role.
        mainWindow->setRootViewController(ui::ViewController::create());
        mainWindow->makeKeyAndVisible();
    }

    ModalPopup& popup() { return ModalPopup::shared(); }
    std::shared_ptr<ui::Window> mainWindow = ui::Window::create();
};

TEST_F(ModalPopupTest, ShowsTheViewCentredOverTheAppWithoutTakingTheKey) {
    auto card = ui::View::create({0, 0, 315, 219});
    popup().show(card);

    auto window = popup().window();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isHidden());
    EXPECT_TRUE(mainWindow->isKeyWindow());
    EXPECT_EQ(ui::Application::sharedApplication().windows().back(), window);
    EXPECT_EQ(card->superview(), window);
    // Centred on a 375 by 667 screen: (375 - 315) / 2 = 30 and (667 - 219) / 2 = 224.
    EXPECT_EQ(card->frame(), (ui::Rect{30, 224, 315, 219}));
    EXPECT_EQ(window->subviews().back(), popup().closeButton());
    EXPECT_TRUE(card->frame().contains(popup().closeButton()->center()));
    ASSERT_TRUE(card->layer()->animationForKey("opacity"));
    EXPECT_EQ(card->layer()->animationForKey("opacity")->duration, ModalPopup::kAnimationDuration);
    EXPECT_TRUE(popup().isShowing());
}

TEST_F(ModalPopupTest, TheCloseButtonATapOutsideAndTheAppEachCloseIt) {
    struct Case {
        std::string way;
        std::function<void(ModalPopup&)> close;
    };
    // The point (20, 20) lies outside the card, which begins at x 30 and y 224, so the tap reaches
    // the dimmed view.
    const std::vector<Case> cases = {
        {"close button", [](ModalPopup& p) { ui::input::tap(p.closeButton()); }},
        {"tap outside", [](ModalPopup& p) { ui::input::tapAt(p.window(), {20, 20}); }},
        {"dismiss", [](ModalPopup& p) { p.dismiss(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        auto card = ui::View::create({0, 0, 315, 219});
        popup().show(card);
        // Kept here because the popup drops its own reference when the dismissal ends, and the
        // hidden state is checked after that.
        auto window = popup().window();
        c.close(popup());
        EXPECT_FALSE(popup().isShowing());
        // Stops at 0.24 of 0.25 seconds: isShowing is already false, yet the window must stay
        // until the fade completes.
        core::RunLoop::main().advance(ModalPopup::kAnimationDuration - 0.01);
        EXPECT_FALSE(window->isHidden());
        core::RunLoop::main().advance(0.01);
        EXPECT_TRUE(window->isHidden());
        EXPECT_FALSE(popup().window());
        EXPECT_FALSE(card->superview());
    }
}

TEST_F(ModalPopupTest, ATapOnTheContentDoesNotCloseIt) {
    auto card = ui::View::create({0, 0, 315, 219});
    popup().show(card);
    // Inside the card, which spans x 30 to 345 and y 224 to 443. One second is longer than the
    // fade, so a dismissal started by mistake would have finished.
    ui::input::tapAt(popup().window(), {60, 400});
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(popup().isShowing());
    EXPECT_EQ(card->superview(), popup().window());
}

TEST_F(ModalPopupTest, ANewViewTakesTheOldOnesPlaceAndSurvivesAClosingUnderWay) {
    auto first = ui::View::create({0, 0, 315, 219});
    auto second = ui::View::create({0, 0, 300, 400});
    popup().show(first);
    popup().show(second);
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(popup().contentView(), second);

    // The dismissal carries the count of the second show, and the third show moves it on, so the
    // end of the old fade must leave the window and the new content alone.
    popup().dismiss();
    popup().show(first);
    core::RunLoop::main().advance(ModalPopup::kAnimationDuration);
    ASSERT_TRUE(popup().window());
    EXPECT_FALSE(popup().window()->isHidden());
    EXPECT_EQ(first->superview(), popup().window());
    EXPECT_EQ(first->alpha(), 1);
}

}  // namespace vyx::kits::modal_popup_test
