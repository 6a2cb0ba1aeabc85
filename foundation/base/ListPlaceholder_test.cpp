/*
 * Checks the placeholder's shift and bottom inset on a plain and a notched screen, with three tab
 * bar heights.
 */
#include "foundation/base/ListPlaceholder.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx {

class ListPlaceholderTest : public testing::AppTest {};

TEST_F(ListPlaceholderTest, SitsInTheMiddleOfWhatTheBarsAndATabBarLeaveOfTheList) {
    struct Case {
        double width, height;
        double tabHeight;
        double offset, bottomInset;
    };
    // For example, 667 high with a tab bar of 166: (64 + 0 + 166) / 2 = 115 up.
    const std::vector<Case> cases = {
        {375, 667, 0, -32, 0},     {375, 812, 0, -61, 34},
        {375, 667, 39, -51.5, 0},  {375, 812, 39, -80.5, 34},
        {375, 667, 166, -115, 0},  {375, 812, 166, -144, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " tab " << c.tabHeight);
        // Comes before the calls, which read the phone's shape when they run.
        useScreen(c.width, c.height, 3);
        EXPECT_EQ(ListPlaceholder::verticalOffset(c.tabHeight), c.offset);
        EXPECT_EQ(ListPlaceholder::bottomInset(), c.bottomInset);
    }
}

}  // namespace vyx
