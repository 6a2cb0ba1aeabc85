/*
 * Drags the handles with simulated touches and checks the chosen range, the handle rectangles and
 * the ValueChanged reports. The fixture's sizes make one point of travel equal one unit of value,
 * and a handle's centre lies at its value plus 14. Each report is stored in changes as a pair of
 * both ends, so a test can also show that nothing was sent.
 */
#include "platform/kits/RangeSlider.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::range_slider_test_cpp {

class RangeSliderTest : public vyx::testing::AppTest {
protected:
    ui::ViewPtr window = ui::View::create({0, 0, 375, 667});
    // A 128-point track leaves 100 points of travel for the 28-point handles: a point a year.
    std::shared_ptr<RangeSlider> slider = RangeSlider::create({0, 0, 128, 40});
    std::vector<std::pair<double, double>> changes;

    void SetUp() override {
        AppTest::SetUp();
        window->addSubview(slider);
        slider->setMinValue(0);
        slider->setMaxValue(100);
        slider->setSelectedMinimum(0);
        slider->setSelectedMaximum(100);
        slider->addTarget(
            nullptr, [this](ui::Control&) { changes.emplace_back(slider->selectedMinimum(), slider->selectedMaximum()); },
            ui::ControlEvent::ValueChanged);
    }
};

TEST_F(RangeSliderTest, EitherHandleFollowsItsFingerAndReportsEachChange) {
    // From 14 to 32 is 18 points, so the minimum becomes 18; the next drag leaves the upper centre
    // at 49, which is 35.
    ui::input::drag(slider, {14, 20}, {32, 20}, 1);
    ui::input::drag(slider, {114, 20}, {49, 20}, 1);
    EXPECT_EQ(changes, (std::vector<std::pair<double, double>>{{18, 100}, {18, 35}}));
    EXPECT_EQ(slider->minimumHandleRect(), (ui::Rect{18, 6, 28, 28}));
    EXPECT_EQ(slider->maximumHandleRect(), (ui::Rect{35, 6, 28, 28}));
}

TEST_F(RangeSliderTest, AHandleStopsAtTheOtherAndAtTheEnds) {
    slider->setSelectedMinimum(40);
    slider->setSelectedMaximum(60);
    // The finger reaches past the right end, but the lower handle stops at the upper one's 60.
    ui::input::drag(slider, {54, 20}, {120, 20}, 1);
    EXPECT_EQ(slider->selectedMinimum(), 60);
    // Both handles are now centred at 74. The upper one is grabbed, as 60 is below the top end,
    // and that frees the lower one for the next drag.
    ui::input::drag(slider, {74, 20}, {500, 20}, 1);
    EXPECT_EQ(slider->selectedMaximum(), 100);
    ui::input::drag(slider, {74, 20}, {-300, 20}, 1);
    EXPECT_EQ(slider->selectedMinimum(), 0);
}

TEST_F(RangeSliderTest, HandlesOnOneSpotGiveTheOneThatCanStillMove) {
    // SetUp left the maximum at 100, so both centres are at 114 and just the lower handle has room
    // to move.
    slider->setSelectedMinimum(100);
    ui::input::drag(slider, {114, 20}, {64, 20}, 1);
    EXPECT_EQ(slider->selectedMinimum(), 50);
    EXPECT_EQ(slider->selectedMaximum(), 100);
}

TEST_F(RangeSliderTest, CodeSendsNothingAndASliderWithoutInteractionTakesNoTouches) {
    slider->setSelectedMinimum(30);
    EXPECT_TRUE(changes.empty());
    slider->setUserInteractionEnabled(false);
    ui::input::drag(slider, {44, 20}, {90, 20}, 2);
    ui::input::drag(slider, {80, 20}, {60, 20}, 2);  // nowhere near a handle
    slider->setUserInteractionEnabled(true);
    // With touches on again, 80 still misses: the grab areas span 20 to 68 and 90 to 138.
    ui::input::drag(slider, {80, 20}, {60, 20}, 2);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->selectedMinimum(), 30);
}

}  // namespace vyx::kits::range_slider_test_cpp
