/*
 * Checks how user and anchor models convert reply values: which shapes a mount may have, and how
 * numbers and flags turn into text and booleans. It maps literal JSON directly, so no server is
 * needed.
 */
#include "liveroom/records/JoinUserModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "liveroom/records/LiveRoomAnchorModel.h"

namespace vyx::join_user_model_test {

TEST(JoinUserModelTest, AMountIsKeptOnlyWhenItIsADictionary) {
    const core::Json mount = {{"giftid", "301"}, {"gifflash", "car_301.svga"}};
    struct Case {
        const char* name;
        core::Json user;
        core::Json car;
    };
    // Only the last case keeps its value; even a list holding a proper mount dictionary ends as
    // null, because the outer shape decides.
    const std::vector<Case> cases = {
        {"absent", {{"userid", "1"}}, nullptr},
        {"null", {{"userid", "1"}, {"car", nullptr}}, nullptr},
        {"text", {{"userid", "1"}, {"car", "car_301"}}, nullptr},
        {"list", {{"userid", "1"}, {"car", {mount}}}, nullptr},
        {"dictionary", {{"userid", "1"}, {"car", mount}}, mount},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinUserModel::modelWithDictionary(c.user)->car, c.car) << c.name;
}

TEST(JoinUserModelTest, NumbersFromTheServerBecomeTheirText) {
    auto user = JoinUserModel::modelWithDictionary({{"userid", 20001}, {"cost", 5200}, {"is_admin", 1}});
    EXPECT_EQ(user->userid, "20001");
    EXPECT_EQ(user->cost, "5200");
    EXPECT_EQ(user->is_admin, "1");

    // The member's type picks the conversion: the text "1" becomes true for islove, while the
    // number 3.5 becomes the text "3.5" for heat.
    auto anchor = LiveRoomAnchorModel::modelWithDictionary({{"usernumber", 8801}, {"islove", "1"}, {"heat", 3.5}});
    EXPECT_EQ(anchor->usernumber, "8801");
    EXPECT_TRUE(anchor->islove);
    EXPECT_EQ(anchor->heat, "3.5");
}

}  // namespace vyx::join_user_model_test
