/*
 * Checks that attributed text counts in UTF-16 units, clamps ranges, and keeps its list of runs as
 * short as possible while attributes are added, replaced and appended. Runs are compared as whole
 * lists, so a missed merge fails as surely as a wrong attribute.
 */
#include "platform/ui/AttributedString.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vyx::ui::attributed_string_test_cpp {

TextAttributes withFont(double size) {
    TextAttributes a;
    a.font = Font::systemFont(size);
    return a;
}

TextAttributes withColor(const Color& color) {
    TextAttributes a;
    a.color = color;
    return a;
}

TEST(AttributedString, CountsInUtf16Units) {
    AttributedString text("Hi👋你");
    EXPECT_EQ(text.length(), 5u);  // the emoji is a surrogate pair
    EXPECT_EQ(text.string(), "Hi👋你");
    EXPECT_EQ(text.substring({2, 2}).string(), "👋");
    // The range is cut to the one unit left after index 4.
    EXPECT_EQ(text.substring({4, 99}).string(), "你");
    EXPECT_TRUE(text.substring({9, 1}).empty());
}

TEST(AttributedString, AddingAttributesSplitsAndMergesRuns) {
    AttributedString text("abcdef", withFont(14));
    const Color red = Color::rgba(1, 0, 0);
    // Covers "bc", so the single run splits into "a", "bc" and "def", and the middle one keeps its
    // font beside the new colour.
    text.addAttributes(withColor(red), {1, 2});
    TextAttributes fontAndRed = withFont(14);
    fontAndRed.color = red;
    std::vector<AttributedString::Run> expected = {
        {{0, 1}, withFont(14)}, {{1, 2}, fontAndRed}, {{3, 3}, withFont(14)}};
    EXPECT_EQ(text.runs(), expected);

    // Painting the rest red as well leaves one run; setAttributes replaces instead of merging.
    text.addAttributes(withColor(red), {0, 1});
    // Clamped to {3, 3}. With "a" already red, all three runs are now equal and join into one.
    text.addAttributes(withColor(red), {3, 100});
    EXPECT_EQ(text.runs(), (std::vector<AttributedString::Run>{{{0, 6}, fontAndRed}}));
    text.setAttributes(withColor(red), {0, 2});
    TextRange effective;
    // The font is gone from the first two units, since the attributes were replaced and not
    // merged.
    EXPECT_EQ(text.attributesAt(1, &effective), withColor(red));
    EXPECT_EQ(effective, (TextRange{0, 2}));
    // Index 6 equals the length, so it lies past the last character and yields an empty range
    // there.
    EXPECT_EQ(text.attributesAt(6, &effective), TextAttributes{});
    EXPECT_EQ(effective, (TextRange{6, 0}));
}

TEST(AttributedString, AppendingKeepsEachPartsAttributes) {
    auto badge = std::make_shared<TextAttachment>();
    badge->width = 14;
    AttributedString line = AttributedString::attachment(badge);
    // The space has no attributes, so it joins neither the badge before it nor the text after it.
    line.append(" ");
    line.append("hi", withFont(12));
    line.append("!", withFont(12));
    EXPECT_EQ(line.string(), "\uFFFC hi!");
    ASSERT_EQ(line.runs().size(), 3u);
    EXPECT_EQ(line.runs()[0].attributes.attachment, badge);
    EXPECT_EQ(line.runs()[1].range, (TextRange{1, 1}));
    EXPECT_EQ(line.runs()[2].range, (TextRange{2, 3}));  // "hi" and "!" share their attributes
    // Units 3 and 4 are "i!", and the run's location restarts at 0 in the substring.
    EXPECT_EQ(line.substring({3, 2}).runs(), (std::vector<AttributedString::Run>{{{0, 2}, withFont(12)}}));
}

}  // namespace vyx::ui::attributed_string_test_cpp
