/*
 * Checks that a reply counts only while its load is the newest. Each test plays a screen by hand:
 * start() hands out numbers and finish() gets them back in different orders, with running() read
 * between the steps.
 */
#include "foundation/base/NewestLoad.h"

#include <gtest/gtest.h>

namespace vyx::newest_load_test {

TEST(NewestLoad, AReplacedLoadsReplyIsRefusedWhileTheNewestsIsAccepted) {
    NewestLoad loads;
    const unsigned replaced = loads.start();
    const unsigned newest = loads.start();
    // The numbers here are 1 and 2; finish(1) returns before it touches the running flag, so load
    // 2 still counts as running.
    EXPECT_FALSE(loads.finish(replaced)) << "the replaced load answers first";
    EXPECT_TRUE(loads.running()) << "the replaced load's reply does not end the newest";
    EXPECT_TRUE(loads.finish(newest));
    EXPECT_FALSE(loads.running());
    EXPECT_FALSE(loads.finish(replaced)) << "the replaced load answers after the newest";
}

TEST(NewestLoad, RunsFromTheStartOfTheNewestLoadUntilItsReply) {
    NewestLoad loads;
    EXPECT_FALSE(loads.running()) << "before any load";
    const unsigned first = loads.start();
    EXPECT_TRUE(loads.running());
    EXPECT_TRUE(loads.finish(first));
    EXPECT_FALSE(loads.running());
    const unsigned second = loads.start();
    EXPECT_TRUE(loads.running()) << "a later load runs again";
    EXPECT_FALSE(loads.finish(first)) << "an earlier, finished load stays replaced";
    EXPECT_TRUE(loads.running());
    EXPECT_TRUE(loads.finish(second));
    EXPECT_FALSE(loads.running());
}

}  // namespace vyx::newest_load_test
