/*
 * Drives the HUD over a 375 by 667 host view and moves the main run loop's clock by hand, so
 * delays and fades pass without real waiting. The cases follow a hide from its delay through the
 * fade to removal, then a show that overtakes a hide. The rest check the bezel's content by mode,
 * which taps reach a button below, and the bezel's size and place.
 */
#include "platform/kits/ProgressHUD.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::progress_hud_test {

class ProgressHUDTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<ui::View> host = ui::View::create({0, 0, 375, 667});
};

TEST_F(ProgressHUDTest, ADelayedHideFadesOutThenLeavesTheHost) {
    auto hud = ProgressHUD::showHUDAddedTo(host, true);
    hud->setRemoveFromSuperViewOnHide(true);
    EXPECT_EQ(hud->frame(), host->bounds());
    // The alpha reads its final value at once; the visible fade is the separate "opacity"
    // animation on the layer.
    EXPECT_EQ(hud->alpha(), 1);
    ASSERT_TRUE(hud->layer()->animationForKey("opacity"));
    EXPECT_EQ(hud->layer()->animationForKey("opacity")->duration, ProgressHUD::kAnimationDuration);

    hud->hideAnimated(true, 1.0);
    // Stops one millisecond short of the delay, so the next step shows that the hide starts at 1.0
    // s and not before.
    core::RunLoop::main().advance(0.999);
    EXPECT_TRUE(hud->isShowing());
    core::RunLoop::main().advance(0.001);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_EQ(hud->alpha(), 0);
    // The HUD already counts as hidden, yet it must stay in the host until the fade has run its
    // 0.3 s.
    EXPECT_EQ(hud->superview(), host);
    core::RunLoop::main().advance(ProgressHUD::kAnimationDuration);
    EXPECT_FALSE(hud->superview());
}

TEST_F(ProgressHUDTest, AShowAfterADelayedHideWasAskedCancelsIt) {
    auto hud = ProgressHUD::showHUDAddedTo(host, false);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hideAnimated(false, 1.0);
    hud->showAnimated(false);
    core::RunLoop::main().advance(5);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->superview(), host);

    // Hidden and shown again before the fade ends: it stays.
    hud->hideAnimated(true);
    hud->showAnimated(true);
    // Passes the moment when the overtaken fade would have ended, where a leftover removal would
    // take the HUD out.
    core::RunLoop::main().advance(ProgressHUD::kAnimationDuration);
    EXPECT_EQ(hud->superview(), host);
    EXPECT_EQ(hud->alpha(), 1);
}

TEST_F(ProgressHUDTest, TheModeDecidesWhatTheBezelHolds) {
    struct Case {
        ProgressHUDMode mode;
        bool spinning;
        bool customShown;
    };
    const std::vector<Case> cases = {
        {ProgressHUDMode::Indeterminate, true, false},
        {ProgressHUDMode::Text, false, false},
        {ProgressHUDMode::CustomView, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto hud = ProgressHUD::showHUDAddedTo(host, false);
        // Every case sets a custom view, so the two other modes must show that they keep it out of
        // the bezel.
        hud->setCustomView(ui::ImageView::createWithImage(ui::Image::named("fail_default")));
        hud->setMode(c.mode);
        EXPECT_EQ(hud->indicator()->isAnimating(), c.spinning);
        EXPECT_EQ(hud->customView()->superview() == hud->bezelView(), c.customShown);
    }
}

TEST_F(ProgressHUDTest, ItStopsTouchesOnTheHostUnlessItsInteractionIsOff) {
    // The button fills the host, so a tap that gets past the HUD anywhere is counted.
    auto button = ui::Button::create(ui::ButtonType::Custom, host->bounds());
    int taps = 0;
    button->addTarget(nullptr, [&](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
    host->addSubview(button);
    auto hud = ProgressHUD::showHUDAddedTo(host, true);
    hud->label()->setText("加载中...");

    ui::input::tapAt(host, {187, 333});
    ui::input::tapAt(host, {10, 10});  // outside the bezel too
    EXPECT_EQ(taps, 0);
    hud->setUserInteractionEnabled(false);
    ui::input::tapAt(host, {187, 333});
    EXPECT_EQ(taps, 1);
}

TEST_F(ProgressHUDTest, TheBezelWrapsItsTextWithTheMarginInTheMiddle) {
    auto hud = ProgressHUD::showHUDAddedTo(host, false);
    hud->setMode(ProgressHUDMode::Text);
    hud->setMargin(20);
    hud->detailsLabel()->setText("保存成功");
    host->layoutIfNeeded();
    const ui::Size text = hud->detailsLabel()->bounds().size;
    EXPECT_GT(text.width, 0);
    // The margin of 20 counts on both sides, which adds 40 to the width and to the height.
    EXPECT_EQ(hud->bezelView()->bounds().size, (ui::Size{text.width + 40, text.height + 40}));
    // The middle of the host: 375 / 2 and 667 / 2.
    EXPECT_EQ(hud->bezelView()->center(), (ui::Point{187.5, 333.5}));
}

}  // namespace vyx::kits::progress_hud_test
