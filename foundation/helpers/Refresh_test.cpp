/*
 * Drives the helpers with simulated pulls and scrolls on the kit's header and footer, and counts
 * how often the blocks run. Each test gets a fresh fixture object, so its list starts bare and its
 * counters start at zero.
 */
#include "foundation/helpers/Refresh.h"

#include <gtest/gtest.h>

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "testing/TestEnvironment.h"

namespace vyx::refresh_test {

class RefreshHelpersTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<ui::ScrollView> list = ui::ScrollView::create({0, 0, 375, 600});
    int pulls = 0;
    int loads = 0;
};

TEST_F(RefreshHelpersTest, TheHeaderShowsOnlyItsArrowAndSpinnerAndStopsOnRequest) {
    Refresh::addObjectDown_pullRefresh(list, [this] { ++pulls; });
    auto header = kits::RefreshHeader::of(*list);
    // Fatal on failure, since the lines below dereference the header.
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->stateLabel()->isHidden());
    EXPECT_TRUE(header->lastUpdatedTimeLabel()->isHidden());
    EXPECT_FALSE(header->arrowView()->isHidden());

    header->simulatePull();
    EXPECT_EQ(pulls, 1);
    Refresh::stopDown_pullRefresh(*list);
    EXPECT_FALSE(header->isRefreshing());
}

TEST_F(RefreshHelpersTest, TheFooterStopsFiringAfterTheLastPageUntilShownAgain) {
    Refresh::addObjectUp_pullRefresh(list, [this] { ++loads; });
    auto footer = kits::RefreshFooter::of(*list);
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->isRefreshingTitleHidden());

    footer->simulateScrollToEnd();
    // Ends the first load before the next scroll, so that the two scrolls count as two loads.
    Refresh::stopUp_pullRefresh(*list);
    footer->simulateScrollToEnd();
    Refresh::hideUp_pullRefresh(*list);  // a short page came
    EXPECT_EQ(footer->state(), kits::RefreshState::NoMoreData);
    // The footer stays attached to the list after the last page; it only stops firing.
    EXPECT_EQ(footer->superview(), list);
    footer->simulateScrollToEnd();
    // Two, not three: the first two scrolls fired, and the third came in the no-more-data state.
    EXPECT_EQ(loads, 2);

    Refresh::showUp_pullRefresh(*list);  // a full page came (a refresh from page 1)
    footer->simulateScrollToEnd();
    EXPECT_EQ(loads, 3);
}

TEST_F(RefreshHelpersTest, AListWithoutThemIgnoresTheStops) {
    Refresh::stopDown_pullRefresh(*list);
    Refresh::stopUp_pullRefresh(*list);
    Refresh::hideUp_pullRefresh(*list);
    Refresh::showUp_pullRefresh(*list);
    // Looking up a missing header or footer must not create one as a side effect.
    EXPECT_TRUE(list->subviews().empty());
}

}  // namespace vyx::refresh_test
