/*
 * Shows tips and loading indicators in a test window and looks for them among its subviews. A
 * button filling the screen beneath them counts taps, which tells whether a HUD lets touches
 * through or stops them. Time moves only when a test advances the main run loop, so showing,
 * hiding and fading can be checked at exact moments.
 */
#include "foundation/helpers/HUDShow.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Input.h"
#include "testing/MainWindowTest.h"

namespace vyx::hud_show_test {

// Each test starts with no taps counted and the button in place: a count that rises after
// tapTheScreen means the touch passed through the HUD.
class HUDShowTest : public vyx::testing::MainWindowTest {
protected:
    void SetUp() override {
        // Must come first, because the button is added to the window set up here. It goes into the
        // root view, so HUDs added to the window itself lie above it.
        MainWindowTest::SetUp();
        button->addTarget(nullptr, [this](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
        mainWindow()->rootViewController()->view()->addSubview(button);
    }

    // Looks at direct subviews only; the cast skips the root view and other plain views.
    std::vector<kits::ProgressHUDPtr> huds(const ui::View& view) const {
        std::vector<kits::ProgressHUDPtr> found;
        for (const auto& subview : view.subviews()) {
            if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(subview)) found.push_back(hud);
        }
        return found;
    }

    // A tap in the middle of the screen, where the HUDs show, on a button lying there.
    void tapTheScreen() { ui::input::tapAt(mainWindow(), {187, 333}); }

    // Covers the whole 375 x 667 screen, so the tap at (187, 333) lands on it unless something
    // above takes the touch.
    std::shared_ptr<ui::Button> button = ui::Button::create(ui::ButtonType::Custom, {0, 0, 375, 667});
    int taps = 0;
};

TEST_F(HUDShowTest, ATipWithoutTextShowsNothing) {
    const std::vector<core::Json> texts = {"", nullptr, core::Json::array(), core::Json::object()};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.dump());
        HUDShow::showHudTipStr(text);
        EXPECT_TRUE(huds(*mainWindow()).empty());
    }
}

TEST_F(HUDShowTest, ATextTipStaysOneSecondThenFadesAndLetsTapsThrough) {
    HUDShow::showHudTipStr("保存成功");
    auto shown = huds(*mainWindow());
    ASSERT_EQ(shown.size(), 1u);
    auto tip = shown.front();
    EXPECT_EQ(tip->mode(), kits::ProgressHUDMode::Text);
    EXPECT_EQ(tip->detailsLabel()->text(), "保存成功");
    EXPECT_EQ(tip->detailsLabel()->font(), ui::Font::boldSystemFont(13));
    EXPECT_EQ(tip->detailsLabel()->numberOfLines(), 0);
    EXPECT_EQ(tip->margin(), 20);
    EXPECT_EQ(tip->animationType(), kits::ProgressHUDAnimation::Zoom);
    EXPECT_EQ(tip->frame(), mainWindow()->bounds());

    tapTheScreen();
    EXPECT_EQ(taps, 1);

    // The two steps bracket the duration: still showing at 0.99 s, hiding from 1.00 s. The HUD
    // leaves the window only after the fade has run as well.
    core::RunLoop::main().advance(0.99);
    EXPECT_TRUE(tip->isShowing());
    core::RunLoop::main().advance(0.01);
    EXPECT_FALSE(tip->isShowing());
    EXPECT_EQ(tip->superview(), mainWindow());  // fading out
    core::RunLoop::main().advance(kits::ProgressHUD::kAnimationDuration);
    EXPECT_TRUE(huds(*mainWindow()).empty());
}

TEST_F(HUDShowTest, ATipGivenAViewShowsInThatView) {
    auto panel = ui::View::create({0, 367, 375, 300});
    mainWindow()->addSubview(panel);
    HUDShow::showHudTipStr(42, panel);
    ASSERT_EQ(huds(*panel).size(), 1u);
    EXPECT_EQ(huds(*panel).front()->detailsLabel()->text(), "42");
    // A HUD's frame is in its parent's coordinates, so it matches the panel's bounds, which start
    // at 0, and not its frame, which starts at y = 367.
    EXPECT_EQ(huds(*panel).front()->frame(), panel->bounds());
    EXPECT_TRUE(huds(*mainWindow()).empty());
}

TEST_F(HUDShowTest, TheFailTipShowsItsPictureEvenWithoutText) {
    HUDShow::showFailTipStr("");
    auto shown = huds(*mainWindow());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->mode(), kits::ProgressHUDMode::CustomView);
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(shown.front()->customView());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image()->name(), "fail_default");
    // The picture must sit inside the HUD's bezel, not merely be stored as its custom view.
    EXPECT_EQ(picture->superview(), shown.front()->bezelView());

    tapTheScreen();
    EXPECT_EQ(taps, 1);
    core::RunLoop::main().advance(HUDShow::kTipDuration + kits::ProgressHUD::kAnimationDuration);
    EXPECT_TRUE(huds(*mainWindow()).empty());
}

TEST_F(HUDShowTest, TheLoadingIndicatorBlocksTheScreenUntilHidden) {
    auto indicator = HUDShow::showHUDQueryStr("加载中...");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->tag(), 100001);
    EXPECT_EQ(indicator->mode(), kits::ProgressHUDMode::Indeterminate);
    EXPECT_EQ(indicator->label()->text(), "加载中...");
    EXPECT_EQ(indicator->label()->font(), ui::Font::boldSystemFont(15));
    EXPECT_TRUE(indicator->indicator()->isAnimating());

    // Taps are tried at once and again after 30 s, so an indicator that hid itself like a tip
    // would fail here.
    tapTheScreen();
    core::RunLoop::main().advance(30);
    tapTheScreen();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(indicator->superview(), mainWindow());

    EXPECT_EQ(HUDShow::hideHUDQuery(), 1);
    // Checked without advancing the run loop: removal is immediate, with no fade.
    EXPECT_FALSE(indicator->superview());
    tapTheScreen();
    EXPECT_EQ(taps, 1);
}

TEST_F(HUDShowTest, OneHideRemovesEveryLoadingIndicatorButLeavesTips) {
    HUDShow::showHUDQueryStr();
    HUDShow::showHUDQueryStr();
    HUDShow::showHudTipStr("已复制");
    // Only the two tagged indicators count; the tip stays, and a second call finds nothing left to
    // remove.
    EXPECT_EQ(HUDShow::hideHUDQuery(), 2);
    EXPECT_EQ(huds(*mainWindow()).size(), 1u);
    EXPECT_EQ(HUDShow::hideHUDQuery(), 0);
}

TEST_F(HUDShowTest, WithoutAMainWindowNothingShows) {
    // Takes the main window away, so the calls below must cope with a null one.
    ui::Application::sharedApplication().resetForTesting();
    HUDShow::showHudTipStr("保存成功");
    EXPECT_FALSE(HUDShow::showHUDQueryStr());
    EXPECT_EQ(HUDShow::hideHUDQuery(), 0);
}

}  // namespace vyx::hud_show_test
