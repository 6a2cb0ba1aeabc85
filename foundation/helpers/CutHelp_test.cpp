/*
 * Checks the generated pictures by what can be read back from them: their names, sizes and raw
 * pixels. Cuts are measured against a registered 300 x 300 picture and tried once with none
 * registered. Gradients are judged by their four corner pixels, the brand fill by three. The
 * placeholder test feeds chosen draws first and real random ones after, and each draw depends on
 * the index the previous call stored.
 */
#include "foundation/helpers/CutHelp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "platform/store/UserDefaults.h"
#include "testing/TestEnvironment.h"

namespace vyx::cut_help_test {

using Rgb = std::array<int, 3>;

// Pixels lie row by row from the top, four bytes each, so in a picture 13 wide the pixel (12, 2)
// starts at byte (2 * 13 + 12) * 4 = 152. The fourth byte, alpha, is left out, and x and y must
// lie inside the picture.
Rgb pixelAt(const ui::Image& image, int x, int y) {
    const auto* p = &image.pixels()[(std::size_t(y) * std::size_t(image.pixelWidth()) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

class CutHelpTest : public vyx::testing::AppTest {};

TEST_F(CutHelpTest, TheDefaultPictureIsCutLargerForSmallPlacesAndAboveTheMiddle) {
    ui::Image::registerNamed("img_default-1", {300, 300});
    struct Case {
        ui::Size asked;
        ui::Size cut;
    };
    // With sides of 300 the two-thirds limit is 200. A place 400 wide would run from x = -50 to
    // 350, which clamps to 0 to 300.
    const std::vector<Case> cases = {
        {{100, 100}, {150, 150}},  // within two thirds both ways
        {{200, 100}, {300, 150}},  // exactly two thirds
        {{202, 100}, {202, 100}},  // one side larger: as asked
        {{100, 250}, {100, 250}},
        {{400, 100}, {300, 100}},  // as far as the picture reaches
        {{200, 200}, {300, 290}},  // 10 pixels above the middle: the top 10 rows are lost
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked.width) + "x" + std::to_string(c.asked.height));
        auto cut = CutHelp::cutDefaultWithSize(c.asked);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->name(), "img_default-1");
        EXPECT_EQ(cut->size(), c.cut);
    }
}

TEST_F(CutHelpTest, WithoutTheDefaultPictureThereIsNoCut) {
    EXPECT_FALSE(CutHelp::cutDefaultWithSize({100, 100}));
}

TEST_F(CutHelpTest, GradientsRunInTheirDirectionAndTheBrandFillIsUniform) {
    const ui::Color red = ui::Color::rgb255(255, 0, 0);
    const ui::Color blue = ui::Color::rgb255(0, 0, 255);
    const Rgb redPixel{255, 0, 0};
    const Rgb bluePixel{0, 0, 255};
    struct Case {
        int direction;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    // On a diagonal gradient the two corners off its line fall halfway along it, hence the even
    // mix of 128 red and 128 blue.
    const std::vector<Case> cases = {
        {1, redPixel, bluePixel, redPixel, bluePixel},
        {2, redPixel, {128, 0, 128}, {128, 0, 128}, bluePixel},
        {3, {128, 0, 128}, redPixel, bluePixel, {128, 0, 128}},
        {0, redPixel, redPixel, bluePixel, bluePixel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        auto image = CutHelp::gradientColor({red, blue}, c.direction, {101, 101});
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 1);
        // Across 101 pixels a channel changes by about 2.5 per pixel, so a tolerance of 6 absorbs
        // rounding and sampling just inside the edge, yet still tells an end colour from the mix.
        auto near = [](Rgb actual, Rgb expected) {
            for (int i = 0; i < 3; ++i) {
                if (std::abs(actual[i] - expected[i]) > 6) return false;
            }
            return true;
        };
        EXPECT_TRUE(near(pixelAt(*image, 0, 0), c.topLeft));
        EXPECT_TRUE(near(pixelAt(*image, 100, 0), c.topRight));
        EXPECT_TRUE(near(pixelAt(*image, 0, 100), c.bottomLeft));
        EXPECT_TRUE(near(pixelAt(*image, 100, 100), c.bottomRight));
    }

    auto brand = CutHelp::getMainGradientImageWithSize({13, 3});
    ASSERT_TRUE(brand);
    EXPECT_EQ(brand->size(), (ui::Size{13, 3}));
    for (auto [x, y] : {std::pair{0, 0}, std::pair{12, 2}, std::pair{6, 1}}) {
        EXPECT_EQ(pixelAt(*brand, x, y), (Rgb{0xFA, 0x71, 0xCD}));
        // pixelAt drops alpha, so the opaque fill is checked at byte 3 of the pixel.
        EXPECT_EQ(brand->pixels()[(std::size_t(y) * 13 + std::size_t(x)) * 4 + 3], 255);
    }
}

TEST_F(CutHelpTest, TheRandomPlaceholderNeverRepeatsTheLastOne) {
    struct Step {
        int drawn;
        std::string picture;
    };
    // Nothing stored counts as index 0.
    const std::vector<Step> steps = {
        {0, "colors2"}, {3, "colors4"}, {3, "colors5"}, {6, "colors7"}, {6, "colors6"}, {5, "colors7"}, {2, "colors3"},
    };
    // The order matters: 3 after 0 gives index 3, the second 3 moves on to 4 ("colors5"), and 6
    // after 6 falls back to 5 ("colors6"), which makes the following 5 a repeat that moves to 6.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.drawn);
        EXPECT_EQ(CutHelp::getRandomColorPlaceholderImage(step.drawn)->name(), step.picture);
    }
    EXPECT_EQ(store::UserDefaults::standard().integerForKey("saveRandomColorIndex"), 2);

    std::string last = CutHelp::getRandomColorPlaceholderImage()->name();
    for (int i = 0; i < 50; ++i) {
        std::string next = CutHelp::getRandomColorPlaceholderImage()->name();
        EXPECT_NE(next, last);
        // Comparing as strings follows the number here because the names differ in a single digit.
        EXPECT_TRUE(next >= "colors1" && next <= "colors7") << next;
        last = next;
    }
}

}  // namespace vyx::cut_help_test
