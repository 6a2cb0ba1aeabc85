/*
 * Builds small view trees, draws them with drawScreen() and checks single pixels and whole areas
 * of the result. The fixture sets up a 200 x 200 point screen at scale 2 with a white window; a
 * test adds its views to that window, calls draw(), which stores the picture, and then reads it
 * through at() and pixelsOtherThan(). Both take points, so draw() has to come before them. The
 * tree stays as it is between draws, so a test can change one setting and draw again. The last
 * tests measure the height of drawn letters and check how named images show.
 */
#include "platform/ui/ScreenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::screen_picture_test_cpp {

using Rgb = std::array<int, 3>;

// Channel values run from 0 to 255; alpha is left out, since at() drops it.
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

// A 200 x 200 point screen at scale 2, with a white main window.
class ScreenPictureTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        useScreen(200, 200, 2);
        window = Window::create();
        window->setBackgroundColor(Color::whiteColor());
        window->makeKeyAndVisible();
    }

    std::shared_ptr<View> addView(const Rect& frame, const Color& color) {
        auto view = View::create(frame);
        view->setBackgroundColor(color);
        window->addSubview(view);
        return view;
    }

    // The size is checked here because at() has the row length of 400 pixels written into it; with
    // another size it would read the wrong pixels.
    void draw() {
        picture = drawScreen();
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->pixelWidth(), 400);
        ASSERT_EQ(picture->pixelHeight(), 400);
    }

    // The pixel whose top left corner is at the point.
    Rgb at(double x, double y) const {
        // Two pixels per point and four bytes per pixel: at(19.5, 40) is column 39 of row 80, so
        // byte (80 * 400 + 39) * 4 = 128156. Coordinates must lie from 0 up to, but not including,
        // 200.
        const auto* p = &picture->pixels()[(std::size_t(y * 2) * 400 + std::size_t(x * 2)) * 4];
        return {p[0], p[1], p[2]};
    }

    // Pixels in the rectangle (points) that are not `color`.
    int pixelsOtherThan(const Rgb& color, const Rect& rect) const {
        int count = 0;
        // Half a point is one pixel at scale 2, and the far edges are left out: a 50 x 50
        // rectangle is read as 100 x 100 pixels.
        for (double y = rect.minY(); y < rect.maxY(); y += 0.5)
            for (double x = rect.minX(); x < rect.maxX(); x += 0.5) count += at(x, y) != color;
        return count;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Image> picture;
};

TEST_F(ScreenPictureTest, AButtonShowsItsBackgroundInsideItsFrameWithRoundedCorners) {
    auto button = Button::create(ButtonType::Custom, {20, 20, 100, 40});
    button->setBackgroundColor(Color::rgba(1, 0, 0));
    button->layer()->setCornerRadius(10);
    window->addSubview(button);
    draw();
    // The button covers x 20 to 120 and y 20 to 60. This point is near the left edge but halfway
    // down, clear of the rounded corners.
    EXPECT_EQ(at(25, 40), kRed);
    EXPECT_EQ(at(115, 50), kRed);
    // The corner's circle has its centre at (30, 30) and radius 10; (20, 20) is about 14 away from
    // it, so the window shows through.
    EXPECT_EQ(at(20, 20), kWhite) << "the rounded corner";
    // The last pixel column left of the frame; x 120 below is the first one right of it.
    EXPECT_EQ(at(19.5, 40), kWhite);
    EXPECT_EQ(at(120, 40), kWhite);
}

TEST_F(ScreenPictureTest, ALabelsTextStaysInsideItsFrame) {
    auto label = Label::create({20, 80, 120, 24});
    label->setText("登录 VyxLive");
    label->setFont(Font::systemFont(17));
    window->addSubview(label);
    draw();
    const Rect frame = label->frame();
    // The frame holds 240 x 48 pixels. The bound is low on purpose of being font independent: it
    // asks for some ink, not for an exact shape.
    EXPECT_GT(pixelsOtherThan(kWhite, frame), 100) << "the glyphs";
    EXPECT_EQ(pixelsOtherThan(kWhite, {0, 0, 200, frame.minY()}), 0);
    EXPECT_EQ(pixelsOtherThan(kWhite, {0, frame.maxY(), 200, 200 - frame.maxY()}), 0);
    EXPECT_EQ(pixelsOtherThan(kWhite, {frame.maxX(), frame.minY(), 200 - frame.maxX(), frame.height()}), 0);
}

TEST_F(ScreenPictureTest, HiddenAndTransparentViewsAreNotDrawnButTheirAlphaBlends) {
    addView({0, 0, 50, 50}, Color::rgba(1, 0, 0))->setHidden(true);
    auto clear = addView({50, 0, 50, 50}, Color::rgba(1, 0, 0));
    clear->setAlpha(0);
    addView({100, 0, 50, 50}, Color::rgba(0, 0, 1, 0.5));
    auto faded = addView({150, 0, 50, 50}, Color::rgba(0, 0, 1));
    faded->setAlpha(0.5);
    draw();
    EXPECT_EQ(at(25, 25), kWhite);
    EXPECT_EQ(at(75, 25), kWhite);
    // Half-transparent blue over white: red and green become 255 * 0.5 = 127.5, rounded to 128,
    // while blue stays 255. The colour's own alpha and the view's alpha must give the same result.
    EXPECT_EQ(at(125, 25), (Rgb{128, 128, 255}));
    EXPECT_EQ(at(175, 25), (Rgb{128, 128, 255}));
}

