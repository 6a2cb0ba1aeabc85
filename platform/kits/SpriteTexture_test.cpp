/*
 * Checks how textures are cut from one another, which rectangles are refused, and how a view
 * places a scene's points. The expected values are worked out by hand from small sheets and one
 * view and scene size.
 */
#include "platform/kits/SpriteTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/kits/SpriteView.h"

namespace vyx::kits::sprite_texture_test {

// Four bytes per pixel; the cast makes the product a size_t from the first factor on.
std::shared_ptr<SpriteTexture> sheet(int width, int height) {
    return SpriteTexture::textureWithImage(
        ui::Image::fromPixels(width, height, std::vector<uint8_t>(size_t(width) * height * 4, 60)));
}

TEST(SpriteTextureTest, PartsAreCutOverAUnitRectangleOfTheirTextureAndShareItsPixels) {
    const auto whole = sheet(256, 128);
    const auto quarter = SpriteTexture::textureWithRect({0, 0.5, 0.25, 0.5}, whole);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->image(), whole->image());
    // A quarter of 256 and half of 128 both give 64.
    EXPECT_EQ(quarter->size(), (ui::Size{64, 64}));
    const auto inner = SpriteTexture::textureWithRect({0.5, 0.5, 0.5, 0.5}, quarter);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->image(), whole->image());
    // The second cut is relative to the quarter: x is 0.5 × 0.25 and y is 0.5 + 0.5 × 0.5.
    EXPECT_EQ(inner->textureRect(), (ui::Rect{0.125, 0.75, 0.125, 0.25}));
}

TEST(SpriteTextureTest, ARectangleThatIsEmptyOrLeavesTheTextureCutsNothing) {
    const auto whole = sheet(8, 8);
    // The third entry ends at 1.1, past the right edge; the others have an empty, negative or
    // non-finite side or start below 0.
    const std::vector<ui::Rect> refused = {
        {0, 0, 0, 1},          {0, 0, 1, 0},           {0.5, 0, 0.6, 1}, {0, -0.1, 1, 0.5},
        {0, 0, NAN, 1},        {0, 0, INFINITY, 1},    {0, 0, -1, 1},
    };
    for (const auto& rect : refused) {
        SCOPED_TRACE(::testing::Message() << rect.origin.x << "," << rect.origin.y << "," << rect.size.width << ","
                                          << rect.size.height);
        EXPECT_FALSE(SpriteTexture::textureWithRect(rect, whole));
    }
    EXPECT_TRUE(SpriteTexture::textureWithRect({0.5, 0.5, 0.5, 0.5}, whole));
    EXPECT_FALSE(SpriteTexture::textureWithImage(nullptr));
}

TEST(SpriteViewTest, AnAspectFilledSceneCoversTheViewCentred) {
    auto view = SpriteView::create({0, 0, 375, 667});
    auto scene = SpriteScene::create({360, 640});
    scene->setScaleMode(SpriteScene::ScaleMode::AspectFill);
    view->presentScene(scene);
    // The height needs the larger scale, about 1.0422 against 1.0417 for the width, so the scene
    // becomes 375.1875 wide and its left edge lies at -0.09375.
    const double scale = 667.0 / 640.0;
    const ui::Point centre = view->convertPointFromScene({180, 320});
    EXPECT_NEAR(centre.x, 187.5, 1e-9);
    EXPECT_NEAR(centre.y, 333.5, 1e-9);
    const ui::Point topLeft = view->convertPointFromScene({0, 640});
    EXPECT_NEAR(topLeft.x, (375 - 360 * scale) / 2, 1e-9);
    EXPECT_NEAR(topLeft.y, 0, 1e-9);
}

}  // namespace vyx::kits::sprite_texture_test
