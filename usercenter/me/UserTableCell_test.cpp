/*
 * Checks that the cell shows and loads one avatar per ranking entry, at most three, by parsing
 * rows with differing lists and reading the views and the recorded image addresses.
 */
#include "usercenter/me/UserTableCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::user_table_cell_test {

class UserTableCellTest : public vyx::testing::AppTest {};

TEST_F(UserTableCellTest, TheStripShowsAsManyAvatarsAsEntriesUpToThree) {
    // Stands in for the shared loader, so the addresses asked for can be counted.
    auto loader = std::make_shared<vyx::testing::SilentImageLoader>();
    ui::RemoteImageLoader::setShared(loader);
    struct Case {
        core::Json tyrant;
        std::size_t shown;
    };
    auto entries = [](int count) {
        core::Json list = core::Json::array();
        for (int i = 0; i < count; ++i) list.push_back({{"avatar", "https://a/" + std::to_string(i) + ".png"}});
        return list;
    };
    // Covers a null in place of the list, an empty list, each partial count, the full strip and
    // two entries too many.
    const std::vector<Case> cases = {{nullptr, 0}, {entries(0), 0}, {entries(1), 1},
                                     {entries(2), 2}, {entries(3), 3}, {entries(5), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tyrant.dump());
        auto cell = std::make_shared<UserTableCell>();
        loader->urls.clear();
        cell->parseEntity(core::Json{{"tipicTitle", "富豪榜"}, {"grayText", "null"}, {"isBlance", true}, {"tyrant", c.tyrant}});
        EXPECT_EQ(cell->tyrantSuperView()->isHidden(), c.shown == 0);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(cell->tyrantImageVArr()[i]->isHidden(), i >= c.shown) << i;
        EXPECT_EQ(loader->urls.size(), c.shown);
        // The row's grey text is the string "null", which must come out empty.
        EXPECT_EQ(cell->grayLabel()->text(), "");
        EXPECT_FALSE(cell->blanceTipicImageV()->isHidden());
    }
}

}  // namespace vyx::user_table_cell_test
