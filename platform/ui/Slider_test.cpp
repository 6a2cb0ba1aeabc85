/*
 * Drags a slider's thumb with simulated touches and checks the values it reports. The sizes and
 * the range of 0 to 100 make one point of finger travel worth one unit of value.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::slider_test_cpp {

class SliderTest : public testing::AppTest {
protected:
    ViewPtr window = View::create({0, 0, 375, 667});
    // A 131-point track leaves 100 points of travel for the 31-point thumb.
    std::shared_ptr<Slider> slider = Slider::create({0, 0, 131, 31});
    std::vector<double> changes;

    void SetUp() override {
        AppTest::SetUp();
        window->addSubview(slider);
        slider->setMaximumValue(100);
        slider->addTarget(nullptr, [this](Control&) { changes.push_back(slider->value()); }, ControlEvent::ValueChanged);
    }
};

TEST_F(SliderTest, DraggingTheThumbMovesTheValueWithTheFinger) {
    slider->setValue(20);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->thumbRect(), (Rect{20, 0, 31, 31}));
    // Two steps put the finger at 60 and 80. Less the 4.5 grab offset and half the thumb, 15.5,
    // that gives 40 and 60.
    input::drag(slider, {40, 15}, {80, 15}, 2);  // grabbed 4.5 points right of the thumb's centre
    EXPECT_EQ(changes, (std::vector<double>{40, 60}));
    input::drag(slider, {80, 15}, {500, 15}, 1);
    EXPECT_EQ(slider->value(), 100);
}

TEST_F(SliderTest, ATouchAwayFromTheThumbIsNotTracked) {
    // The thumb spans 0 to 31 and can be grabbed up to 41, so 120 misses.
    input::drag(slider, {120, 15}, {60, 15});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(SliderTest, NotContinuousReportsOnceWhenLifted) {
    slider->setContinuous(false);
    input::drag(slider, {15, 15}, {65, 15}, 5);
    EXPECT_EQ(changes, (std::vector<double>{50}));
}

}  // namespace vyx::ui::slider_test_cpp
