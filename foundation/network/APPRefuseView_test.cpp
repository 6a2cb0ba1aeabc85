/*
 * Checks the notice's layout on several screen shapes, the text for its cause, and its behaviour
 * on a window whose root screen is replaced. The last test takes one instance through a refusal, a
 * root change, a close and a second refusal, so each of its steps relies on the state left by the
 * one before.
 */
#include "foundation/network/APPRefuseView.h"

#include <gtest/gtest.h>

#include "foundation/base/BasisNavigationVC.h"
#include "foundation/base/BasisVC.h"
#include "foundation/helpers/HexString.h"
#include "platform/store/Settings.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::app_refuse_view_test {

class APPRefuseViewTest : public vyx::testing::AppTest {};

TEST_F(APPRefuseViewTest, TheNoticeCoversTheScreenWithItsCloseButtonBelowTheStatusArea) {
    struct Case {
        const char* name;
        double width, height, scale;
        const char* idiom;
        double closeTop;
    };
    // The pad row has the same size and scale as the "1125 x 2436" row and differs only in its
    // idiom, which shows that the size alone does not move the button from 20 down to 44.
    const std::vector<Case> cases{
        {"plain phone", 375, 667, 2, "phone", 20},
        {"1125 x 2436", 375, 812, 3, "phone", 44},
        {"828 x 1792", 414, 896, 2, "phone", 44},
        {"1242 x 2688", 414, 896, 3, "phone", 44},
        {"a pad of a notched size", 375, 812, 3, "pad", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen must be set before the notice is created, because the layout reads the screen
        // bounds once, at creation.
        useScreen(c.width, c.height, c.scale, c.idiom);
        // This small frame has to be ignored: on the 375 x 667 screen the notice still measures
        // 375 x 667 and its close button starts at x 310.
        auto notice = APPRefuseView::create({10, 10, 100, 100});
        EXPECT_EQ(notice->frame(), (ui::Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(notice->backgroundColor(), ui::Color::whiteColor());
        EXPECT_EQ(notice->tipicImageV()->frame(), (ui::Rect{(c.width - 150) / 2, 150, 150, 150}));
        EXPECT_EQ(notice->tipicImageV()->image()->name(), "empty5");
        EXPECT_EQ(notice->tipicLabel()->frame(), (ui::Rect{0, 300, c.width, 20}));
        EXPECT_EQ(notice->tipicLabel()->textColor(), HexString::colorWithHexString("#333333"));
        EXPECT_EQ(notice->closeBtn()->frame(), (ui::Rect{c.width - 65, c.closeTop, 50, 50}));
        EXPECT_EQ(notice->closeBtn()->imageForState(ui::ControlState::Normal)->name(), "liveRoom_icon_close");
    }
}

TEST_F(APPRefuseViewTest, OnlyTheRefusedAccessCauseSetsTheText) {
    auto notice = APPRefuseView::create();
    // The unknown cause goes first, while the text is still empty; after the known cause the label
    // would keep its text and the check would prove nothing.
    notice->setRefusecause(7);
    EXPECT_EQ(notice->tipicLabel()->text(), "");
    notice->setRefusecause(kRefuseCauseNetworkAccess);
    EXPECT_EQ(notice->refusecause(), 100001);
    EXPECT_EQ(notice->tipicLabel()->text(), "没有网络权限");
}

// The app delegate's use: the notice lives on the main window, hidden; a refusal shows it in
// front; a login or logout replaces the root screen; a later refusal shows it again.
TEST_F(APPRefuseViewTest, TheNoticeStaysAboveARebuiltRootScreen) {
    auto window = ui::Window::create();
    window->setRootViewController(BasisNavigationVC::sharedInstanceRoot(BasisVC::create()));
    window->makeKeyAndVisible();
    auto notice = APPRefuseView::create(window->bounds());
    notice->setHidden(true);
    window->addSubview(notice);

    auto refuse = [&] {
        notice->setRefusecause(kRefuseCauseNetworkAccess);
        notice->setHidden(false);
        window->bringSubviewToFront(notice);
    };
    refuse();
    window->setRootViewController(BasisNavigationVC::sharedInstanceRoot(BasisVC::create()));
    // The last subview is the frontmost one, so this fails if the new root's view is put above the
    // notice.
    EXPECT_EQ(window->subviews().back(), notice);
    // The point lies below the label, which ends at y 320, and away from the close button, so the
    // notice's blank area must take the touch itself.
    EXPECT_TRUE(ui::input::tapAt(window, {187, 500})->isDescendantOfView(notice.get()));

    ui::input::tap(notice->closeBtn());
    EXPECT_TRUE(notice->isHidden());
    // The notice is still a subview of the window, but once hidden it lets the same point reach
    // the screen beneath.
    EXPECT_FALSE(ui::input::tapAt(window, {187, 500})->isDescendantOfView(notice.get()));

    // This root is replaced while the notice is hidden, and the same instance must still come back
    // in front.
    window->setRootViewController(BasisNavigationVC::sharedInstanceRoot(BasisVC::create()));
    refuse();
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(window->subviews().back(), notice);
}

}  // namespace vyx::app_refuse_view_test
