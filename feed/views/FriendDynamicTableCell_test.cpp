// The media row of a post: where its grid puts each picture, by the kind of post.

#include "feed/views/FriendDynamicTableCell.h"

#include <gtest/gtest.h>

#include "feed/views/FriendDynamicContentItem.h"
#include "platform/ui/RemoteImageLoader.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::friend_dynamic_table_cell_test {

class MediaRowTest : public vyx::testing::AppTest {
protected:
    // The shared loader is replaced before any cell is built, because the pictures have made-up
    // addresses.
    void SetUp() override {
        AppTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
    // The frames of the row's pictures, in item order, laid out at the row's own height.
    static std::vector<ui::Rect> pictureFrames(int pictures, bool video) {
        core::Json imgs = core::Json::array();
        for (int i = 0; i < pictures; ++i) imgs.push_back("https://img.example/" + std::to_string(i) + ".jpg");
        // The same list serves as pictures and thumbnails: the grid counts its items from imgs but
        // takes the addresses from imgs_thumb.
        auto post = DynamicContentModel::modelWithDictionary(
            {{"isvideo", video ? "1" : "0"}, {"video_address", video ? "http://127.0.0.1:1/1.mp4" : ""},
             {"imgs", imgs}, {"imgs_thumb", imgs}});
        auto cell = BasisTableCell::nibCellWithTableView<FriendDynamicTableCell>(nullptr);
        // visibleCells only reports items within the grid's bounds, so the row needs its full
        // height or the lower squares would be missing from the result.
        cell->setFrame({0, 0, 375, post->contentHeight()});
        cell->parseEntity(post);
        // Two passes in this order: the first gives the grid its frame from the row, the second
        // places the items inside that frame.
        cell->layoutIfNeeded();
        cell->contentCollectionView()->layoutIfNeeded();
        std::vector<ui::Rect> frames;
        for (const auto& item : cell->contentCollectionView()->visibleCells()) frames.push_back(item->frame());
        return frames;
    }
};

TEST_F(MediaRowTest, OnePictureOrAVideoIsA196SquareAndMoreAreThreeSquaresARow) {
    // At 375 points a grid square is (375 - 87) / 3 = 96, with 8 between squares and rows.
    const ui::Rect single{63, 5, 196, 196};
    // The step of 104 is a 96-point square plus the 8-point gap: column 1, row 2 lies at x 167, y
    // 213.
    auto square = [](int column, int row) { return ui::Rect{63 + column * 104.0, 5 + row * 104.0, 96, 96}; };
    struct Case {
        const char* what;
        int pictures;
        bool video;
        std::vector<ui::Rect> frames;
    };
    // Four pictures is the smallest count that wraps to a second row; nine fills three rows.
    const std::vector<Case> cases = {
        {"one picture", 1, false, {single}},
        {"two pictures", 2, false, {square(0, 0), square(1, 0)}},
        {"three pictures", 3, false, {square(0, 0), square(1, 0), square(2, 0)}},
        {"four pictures", 4, false, {square(0, 0), square(1, 0), square(2, 0), square(0, 1)}},
        {"nine pictures", 9, false,
         {square(0, 0), square(1, 0), square(2, 0), square(0, 1), square(1, 1), square(2, 1), square(0, 2),
          square(1, 2), square(2, 2)}},
        {"a video", 1, true, {single}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole vectors checks the number of items and their order along with the
        // frames.
        EXPECT_EQ(pictureFrames(c.pictures, c.video), c.frames);
    }
}

}  // namespace vyx::friend_dynamic_table_cell_test
