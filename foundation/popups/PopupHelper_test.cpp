/*
 * Drives the shared presenter through shows, taps and dismissals and checks frames, windows and
 * key status at chosen moments. Time moves only when a test advances the main run loop, so a test
 * can look at a slide before, at and after its end. A view's frame reports its final value as soon
 * as an animation starts; the starting point has to be read from the layer's animation, which is
 * what slide does. The fixture's main window is key at the start of each test and should be key
 * again after a full dismissal.
 */
#include "foundation/popups/PopupHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "testing/MainWindowTest.h"

namespace vyx::popup_helper_test {

class PopupHelperTest : public vyx::testing::MainWindowTest {
protected:
    PopupHelper& popup() { return *PopupHelper::sharedInstance(); }

    // Where the last animation of the panel's position started and ended (its frame's origin).
    static std::pair<ui::Point, ui::Point> slide(const ui::View& panel) {
        const ui::LayerAnimation* move = nullptr;
        for (const auto& key : panel.layer()->animationKeys()) {
            // Matches by prefix, so a key with something after "position" counts too; when several
            // match, the last in the list is used.
            if (key.rfind("position", 0) == 0) move = panel.layer()->animationForKey(key);
        }
        // Without a position animation both points are zero, which a caller cannot tell from a
        // slide that stayed at the origin.
        if (!move) return {};
        // The animation moves the layer's centre, so half the size is taken off to get the frame's
        // origin. A 300-point-high panel resting at y = 367 has its centre at 517, and 517 - 150
        // gives 367 again.
        const ui::Size half{panel.bounds().width() / 2, panel.bounds().height() / 2};
        const auto from = std::get<ui::Point>(move->fromValue);
        const auto to = std::get<ui::Point>(move->toValue);
        return {{from.x - half.width, from.y - half.height}, {to.x - half.width, to.y - half.height}};
    }
};

TEST_F(PopupHelperTest, EachDirectionSlidesInFromItsEdgeAndBackOut) {
    struct Case {
        int direction;
        ui::Rect handed;
        ui::Point start;
        ui::Point end;
    };
    // The screen is 375 x 667.
    const std::vector<Case> cases = {
        {PopupHelper::kPopupDirectionBottom, {0, 0, 375, 300}, {0, 667}, {0, 367}},
        {PopupHelper::kPopupDirectionTop, {0, 50, 375, 200}, {0, -200}, {0, 0}},
        {PopupHelper::kPopupDirectionLeft, {0, 100, 250, 667}, {-250, 100}, {0, 100}},
        {PopupHelper::kPopupDirectionRight, {30, 100, 250, 667}, {375, 100}, {125, 100}},
        {12345, {20, 40, 100, 100}, {20, 40}, {20, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        auto panel = ui::View::create(c.handed);
        popup().showContentView(panel, c.direction);
        EXPECT_EQ(panel->frame().origin, c.end);
        EXPECT_EQ(panel->frame().size, c.handed.size);
        // A panel that does not move is left out, as slide would have no movement to report for
        // it.
        if (c.start != c.end) {
            EXPECT_EQ(slide(*panel), std::make_pair(c.start, c.end));
        }

        bool ran = false;
        popup().dismissContentViewWithAction([&] { ran = true; });
        EXPECT_EQ(panel->frame().origin, c.start);
        // Lets the dismissal finish, so that the next case starts with a new window and not on top
        // of this panel.
        core::RunLoop::main().advance(PopupHelper::kHideDuration);
        EXPECT_TRUE(ran);
    }
}

TEST_F(PopupHelperTest, ShowsOverAKeyWindowForPointThreeSecondsAndHandsTheKeyBackAfterPointTwo) {
    auto panel = ui::View::create({0, 0, 375, 300});
    popup().showContentView(panel, PopupHelper::kPopupDirectionBottom);

    auto window = popup().window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(panel->superview(), window);
    EXPECT_EQ(window->backgroundColor(), ui::Color::black().withAlpha(0.6));
    const auto* dim = window->layer()->animationForKey("backgroundColor");
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->duration, PopupHelper::kShowDuration);
    EXPECT_EQ(std::get<ui::Color>(dim->fromValue), ui::Color::clear());
    core::RunLoop::main().advance(PopupHelper::kShowDuration);
    EXPECT_EQ(window->layer()->animationCount(), 0u);

    bool ran = false;
    // The checks inside the action run during the completion, which pins the order: the window is
    // taken away first, then the action is called.
    popup().dismissContentViewWithAction([&] {
        ran = true;
        // By the time the action runs the panel has gone and the app has its key window back.
        EXPECT_TRUE(mainWindow()->isKeyWindow());
        EXPECT_FALSE(popup().window());
    });
    EXPECT_EQ(window->backgroundColor(), ui::Color::clear());
    // Stops just short of the 0.2 seconds, then the remaining 0.01 crosses it, so both an early
    // and a late end would fail.
    core::RunLoop::main().advance(0.19);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(window->isKeyWindow());
    core::RunLoop::main().advance(0.01);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(window->gestureRecognizers().empty());
    EXPECT_FALSE(panel->superview());
    EXPECT_FALSE(popup().contentView());

    // The next show brings a new window.
    popup().showContentView(panel, PopupHelper::kPopupDirectionBottom);
    // The local `window` still holds the old one, so a new window cannot reuse its address and the
    // comparison is meaningful.
    EXPECT_NE(popup().window(), window);
    EXPECT_TRUE(popup().window()->isKeyWindow());
}

TEST_F(PopupHelperTest, AlphaZeroLeavesTheScreenUndimmed) {
    popup().showContentView(ui::View::create({0, 0, 375, 200}), 0, PopupHelper::kPopupDirectionBottom);
    // The window still comes up and takes the black colour; only its alpha is zero.
    EXPECT_EQ(popup().window()->backgroundColor(), ui::Color::black().withAlpha(0));
}

TEST_F(PopupHelperTest, ATapOnTheDimmedAreaDismissesButATapInsideThePanelDoesNot) {
    auto panel = ui::View::create({0, 0, 375, 300});
    auto button = ui::Button::create(ui::ButtonType::Custom, {20, 20, 100, 40});
    int taps = 0;
    button->addTarget(nullptr, [&](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
    panel->addSubview(button);
    popup().showContentView(panel, PopupHelper::kPopupDirectionBottom);
    core::RunLoop::main().advance(PopupHelper::kShowDuration);
    auto window = popup().window();

    ui::input::tap(button);
    // The panel covers y from 367 to 667 and the button ends at y = 427, so this point lies in the
    // panel but outside the button.
    ui::input::tapAt(window, {187, 500});  // the panel's bare area
    EXPECT_EQ(taps, 1);
    // Gives a dismissal wrongly started by either tap the time to finish, so that it would show in
    // the next check.
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    EXPECT_EQ(popup().window(), window);

    ui::input::tapAt(window, {187, 100});  // above the panel
    // The slide out has begun within the tap itself, without waiting for the run loop.
    EXPECT_EQ(panel->frame().origin.y, 667);
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    EXPECT_FALSE(popup().window());
    EXPECT_TRUE(mainWindow()->isKeyWindow());
}

TEST_F(PopupHelperTest, ASecondPanelGoesOnTopAndOneDismissalTakesTheWindowWithBoth) {
    auto first = ui::View::create({0, 0, 375, 300});
    auto second = ui::View::create({0, 0, 375, 200});
    popup().showContentView(first, PopupHelper::kPopupDirectionBottom);
    auto window = popup().window();
    popup().showContentView(second, PopupHelper::kPopupDirectionBottom);

    EXPECT_EQ(popup().window(), window);
    EXPECT_EQ(popup().contentView(), second);
    EXPECT_EQ(window->subviews(), (std::vector<ui::ViewPtr>{first, second}));

    // This dismissal carries number 2, equal to the count of shows, so its end clears the whole
    // window, including the first panel that never slid.
    popup().dismissContentView();
    EXPECT_EQ(second->frame().origin.y, 667);
    EXPECT_EQ(first->frame().origin.y, 367);  // only the top panel slides out
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    EXPECT_FALSE(first->superview());
    EXPECT_FALSE(second->superview());
    EXPECT_TRUE(window->isHidden());
}

TEST_F(PopupHelperTest, APanelShownWhileAnotherLeavesStaysUp) {
    auto card = ui::View::create({0, 0, 375, 300});
    auto next = ui::View::create({0, 0, 375, 200});
    popup().showContentView(card, PopupHelper::kPopupDirectionBottom);
    popup().dismissContentView();
    popup().showContentView(next, PopupHelper::kPopupDirectionBottom);
    // Passes the card's end at 0.2 seconds as well as the new panel's at 0.3. The card's dismissal
    // carries number 1 against a count of 2, so it removes the card alone.
    core::RunLoop::main().advance(PopupHelper::kShowDuration);

    ASSERT_TRUE(popup().window());
    EXPECT_FALSE(popup().window()->isHidden());
    EXPECT_EQ(next->superview(), popup().window());
    EXPECT_FALSE(card->superview());
}

TEST_F(PopupHelperTest, DismissingWithNothingShownStillRunsTheActionAfterTheHideTime) {
    bool ran = false;
    // With no window and no panel the animation block changes nothing, yet its completion is still
    // what runs the action, so the call never runs it directly.
    popup().dismissContentViewWithAction([&] { ran = true; });
    EXPECT_FALSE(ran);
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    EXPECT_TRUE(ran);
}

}  // namespace vyx::popup_helper_test
