/*
 * Renders badges and inspects their pixels. One test checks size, scale, the centre colour and a
 * transparent corner for a table of inputs; the other counts near-white pixels inside and outside
 * the age box. Positions are converted between points and pixels, so the checks follow the
 * screen's scale.
 */
#include "foundation/helpers/SexAgeBadge.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/Screen.h"
#include "testing/TestEnvironment.h"

namespace vyx::sex_age_badge_test {

using Rgba = std::array<std::uint8_t, 4>;

// Pixels are stored row by row, four bytes each: in an image 35 pixels wide, (2, 1) starts at byte
// (35 + 2) * 4 = 148. Nothing is range-checked, so x and y must lie inside the image.
Rgba pixelAt(const ui::Image& image, int x, int y) {
    const auto* p = &image.pixels()[(std::size_t(y) * std::size_t(image.pixelWidth()) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class SexAgeBadgeTest : public vyx::testing::AppTest {};

TEST_F(SexAgeBadgeTest, TheAgeWidensTheBadgeAndTheSexPicksItsColour) {
    const Rgba blue{0x74, 0xB9, 0xFF, 255};
    const Rgba pink{0xFD, 0x79, 0xA8, 255};
    struct Case {
        core::Json sex;
        core::Json age;
        double width;
        Rgba colour;
    };
    // Text and numbers must give the same badge, and a sex of "0" or null is pink like "2".
    const std::vector<Case> cases = {
        {"1", "23", 35, blue},
        {1, 23, 35, blue},
        {"2", "0", 18, pink},
        {"2", 0, 18, pink},
        {"1", "", 18, blue},
        {"1", nullptr, 18, blue},
        {"0", "18", 35, pink},
        {nullptr, "18", 35, pink},
        {" 1", "18", 35, blue},  // read as an integer, like the server's text
    };
    const double scale = ui::Screen::mainScreen().scale();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sex.dump() + " " + c.age.dump());
        auto badge = SexAgeBadge::getAddImageUserSex(c.sex, c.age);
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->size(), (ui::Size{c.width, 18}));
        EXPECT_EQ(badge->scale(), scale);
        // With an age the centre falls near x 17.5, in the gap between the icon's edge at 15 and
        // the age box at 18. Without one it lies under the icon, so the check needs an icon that
        // leaves the fill visible.
        EXPECT_EQ(pixelAt(*badge, badge->pixelWidth() / 2, badge->pixelHeight() / 2), c.colour);
        // Outside the radius-9 rounding the canvas stays transparent.
        EXPECT_EQ(pixelAt(*badge, 0, 0)[3], 0);
    }
}

// White pixels of the badge inside and outside a rectangle in points.
std::pair<int, int> whitePixels(const ui::Image& badge, const ui::Rect& rect) {
    int inside = 0, outside = 0;
    for (int y = 0; y < badge.pixelHeight(); ++y) {
        for (int x = 0; x < badge.pixelWidth(); ++x) {
            Rgba p = pixelAt(badge, x, y);
            // All three colour channels must be near full, which rules out the fills: the blue one
            // has 0xFF in blue but only 0x74 in red. Edge pixels of the digits that blend into the
            // fill can drop out as well.
            if (p[0] < 0xF0 || p[1] < 0xF0 || p[2] < 0xF0 || p[3] == 0) continue;
            // The half moves to the pixel's centre before scaling: at scale 2, pixel 36 becomes
            // 18.25 points, inside a box that starts at 18.
            ui::Point point{(x + 0.5) / badge.scale(), (y + 0.5) / badge.scale()};
            (rect.contains(point) ? inside : outside) += 1;
        }
    }
    return {inside, outside};
}

TEST_F(SexAgeBadgeTest, TheAgeIsWrittenInWhiteInsideItsBoxOnly) {
    const ui::Rect ageBox{18, 3, 14, 12};
    auto withAge = SexAgeBadge::getAddImageUserSex("1", "23");
    auto [inside, outside] = whitePixels(*withAge, ageBox);
    // A lower bound instead of an exact count, as the number of white pixels depends on the font
    // and the scale.
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
    // Without an age both counts are zero, which also shows that the fill and the icon add no
    // white of their own.
    EXPECT_EQ(whitePixels(*SexAgeBadge::getAddImageUserSex("2", "0"), ageBox), (std::pair{0, 0}));
}

}  // namespace vyx::sex_age_badge_test
