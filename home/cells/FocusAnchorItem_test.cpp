#include "home/cells/FocusAnchorItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "home/records/HomePage_LiveModel.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::focus_anchor_item_test {

class FocusAnchorItemTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
};

TEST_F(FocusAnchorItemTest, ShowsTheNameOfAnyAnchorRecordAndAnEmptyOneAsEmpty) {
    auto cell = std::make_shared<FocusAnchorItem>(ui::Rect{0, 0, 100, 130});
    cell->parseEntity(HomePage_LiveModel::modelWithDictionary({{"nickname", "小鹿"}, {"showcover", "x.png"}}));
    EXPECT_EQ(cell->anchorNameLabel()->text(), "小鹿");
    cell->parseEntity(HomePage_LiveModel::modelWithDictionary({{"nickname", ""}}));
    EXPECT_EQ(cell->anchorNameLabel()->text(), "");
    cell->parseEntity(std::make_shared<core::Object>());
    EXPECT_EQ(cell->anchorNameLabel()->text(), "");
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->anchorCoverImageV()->frame(), (ui::Rect{0, 0, 100, 100}));
}

}  // namespace vyx::focus_anchor_item_test
