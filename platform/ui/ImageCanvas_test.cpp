#include "platform/ui/ImageCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vyx::ui::image_canvas_test_cpp {

using Rgba = std::array<int, 4>;

Rgba pixelAt(const Image& image, int x, int y) {
    const auto* p = &image.pixels()[(std::size_t(y) * image.pixelWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void expectNear(const Rgba& actual, const Rgba& expected, int tolerance, const char* what) {
    for (int k = 0; k < 4; ++k) EXPECT_LE(std::abs(actual[k] - expected[k]), tolerance) << what << " channel " << k;
}

TEST(ImageCanvas, GradientRunsThroughItsStopsAndExtendsPastTheEnds) {
    // 100 x 1, red -> green -> blue from x 10 to x 90 (stops at 10, 50, 90). Pixel centres:
    // x 4.5 lies before the line (red), 30.5 is 0.4875 of the way from red to green
    // (t = 20.5 / 80 = 0.25625, half-segment 0.5125), 50.5 just past green, 95.5 past the end (blue).
    ImageCanvas canvas({100, 1}, 1, true);
    canvas.drawLinearGradient({Color::rgba(1, 0, 0), Color::rgba(0, 1, 0), Color::rgba(0, 0, 1)}, {},
                              {10, 0}, {90, 0});
    auto image = canvas.makeImage();
    ASSERT_TRUE(image);
    expectNear(pixelAt(*image, 4, 0), {255, 0, 0, 255}, 0, "before the start");
    expectNear(pixelAt(*image, 30, 0), {124, 131, 0, 255}, 1, "between red and green");
    expectNear(pixelAt(*image, 50, 0), {0, 252, 3, 255}, 1, "at green");
    expectNear(pixelAt(*image, 95, 0), {0, 0, 255, 255}, 0, "past the end");
}

TEST(ImageCanvas, RoundedClipLeavesTheCornersClear) {
    // 20 x 10 points at scale 2 (40 x 20 pixels), a pill of radius 5: the corner pixel lies
    // outside the arc, the middle and the middle of the left edge inside.
    ImageCanvas canvas({20, 10}, 2);
    canvas.clipToRoundedRect({0, 0, 20, 10}, 5);
    canvas.fill(Color::rgb255(116, 185, 255));
    auto image = canvas.makeImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{20, 10}));
    EXPECT_EQ(image->pixelWidth(), 40);
    expectNear(pixelAt(*image, 0, 0), {0, 0, 0, 0}, 0, "corner");
    expectNear(pixelAt(*image, 20, 10), {116, 185, 255, 255}, 0, "middle");
    expectNear(pixelAt(*image, 0, 10), {116, 185, 255, 255}, 0, "left edge");
    // An edge pixel the arc cuts is partly covered, keeping its colour.
    Rgba edge = pixelAt(*image, 2, 3);
    EXPECT_GT(edge[3], 0);
    EXPECT_LT(edge[3], 255);
    EXPECT_EQ(edge[0], 116);
}

TEST(ImageCanvas, DrawsImagesScaledIntoARect) {
    // A 2 x 1 image (red, blue) drawn into 4 x 2 with nearest scaling covers two columns each;
    // with bilinear scaling the inner columns mix the two.
    auto source = Image::fromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    ImageCanvas nearest({4, 2});
    nearest.drawImage(*source, {0, 0, 4, 2}, ImageInterpolation::Nearest);
    auto n = nearest.makeImage();
    expectNear(pixelAt(*n, 1, 1), {255, 0, 0, 255}, 0, "nearest left");
    expectNear(pixelAt(*n, 2, 0), {0, 0, 255, 255}, 0, "nearest right");

    ImageCanvas bilinear({4, 2});
    bilinear.drawImage(*source, {0, 0, 4, 2});
    auto b = bilinear.makeImage();
    expectNear(pixelAt(*b, 0, 0), {255, 0, 0, 255}, 0, "bilinear edge");
    // Column 1's centre (1.5) maps to 0.75 in the image, 0.25 past the red texel's centre.
    expectNear(pixelAt(*b, 1, 0), {191, 0, 64, 255}, 1, "bilinear inner");
}

TEST(ImageCanvas, TranslucentPaintBlendsOverWhatIsThere) {
    ImageCanvas canvas({2, 1});
    canvas.fill(Color::whiteColor());
    canvas.fillRect({1, 0, 1, 1}, Color::black().withAlpha(0.5));
    auto image = canvas.makeImage();
    expectNear(pixelAt(*image, 0, 0), {255, 255, 255, 255}, 0, "untouched");
    expectNear(pixelAt(*image, 1, 0), {128, 128, 128, 255}, 1, "half black over white");
}

}  // namespace vyx::ui::image_canvas_test_cpp
