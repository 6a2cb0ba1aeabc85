#include "home/RankListVC.h"

#include <gtest/gtest.h>

#include "platform/core/Registry.h"

namespace vyx::rank_list_vc_test {

TEST(RankListVCTest, MadeByNameItTakesTheAnchorRankingThroughANamedAction) {
    auto& registry = core::Registry::shared();
    auto ranking = registry.createAs<RankListVC>("RankListVC");
    ASSERT_TRUE(ranking);
    EXPECT_FALSE(ranking->isLookAnchor());

    EXPECT_TRUE(registry.perform(*ranking, "setIsLookAnchor", true));
    EXPECT_TRUE(ranking->isLookAnchor());
    registry.perform(*ranking, "setIsLookAnchor", "0");
    EXPECT_TRUE(ranking->isLookAnchor());
}

}  // namespace vyx::rank_list_vc_test
