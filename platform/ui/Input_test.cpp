/*
 * Taps a button in a 375 x 667 window and compares the view each tap reports with the count kept
 * by the button's target, so both the hit test and the delivered event are checked.
 */
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::input_test_cpp {

class InputTest : public testing::AppTest {
protected:
    ViewPtr window = View::create({0, 0, 375, 667});
    std::shared_ptr<Button> button = Button::create(ButtonType::Custom, {100, 100, 100, 44});
    int taps = 0;

    void SetUp() override {
        AppTest::SetUp();
        window->addSubview(button);
        button->addTarget(nullptr, [this](Control&) { ++taps; }, ControlEvent::TouchUpInside);
    }
};

TEST_F(InputTest, TapReachesWhatIsOnTopAtTheViewsCentre) {
    EXPECT_EQ(input::tap(button), button);
    EXPECT_EQ(taps, 1);

    // The cover reaches down to y 300, over the button's centre at (150, 122).
    auto cover = View::create({0, 0, 375, 300});
    window->addSubview(cover);
    EXPECT_EQ(input::tap(button), cover);
    EXPECT_EQ(taps, 1);
    cover->setUserInteractionEnabled(false);
    EXPECT_EQ(input::tap(button), button);
    EXPECT_EQ(taps, 2);

    // x 500 lies beyond the window's width of 375.
    EXPECT_EQ(input::tapAt(window, {500, 500}), nullptr);
}

TEST_F(InputTest, TheScreenIsLaidOutBeforeTheFingerLands) {
    // The frame still says y 100 to 144; only a layout pass brings the button to 500 to 544, where
    // the tap at 520 reaches it.
    LayoutConstraint::create(button, LayoutAttribute::Top, window, LayoutAttribute::Top, 1, 500)->setActive(true);
    LayoutConstraint::create(button, LayoutAttribute::Height, 44)->setActive(true);
    EXPECT_EQ(input::tapAt(window, {150, 520}), button);
    EXPECT_EQ(taps, 1);
}

}  // namespace vyx::ui::input_test_cpp
