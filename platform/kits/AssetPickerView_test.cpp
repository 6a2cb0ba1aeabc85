/*
 * Checks the picker's rules, its background reads and its grid layout without presenting a picker
 * screen: choices are judged directly or set on the grid as the screen would confirm them. Answers
 * from background reads arrive on the main queue, so those tests turn the main run loop until the
 * result shows. The files a test reads are written below its own home folder first; the rule and
 * layout tests use bare names, since they need no file contents.
 */
#include "platform/kits/AssetPickerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/LibraryPicture.h"
#include "platform/ui/ImageView.h"
#include "testing/BlackPng.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::asset_picker_view_test_cpp {

class AssetPickerTest : public testing::AppTest {};

TEST_F(AssetPickerTest, TheSettingsBoundWhatMayJoinAChoice) {
    const AssetRecord photo{"p.png", false, 0};
    const AssetRecord video{"v.mp4", true, 125};
    const AssetPickerSettings settings;  // 9 photos, 1 video, 9 in all, 500 s, no mixing
    struct Case {
        const char* name;
        AssetPickerView::Records chosen;
        AssetRecord record;
        bool may;
    };
    // Nine is reached, not passed, by the ninth photo: 8 + 1 = 9 is allowed and 9 + 1 = 10 is not.
    // The picture limit and the overall limit are both 9 here, so a tenth photo breaks both at
    // once.
    const AssetPickerView::Records eight(8, photo), nine(9, photo);
    // The duration limit is inclusive: 500 passes and 500.5 does not. A length of 0 lies below the
    // limit but means unreadable, so it has to be refused by a check of its own.
    const std::vector<Case> cases = {
        {"a ninth photo", eight, photo, true},
        {"a tenth photo", nine, photo, false},
        {"a video beside photos", {photo}, video, false},
        {"a photo beside a video", {video}, photo, false},
        {"a second video", {video}, video, false},
        {"a video of 500 s", {}, {"v.mp4", true, 500}, true},
        {"a video past 500 s", {}, {"v.mp4", true, 500.5}, false},
        {"a video of unknown length", {}, {"v.mp4", true, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetPickerView::mayAdd(c.chosen, c.record, settings), c.may) << c.name;
}

TEST_F(AssetPickerTest, ImageDataComesInOrderWithNoneForAnUnreadableFile) {
    writeFile(home() / "a.png", "first");
    writeFile(home() / "c.png", "third");
    // The optional tells "no answer yet" from an answer with no blocks, which an empty vector
    // alone could not.
    std::optional<std::vector<std::string>> blocks;
    // The middle file is never written. Three records give two blocks, so after a gap a block's
    // index no longer matches its record's index.
    AssetPickerView::requestImageData({{home() / "a.png"}, {home() / "b.png"}, {home() / "c.png"}},
                                      [&](std::vector<std::string> answer) { blocks = std::move(answer); });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return blocks.has_value(); }));
    EXPECT_EQ(*blocks, (std::vector<std::string>{"first", "third"}));
}

TEST_F(AssetPickerTest, TheLibraryListsPicturesAndVideosByName) {
    // Written out of name order, with one upper-case extension and one file that is neither
    // picture nor video, to cover sorting, extension case and filtering together.
    for (const char* name : {"b.png", "a.JPG", "c.mp4", "notes.txt"}) writeFile(home() / "library" / name, "x");
    std::optional<AssetPickerView::Records> library;
    AssetPickerView::loadLibrary(home() / "library", [&](AssetPickerView::Records answer) { library = std::move(answer); });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return library.has_value(); }));
    ASSERT_EQ(library->size(), 3u);
    EXPECT_EQ((*library)[0].path.filename(), "a.JPG");
    EXPECT_EQ((*library)[2].path.filename(), "c.mp4");
    EXPECT_TRUE((*library)[2].isVideo);
    EXPECT_EQ((*library)[2].durationSeconds, 0);  // not a movie: no length
}

TEST_F(AssetPickerTest, TheGridGrowsByRowsAndReportsEveryChange) {
    AssetPickerSettings settings;
    auto grid = AssetPickerView::create({0, 0, 345, 0}, settings);
    std::vector<double> heights;
    std::vector<std::size_t> photosReported;
    grid->setOnFrameChanged([&](const ui::Rect& frame) { heights.push_back(frame.height()); });
    grid->setOnChoiceChanged([&](const auto& photos, const auto&) { photosReported.push_back(photos.size()); });
    // Three columns have two gaps of 15 between them: (345 - 30) / 3 = 105. An empty grid is still
    // one row high, because the add tile needs a place.
    const double side = (345 - 2 * 15) / 3.0;
    EXPECT_EQ(grid->frame().height(), side);
    // Three pictures and the add tile make four tiles, so a second row opens: 2 * 105 + 15 = 225.
    grid->setChosen(AssetPickerView::Records(3, AssetRecord{"p.png", false, 0}));
    EXPECT_EQ(grid->frame().height(), 2 * side + 15);
    grid->deleteButtons()[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(grid->frame().height(), side);
    // The handlers were set after the first layout, so that one is not listed. Two entries in each
    // list mean that each change was reported once.
    EXPECT_EQ(heights, (std::vector<double>{2 * side + 15, side}));
    EXPECT_EQ(photosReported, (std::vector<std::size_t>{3, 2}));
}

// A chosen picture's tile shows it once it has been decoded off the main thread; one larger
// than the budget leaves its tile empty. Pictures are decoded in order: once the second
// shows, the first is done.
TEST_F(AssetPickerTest, ChosenPicturesShowInTheirTilesOnceDecodedWithinTheBudget) {
    // 5800 * 5800 is 33,640,000 pixels. The assertion below keeps the premise true: should the
    // budget grow past that, the test stops there instead of failing later for an unclear reason.
    const std::uint32_t side = 5800;
    ASSERT_GT(std::uint64_t(side) * side, LibraryPicture::kMaxPixels);
    writeFile(home() / "large.png", testing::blackPng(side, side));
    writeFile(home() / "small.png", testing::blackPng(3, 2));
    auto grid = AssetPickerView::create({0, 0, 345, 0}, {});
    grid->setChosen({{home() / "large.png", false, 0}, {home() / "small.png", false, 0}});
    std::vector<std::shared_ptr<ui::ImageView>> tiles;
    // The grid's subviews also include its buttons, so the picture tiles are picked out by type;
    // their order is taken to be the order of the choice.
    for (const auto& view : grid->subviews()) {
        if (auto tile = std::dynamic_pointer_cast<ui::ImageView>(view)) tiles.push_back(tile);
    }
    ASSERT_EQ(tiles.size(), 2u);
    // Checked before the run loop has turned: an image here already would mean that setChosen had
    // waited for the decoding.
    EXPECT_EQ(tiles[1]->image(), nullptr) << "decoded on the main thread";
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tiles[1]->image() != nullptr; }, 30));
    EXPECT_EQ(tiles[1]->image()->size(), (ui::Size{3, 2}));
    EXPECT_EQ(tiles[0]->image(), nullptr) << "a picture over the budget";
}

}  // namespace vyx::kits::asset_picker_view_test_cpp
