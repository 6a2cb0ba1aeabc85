/*
 * Walks one large spinner through starts and stops, first with the default hiding and then with it
 * turned off, checking the hidden flag after each change.
 */
#include "platform/ui/ActivityIndicator.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace vyx::ui::activity_indicator_test_cpp {

class ActivityIndicatorTest : public testing::AppTest {};

TEST_F(ActivityIndicatorTest, HiddenWheneverStoppedUnlessToldOtherwise) {
    auto spinner = ActivityIndicator::create(ActivityIndicatorStyle::WhiteLarge);
    EXPECT_EQ(spinner->frame().size, (Size{37, 37}));
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    // The spinner is already stopped here, so the setter itself has to reveal it.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_FALSE(spinner->isAnimating());
}

}  // namespace vyx::ui::activity_indicator_test_cpp