TEST_F(ScreenPictureTest, AWindowAboveCoversTheOneBelow) {
    addView({0, 100, 200, 100}, Color::rgba(1, 0, 0));
    auto above = Window::create({0, 150, 200, 50});
    above->setWindowLevel(kWindowLevelStatusBar);
    above->setBackgroundColor(Color::rgba(0, 0, 1));
    // Showing the window is enough for it to be drawn; it does not have to become the key window.
    above->setHidden(false);
    draw();
    EXPECT_EQ(at(100, 120), kRed);
    EXPECT_EQ(at(100, 160), kBlue);
}

TEST_F(ScreenPictureTest, SubviewsAreClippedOnlyWhenTheViewClipsAndTheBorderIsOnTop) {
    auto box = addView({20, 20, 60, 60}, Color::rgba(0, 1, 0));
    box->layer()->setBorderWidth(2);
    box->layer()->setBorderColor(Color::rgba(0, 0, 1));
    // The frame is in the box's coordinates, so on the screen the view covers x 60 to 120 and y 40
    // to 60, while the box ends at x 80.
    auto spill = View::create({40, 20, 60, 20});
    spill->setBackgroundColor(Color::rgba(1, 0, 0));
    box->addSubview(spill);
    draw();
    EXPECT_EQ(at(90, 50), kRed) << "spills out";
    // The border lies inside the frame: with width 2 it covers x 78 to 80 on this side, where the
    // subview is too.
    EXPECT_EQ(at(78.5, 50), kBlue) << "border over the subview";
    box->setClipsToBounds(true);
    draw();
    EXPECT_EQ(at(90, 50), kWhite) << "clipped";
}

TEST_F(ScreenPictureTest, ImagesArePlacedByContentMode) {
    // Two pixels, red then blue, fitted into a 100 x 100 box: 100 x 50 in the middle.
    auto image = Image::fromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    auto view = ImageView::create({0, 0, 100, 100});
    view->setImage(image);
    view->setContentMode(ContentMode::ScaleAspectFit);
    window->addSubview(view);
    draw();
    // The fitted image covers y 25 to 75, so y 10 and y 90 fall in the empty bands. The colours
    // are read at x 10 and 90, far from the join at x 50.
    EXPECT_EQ(at(50, 10), kWhite);
    EXPECT_EQ(at(10, 50), kRed);
    EXPECT_EQ(at(90, 50), kBlue);
    EXPECT_EQ(at(50, 90), kWhite);
}

TEST_F(ScreenPictureTest, APatternBackgroundRepeatsItsImageFromTheViewsCorner) {
    // A 2 x 1 point tile, red then blue, across a view starting at x 10.
    auto tile = Image::fromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    addView({10, 10, 40, 10}, Color::pattern(tile));
    draw();
    EXPECT_EQ(at(10, 15), kRed);
    EXPECT_EQ(at(11, 15), kBlue);
    // 38 points into the view is an even offset, so a tile's red half; 49.5 is 39.5 points in,
    // which is 1.5 points into a tile and so blue. The view ends at x 50.
    EXPECT_EQ(at(48, 15), kRed);
    EXPECT_EQ(at(49.5, 15), kBlue);
    EXPECT_EQ(at(50, 15), kWhite);
}

TEST_F(ScreenPictureTest, TheSameTreeGivesTheSameBytes) {
    auto label = Label::create({10, 10, 180, 30});
    label->setText("欢迎来到VyxLive");
    window->addSubview(label);
    addView({10, 60, 80, 80}, Color::rgba(0.2, 0.4, 0.6, 0.7))->layer()->setCornerRadius(12);
    // Two separate drawings are compared as encoded files, with text, transparency and rounded
    // corners in the tree, so a difference in any of these steps would show.
    std::string first = drawScreen()->pngData();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, drawScreen()->pngData());
}

