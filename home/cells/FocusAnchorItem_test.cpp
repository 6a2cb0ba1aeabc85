/*
 * Checks which records FocusAnchorItem accepts and what it then shows. A silent image loader
 * stands in for the shared one and lists the addresses asked for, so covers are checked by request
 * rather than by picture.
 */
#include "home/cells/FocusAnchorItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/records/HomePage_FocusModel.h"
#include "home/records/HomePage_Hot_BannerModel.h"
#include "home/records/HomePage_LiveModel.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::focus_anchor_item_test {

class FocusAnchorItemTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The loader is shared state, so each test starts by replacing it, after the base fixture
        // has set itself up.
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
};

TEST_F(FocusAnchorItemTest, TakesAnyRecordWithACoverAndANameWhicheverListItCameFrom) {
    struct Case {
        const char* what;
        core::ObjectPtr record;
        std::string name;
        std::string cover;  // the address asked for; empty when none
    };
    const std::vector<Case> cases = {
        {"a latest anchor", HomePage_LiveModel::modelWithDictionary({{"nickname", "小鹿"}, {"showcover", "l.png"}}),
         "小鹿", "l.png"},
        {"a followed anchor", HomePage_FocusDetailModel::modelWithDictionary({{"nickname", "阿星"}, {"showcover", "f.png"}}),
         "阿星", "f.png"},
        {"a record without a cover", HomePage_Hot_BannerModel::modelWithDictionary({{"title", "横幅"}}), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh loader for each case keeps its urls to the requests of this one cell; with a
        // common loader the second case would also see "l.png".
        auto loader = std::make_shared<vyx::testing::SilentImageLoader>();
        ui::RemoteImageLoader::setShared(loader);
        auto cell = std::make_shared<FocusAnchorItem>(ui::Rect{0, 0, 100, 130});
        cell->parseEntity(c.record);
        EXPECT_EQ(cell->anchorNameLabel()->text(), c.name);
        // The banner record has no cover field, so parseEntity must return before asking for any
        // picture, and the list stays empty.
        EXPECT_EQ(loader->urls, c.cover.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.cover});
    }
}

// One cell takes three records in turn, as a reused cell would. The empty nickname must replace
// the earlier name, and the plain object must leave that empty text alone.
TEST_F(FocusAnchorItemTest, ShowsTheNameOfAnyAnchorRecordAndAnEmptyOneAsEmpty) {
    auto cell = std::make_shared<FocusAnchorItem>(ui::Rect{0, 0, 100, 130});
    cell->parseEntity(HomePage_LiveModel::modelWithDictionary({{"nickname", "小鹿"}, {"showcover", "x.png"}}));
    EXPECT_EQ(cell->anchorNameLabel()->text(), "小鹿");
    cell->parseEntity(HomePage_LiveModel::modelWithDictionary({{"nickname", ""}}));
    EXPECT_EQ(cell->anchorNameLabel()->text(), "");
    cell->parseEntity(std::make_shared<core::Object>());
    EXPECT_EQ(cell->anchorNameLabel()->text(), "");
    // Frames are set in layoutSubviews, so layout has to run before they are read: 130 less the 30
    // of the name strip gives a cover 100 high.
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->anchorCoverImageV()->frame(), (ui::Rect{0, 0, 100, 100}));
}

}  // namespace vyx::focus_anchor_item_test
