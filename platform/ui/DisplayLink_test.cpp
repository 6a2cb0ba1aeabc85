/*
 * Advances the run loop's clock by hand and counts ticks, so timing is exact and no test waits.
 */
#include "platform/ui/DisplayLink.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::display_link_test_cpp {

class DisplayLinkTest : public testing::AppTest {
protected:
    core::RunLoop& loop = core::RunLoop::main();
    int ticks = 0;
    std::shared_ptr<DisplayLink> link = DisplayLink::create([this](DisplayLink&) { ++ticks; });
};

TEST_F(DisplayLinkTest, TicksSixtyTimesASecondAlsoWhileTracking) {
    loop.advance(1);
    EXPECT_EQ(ticks, 0);  // not started
    link->start();
    loop.setTracking(true);
    // The thirtieth tick falls at 0.5; the extra millisecond keeps rounding from losing it.
    loop.advance(0.501);
    EXPECT_EQ(ticks, 30);
    // The clock begins at 1000, and one second passed before the start.
    EXPECT_NEAR(link->timestamp(), 1000 + 1 + 0.5, 1e-9);
}

TEST_F(DisplayLinkTest, PausingAndInvalidatingStopTheTicks) {
    link->start();
    loop.advance(0.1);
    int before = ticks;
    link->setPaused(true);
    loop.advance(1);
    EXPECT_EQ(ticks, before);
    link->setPaused(false);
    loop.advance(0.051);
    EXPECT_EQ(ticks, before + 3);
    link->invalidate();
    // Neither call may revive an invalidated link.
    link->setPaused(false);
    link->start();
    loop.advance(1);
    EXPECT_EQ(ticks, before + 3);
}

TEST_F(DisplayLinkTest, ARunningLinkStaysAliveUntilInvalidated) {
    std::weak_ptr<DisplayLink> weak = link;
    link->start();
    link.reset();
    // 0.02 spans one frame of about 0.0167 but not two.
    loop.advance(0.02);
    EXPECT_EQ(ticks, 1);
    ASSERT_FALSE(weak.expired());
    weak.lock()->invalidate();
    // The temporary from lock is already gone, so expiry proves that the timer let go.
    EXPECT_TRUE(weak.expired());
}

}  // namespace vyx::ui::display_link_test_cpp