TEST_F(ScreenPictureTest, StandaloneSublayersShowTheirContentsAndMaskedColourWhereTheyLieUnlessHidden) {
    // The host view is clear, so what differs from white comes from its sublayers.
    auto view = addView({0, 0, 200, 200}, Color::clear());
    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 100; ++i) rgba.insert(rgba.end(), {r, g, b, a});
        return Image::fromPixels(10, 10, std::move(rgba));
    };
    auto image = Layer::create();
    image->setContents(solid(255, 0, 0, 255));
    image->setBounds({0, 0, 20, 20});
    // The position is the box's centre: without the transform it would cover 40 to 60 both ways,
    // and the check at (45, 45) would find red.
    image->setPosition({50, 50});
    auto moved = Transform3D::identity();
    moved.m41 = 10;  // the translation moves the box to 50..70 x 40..60
    image->setTransform(moved);
    view->layer()->addSublayer(image);

    auto tint = Layer::create();
    tint->setBackgroundColor(Color::rgba(0, 0, 1));
    tint->setFrame({100, 100, 20, 20});
    auto mask = Layer::create();
    // Opaque black, to show that the mask works by its alpha and not by its colour: the tint must
    // still come out blue.
    mask->setContents(solid(0, 0, 0, 255));
    tint->setMaskLayer(mask);
    view->layer()->addSublayer(tint);

    auto cleared = Layer::create();
    cleared->setBackgroundColor(Color::rgba(0, 0, 1));
    cleared->setFrame({150, 150, 20, 20});
    auto clearMask = Layer::create();
    clearMask->setContents(solid(0, 0, 0, 0));
    cleared->setMaskLayer(clearMask);
    view->layer()->addSublayer(cleared);

    auto hidden = Layer::create();
    hidden->setBackgroundColor(Color::rgba(0, 0, 1));
    hidden->setFrame({10, 150, 20, 20});
    hidden->setHidden(true);
    view->layer()->addSublayer(hidden);

    draw();
    // One point is left out on each side, so the check does not depend on how the edges are
    // blended.
    EXPECT_EQ(pixelsOtherThan(kRed, {51, 41, 18, 18}), 0);
    EXPECT_EQ(at(45, 45), kWhite) << "left of the moved box";
    EXPECT_EQ(pixelsOtherThan(kBlue, {101, 101, 18, 18}), 0);
    EXPECT_EQ(pixelsOtherThan(kWhite, {150, 150, 20, 20}), 0) << "a transparent mask shows no colour";
    EXPECT_EQ(pixelsOtherThan(kWhite, {10, 150, 20, 20}), 0) << "hidden";
}

}  // namespace vyx::ui::screen_picture_test_cpp

namespace vyx::ui::screen_picture_test_cpp {

// How tall the ink is in the middle of each character's box, in pixels.
std::vector<int> inkedHeights(const Image& picture, const Label& label) {
    // Lays the text out again in the label's own size to learn where the characters stand; only
    // the first line is used, and there has to be one.
    auto layout = TextLayout::layout(label.attributedText(), label.bounds().size, 1);
    std::vector<int> heights;
    const Rect frame = label.frame();
    for (const auto& glyph : layout->lines().front().glyphs) {
        int top = INT_MAX, bottom = -1;
        // The middle two fifths of the advance, in pixels of a picture at scale 2: with the frame
        // at x 10, glyph x 0 and advance 20, columns 32 to 48. Keeping off the sides avoids ink
        // from the neighbours.
        const int from = int((frame.minX() + glyph.x + glyph.advance * 0.3) * 2);
        const int to = int((frame.minX() + glyph.x + glyph.advance * 0.7) * 2);
        for (int y = int(frame.minY() * 2); y < int(frame.maxY() * 2); ++y) {
            for (int x = from; x <= to; ++x) {
                // Reads the red channel alone, which is enough for dark text on a white
                // background.
                if (picture.pixels()[(std::size_t(y) * std::size_t(picture.pixelWidth()) + std::size_t(x)) * 4] < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // Both rows count, so ink from row 110 to row 149 is 40 high; a character without ink
        // gives 0.
        heights.push_back(bottom < 0 ? 0 : bottom - top + 1);
    }
    return heights;
}

TEST_F(ScreenPictureTest, LatinLettersKeepTheirShape) {
    auto label = Label::create({10, 50, 180, 60});
    label->setText("xm@");
    label->setFont(Font::systemFont(40));
    window->addSubview(label);
    draw();
    auto heights = inkedHeights(*picture, *label);
    ASSERT_EQ(heights.size(), 3u);
    const int x = heights[0], m = heights[1], at = heights[2];
    EXPECT_GT(x, 20);
    // In whole numbers, m must be at least nine tenths as high as x: for an x of 40 pixels, 36 or
    // more.
    EXPECT_GE(m * 10, x * 9) << "x " << x << ", m " << m;
    EXPECT_GT(at, x);
    EXPECT_GT(at, m);
}

TEST_F(ScreenPictureTest, ANamedAssetShowsAsAnOutlinedStandInOfItsSize) {
    Image::registerNamed("homePage_icon_rank", {20, 20});
    auto icon = ImageView::createWithImage(Image::named("homePage_icon_rank"));
    icon->setFrame({50, 50, 20, 20});
    window->addSubview(icon);
    auto unknown = ImageView::createWithImage(Image::named("not_an_asset"));
    unknown->setFrame({100, 50, 20, 20});
    window->addSubview(unknown);
    draw();
    EXPECT_NE(at(50, 60), kWhite) << "the outline";
    // The last pixel column inside the frame, which ends at x 70, so the outline is checked on
    // both sides.
    EXPECT_NE(at(69.5, 60), kWhite);
    EXPECT_EQ(pixelsOtherThan(kWhite, {100, 50, 20, 20}), 0) << "a name without a size draws nothing";
}

}  // namespace vyx::ui::screen_picture_test_cpp
