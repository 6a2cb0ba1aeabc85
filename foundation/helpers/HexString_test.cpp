/*
 * Compares parsed texts with colours built from plain numbers, then samples the random colour for
 * its range and steps. The expected colours go through the same single-precision division as the
 * parser, which lets them be compared exactly.
 */
#include "foundation/helpers/HexString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vyx::hex_string_test {

// Components are divided by 255 in single precision.
double channel(unsigned value) { return static_cast<double>(static_cast<float>(value) / 255.0f); }

// Takes channels as 0 to 255 but alpha as 0 to 1, unscaled.
ui::Color rgb(unsigned r, unsigned g, unsigned b, double alpha = 1) {
    return ui::Color::rgba(channel(r), channel(g), channel(b), alpha);
}

TEST(HexStringTest, ReadsSixDigitsWithOptionalPrefixesAndElseGivesClear) {
    struct Case {
        const char* text;
        ui::Color color;
    };
    // Both length checks are covered: "zz" is too short from the start, while "#12345" passes with
    // 6 characters and fails once the "#" is gone and 5 remain.
    const std::vector<Case> cases = {
        {"#2F3542", rgb(47, 53, 66)},
        {"#F5F5F5", rgb(245, 245, 245)},
        {"f5f5f5", rgb(245, 245, 245)},
        {"0XF5F5F5", rgb(245, 245, 245)},
        {"0xf5f5f5", rgb(245, 245, 245)},
        {" \n#F5F5F5\t ", rgb(245, 245, 245)},
        {"0XFF0000", rgb(255, 0, 0)},
        {"0X#00FF00", rgb(0, 255, 0)},  // "0X" then "#" both come off
        {"1Z00ZZ", rgb(1, 0, 0)},        // each pair as far as it is hexadecimal
        {"#FFF", ui::Color::clear()},
        {"#12345", ui::Color::clear()},
        {"#FF000000", ui::Color::clear()},
        {"zz", ui::Color::clear()},
        {"", ui::Color::clear()},
        {"中中", ui::Color::clear()},  // six bytes, but two characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexString::colorWithHexString(c.text), c.color);
    }
    EXPECT_EQ(HexString::colorWithHexString("#2F3542", 0.6), rgb(47, 53, 66, 0.6));
}

TEST(HexStringTest, RandomColoursAreOpaqueWholeStepsOf255) {
    for (int i = 0; i < 50; ++i) {
        const ui::Color color = HexString::randomColor();
        EXPECT_EQ(color.alpha, 1);
        for (double component : {color.red, color.green, color.blue}) {
            const double steps = component * 255;
            // Multiplying back by 255 may leave a tiny rounding error, hence the tolerance; a
            // channel between two whole steps would miss it by far.
            EXPECT_NEAR(steps, std::round(steps), 1e-9);
            EXPECT_TRUE(steps >= 0 && steps <= 255);
        }
    }
}

}  // namespace vyx::hex_string_test
