/*
 * Presses a button in a real window and checks that ignoring the highlight leaves touch tracking,
 * the tap action and the selected state working.
 */
#include "foundation/base/BasisButton.h"

#include <gtest/gtest.h>

#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::basis_button_test {

class BasisButtonTest : public vyx::testing::AppTest {};

TEST_F(BasisButtonTest, PressingShowsNoHighlightButTheTapAndSelectionWork) {
    auto window = ui::Window::create();
    auto button = BasisButton::create(ui::ButtonType::Custom, {100, 100, 60, 40});
    window->addSubview(button);
    window->makeKeyAndVisible();
    int taps = 0;
    button->addTarget(nullptr, [&](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);

    {
        // The finger goes down on construction, so tracking and highlight have to be read before
        // lift() ends the touch and the tap is counted.
        ui::input::Finger finger(button);
        EXPECT_TRUE(button->isTracking());
        EXPECT_FALSE(button->isHighlighted());
        finger.lift();
    }
    EXPECT_EQ(taps, 1);
    button->setSelected(true);
    EXPECT_EQ(button->state(), ui::ControlState::Selected);
}

}  // namespace vyx::basis_button_test
