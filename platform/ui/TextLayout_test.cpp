#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vyx::ui::text_layout_test_cpp {

constexpr double kUnlimited = 0;

TextAttributes fontAttributes(const Font& font, LineBreakMode mode = LineBreakMode::WordWrapping,
                              double lineSpacing = 0, TextAlignment alignment = TextAlignment::Natural) {
    TextAttributes attributes;
    attributes.font = font;
    attributes.paragraphStyle = ParagraphStyle{alignment, lineSpacing, mode};
    return attributes;
}

// The badge box the chat line uses: centred on the font, (a + d) / 2 + H / 2 above the baseline.
std::shared_ptr<TextAttachment> badge(double width, double height, const Font& font) {
    auto attachment = std::make_shared<TextAttachment>();
    attachment->width = width;
    attachment->ascent = (font.ascender() + font.descender()) / 2 + height / 2;
    attachment->descent = height - attachment->ascent;
    return attachment;
}

TEST(TextLayout, SingleLinesMeasureByTheMetricTable) {
    struct Case {
        std::string text;
        Font font;
        Size expected;
    };
    const std::vector<Case> cases = {
        // Four CJK characters, 1 em each: 4 x 14 = 56; one line is 1.2 x 14 = 16.8 -> 17.
        {"你好世界", Font::systemFont(14), {56, 17}},
        // H .65 + e .5 + l .25 + l .25 + o .5 = 2.15 em = 21.5 -> 22; 1.2 x 10 = 12.
        {"Hello", Font::systemFont(10), {22, 12}},
        // Bold is 5% wider: 21.5 x 1.05 = 22.575 -> 23.
        {"Hello", Font::systemFont(10, FontWeight::Bold), {23, 12}},
        // A named font ends in its weight: "DIN-Bold" is bold; 3 digits x .55 x 9 x 1.05 = 15.5925 -> 16;
        // 1.2 x 9 = 10.8 -> 11.
        {"123", Font::named("DIN-Bold", 9), {16, 11}},
        // A family emoji joined by ZWJs is one 1 em glyph.
        {"👨‍👩‍👧", Font::systemFont(10), {10, 12}},
        // A combining accent adds nothing: e .5 x 10 = 5.
        {"e\u0301", Font::systemFont(10), {5, 12}},
        // Spaces at the end of the line hang: "a  " is as wide as "a".
        {"a  ", Font::systemFont(10), {5, 12}},
        // Ten digits at 14: 10 x .55 x 14 = 77, which the running sum makes 77.00000000000001:
        // float noise must not add a point.
        {"0123456789", Font::systemFont(14), {77, 17}},
        {"", Font::systemFont(10), {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextLayout::boundingSize(c.text, c.font, {kUnlimited, kUnlimited}), c.expected) << c.text;
    }
}

TEST(TextLayout, WrapsLatinByWordAndCjkByCharacter) {
    struct Case {
        std::string name;
        std::string text;
        double width;
        LineBreakMode mode;
        std::vector<TextRange> lines;
        Size expected;
    };
    const std::vector<Case> cases = {
        // Font 10. "Hello" 21.5, space 2.5, "world" (.5 .5 .5 .25 .5) 22.5, "again" (.5 .5 .5 .25 .5) 22.5.
        // Line 1: 21.5 + 2.5 + 22.5 = 46.5 <= 50; adding " again" gives 71.5 > 50, so the line breaks
        // after the space, which hangs. Used width: the widest line, 46.5; two lines 2 x 12 = 24.
        {"latin paragraph", "Hello world again", 50, LineBreakMode::WordWrapping, {{0, 12}, {12, 5}}, {46.5, 24}},
        // Six CJK characters of 10: three fit in 35 (30), a fourth would make 40.
        {"cjk by character", "你好世界你好", 35, LineBreakMode::WordWrapping, {{0, 3}, {3, 3}}, {30, 24}},
        // "ab" 10 then CJK: the line may break right before a CJK character: "ab你" = 20, "好" would make 30.
        {"latin then cjk", "ab你好", 25, LineBreakMode::WordWrapping, {{0, 3}, {3, 1}}, {20, 24}},
        // A word longer than the line breaks between characters: 4 x 5 = 20 <= 22, 25 > 22.
        {"long word", "abcdef", 22, LineBreakMode::WordWrapping, {{0, 4}, {4, 2}}, {20, 24}},
        // Char wrapping fills "ab cd" character by character: "ab c" = 5 + 5 + 2.5 + 5 = 17.5 <= 20.
        {"char wrapping", "ab cdef", 20, LineBreakMode::CharWrapping, {{0, 4}, {4, 3}}, {17.5, 24}},
        // Paragraphs end at line breaks; the final "\n" adds no line. "ab" 10, "c" 5.
        {"paragraphs", "ab\r\nc\n", kUnlimited, LineBreakMode::WordWrapping, {{0, 2}, {4, 1}}, {10, 24}},
        // An empty paragraph still takes a line of its font: 3 x 12 = 36.
        {"empty paragraph", "a\n\nb", kUnlimited, LineBreakMode::WordWrapping, {{0, 1}, {2, 0}, {3, 1}}, {5, 36}},
    };
    for (const auto& c : cases) {
        AttributedString text(c.text, fontAttributes(Font::systemFont(10), c.mode));
        auto layout = TextLayout::layout(text, {c.width, kUnlimited});
        std::vector<TextRange> ranges;
        for (const auto& line : layout->lines()) ranges.push_back(line.range);
        EXPECT_EQ(ranges, c.lines) << c.name;
        EXPECT_EQ(layout->usedSize().width, c.expected.width) << c.name;
        EXPECT_EQ(layout->boundingSize().height, c.expected.height) << c.name;
        EXPECT_FALSE(layout->isTruncated()) << c.name;
    }
}

TEST(TextLayout, AttachmentsTakeTheirBoxInTheLine) {
    const Font font14 = Font::systemFont(14);
    const Font font10 = Font::systemFont(10);
    auto tall = std::make_shared<TextAttachment>();
    tall->width = 20;
    tall->ascent = 18;
    tall->descent = 2;

    struct Case {
        std::string name;
        AttributedString text;
        Size expected;
        Rect attachment;
        double baseline;
    };
    AttributedString chatLine = AttributedString::attachment(badge(26, 11, font14));
    chatLine.append(" 你好", fontAttributes(font14));
    AttributedString tallLine("ab", fontAttributes(font10));
    tallLine.append(AttributedString::attachment(tall));
    tallLine.append("cd", fontAttributes(font10));
    const std::vector<Case> cases = {
        // Font 14: ascender 13.3, descender -3.5. The 26 x 11 badge: ascent (13.3 - 3.5) / 2 + 5.5 = 10.4,
        // descent 0.6. Width 26 + space 3.5 + 2 x 14 = 57.5 -> 58. Line: ascent max(13.3, 10.4) = 13.3,
        // descent max(3.5, 0.6) = 3.5, height 16.8 -> 17. Badge top = baseline 13.3 - 10.4 = 2.9.
        {"badge before text", chatLine, {58, 17}, Rect(0, 2.9, 26, 11), 13.3},
        // Font 10 (ascender 9.5, descender -2.5) around a box 18 up and 2 down: the line's ascent is
        // 18 and its descent 2.5: height 20.5 -> 21; width 10 + 20 + 10 = 40. The box sits at x 10, top 0.
        {"box taller than the text", tallLine, {40, 21}, Rect(10, 0, 20, 20), 18},
    };
    for (const auto& c : cases) {
        auto layout = TextLayout::layout(c.text, {245, kUnlimited});
        EXPECT_EQ(layout->boundingSize(), c.expected) << c.name;
        ASSERT_EQ(layout->attachments().size(), 1u) << c.name;
        const Rect& r = layout->attachments()[0].rect;
        EXPECT_NEAR(r.minX(), c.attachment.minX(), 1e-9) << c.name;
        EXPECT_NEAR(r.minY(), c.attachment.minY(), 1e-9) << c.name;
        EXPECT_NEAR(r.width(), c.attachment.width(), 1e-9) << c.name;
        EXPECT_NEAR(r.height(), c.attachment.height(), 1e-9) << c.name;
        EXPECT_NEAR(layout->lines()[0].baseline, c.baseline, 1e-9) << c.name;
        EXPECT_TRUE(c.text.attributesAt(layout->attachments()[0].location).attachment) << c.name;
    }
}

TEST(TextLayout, AttachmentsWrapLikeCjkAndFollowAlignment) {
    const Font font = Font::systemFont(10);
    auto box = std::make_shared<TextAttachment>();
    box->width = 14;
    box->ascent = 9.5;
    box->descent = 2.5;
    AttributedString text("ab", fontAttributes(font, LineBreakMode::WordWrapping, 4, TextAlignment::Center));
    text.append(AttributedString::attachment(box));
    text.append(AttributedString::attachment(box));
    // "ab" 10 + 14 = 24; the second box would make 38 > 30, and a line may break before a box.
    // Centred in 30: line 1 (24) at x 3, line 2 (14) at x 8, below line 1 (12) and the spacing 4:
    // top 16, total height 12 + 4 + 12 = 28.
    auto layout = TextLayout::layout(text, {30, kUnlimited});
    ASSERT_EQ(layout->lines().size(), 2u);
    EXPECT_DOUBLE_EQ(layout->lines()[0].x, 3);
    EXPECT_DOUBLE_EQ(layout->lines()[1].x, 8);
    EXPECT_DOUBLE_EQ(layout->lines()[1].y, 16);
    ASSERT_EQ(layout->attachments().size(), 2u);
    EXPECT_EQ(layout->attachments()[1].location, 3u);
    EXPECT_EQ(layout->attachments()[1].rect, Rect(8, 16, 14, 12));
    EXPECT_EQ(layout->boundingSize(), (Size{24, 28}));
}

TEST(TextLayout, LineLimitAndHeightCutTheText) {
    struct Case {
        std::string name;
        int numberOfLines;
        double height;
        LineBreakMode mode;
        std::vector<TextRange> lines;
        Size expected;
        bool lastLineTruncated;
    };
    // "Hello world again" in 50 at font 10 makes two lines (see above); "\nend" adds a third.
    const std::vector<Case> cases = {
        {"no limit", 0, kUnlimited, LineBreakMode::TruncatingTail, {{0, 12}, {12, 5}, {18, 3}}, {47, 36}, false},
        {"enough lines", 3, kUnlimited, LineBreakMode::TruncatingTail, {{0, 12}, {12, 5}, {18, 3}}, {47, 36}, false},
        // Tail truncation keeps what fits before the 10-wide "…": running widths H 6.5, e 11.5, l 14,
        // l 16.5, o 21.5, space (hangs), w 29, o 34, r 39, l 41.5: 41.5 + 10 > 50, so "Hello wor"
        // (9 units, 39) + "…" = 49.
        {"one line, tail", 1, kUnlimited, LineBreakMode::TruncatingTail, {{0, 9}}, {49, 12}, true},
        // Without truncation the first line simply ends.
        {"one line, word wrap", 1, kUnlimited, LineBreakMode::WordWrapping, {{0, 12}}, {47, 12}, false},
        // Two lines: the second line's paragraph continues no further, but text follows: "again…" =
        // 22.5 + 10 = 32.5.
        {"two lines, tail", 2, kUnlimited, LineBreakMode::TruncatingTail, {{0, 12}, {12, 5}}, {47, 24}, true},
        // A box 30 high holds two lines of 12 (24); the third would end at 36.
        {"height", 0, 30, LineBreakMode::TruncatingTail, {{0, 12}, {12, 5}}, {47, 24}, true},
        // The first line shows even when the box is lower than it.
        {"tiny height", 0, 5, LineBreakMode::Clipping, {{0, 12}}, {47, 12}, false},
    };
    for (const auto& c : cases) {
        AttributedString text("Hello world again\nend", fontAttributes(Font::systemFont(10), c.mode));
        auto layout = TextLayout::layout(text, {50, c.height}, c.numberOfLines);
        std::vector<TextRange> ranges;
        for (const auto& line : layout->lines()) ranges.push_back(line.range);
        EXPECT_EQ(ranges, c.lines) << c.name;
        EXPECT_EQ(layout->boundingSize(), c.expected) << c.name;
        EXPECT_EQ(layout->lines().back().truncated, c.lastLineTruncated) << c.name;
        EXPECT_EQ(layout->isTruncated(), c.lines.size() < 3) << c.name;
    }
}

TEST(TextLayout, TruncatedLastLineCountsTheEllipsis) {
    // "again…" on the second line: 22.5 + 10 = 32.5, narrower than the first line (46.5).
    auto layout = TextLayout::layout("Hello world again\nend", Font::systemFont(10), {50, kUnlimited}, 2,
                                     LineBreakMode::TruncatingTail);
    ASSERT_EQ(layout->lines().size(), 2u);
    EXPECT_DOUBLE_EQ(layout->lines()[1].width, 32.5);
    // With no width limit a one-line CJK text cut after its paragraph: "你好" 20 + "…" 10.
    auto cjk = TextLayout::layout("你好\n世界", Font::systemFont(10), {kUnlimited, kUnlimited}, 1,
                                  LineBreakMode::TruncatingTail);
    EXPECT_EQ(cjk->boundingSize(), (Size{30, 12}));
    // Nothing fits beside the ellipsis: the line is the ellipsis alone.
    auto narrow = TextLayout::layout("你好", Font::systemFont(10), {12, kUnlimited}, 1,
                                     LineBreakMode::TruncatingTail);
    EXPECT_EQ(narrow->lines()[0].range, (TextRange{0, 0}));
    EXPECT_EQ(narrow->boundingSize(), (Size{10, 12}));
}

TEST(TextLayout, GlyphsSitSideBySideAndATruncatedLineEndsInItsEllipsis) {
    // "a你" then "…" in a 27-wide box (a 5, 你 10, … 10; "a你好" would leave no room for the
    // ellipsis); the combining accent clings to "a".
    auto layout = TextLayout::layout("a\u0301你好吗", Font::systemFont(10), {27, kUnlimited}, 1,
                                     LineBreakMode::TruncatingTail);
    ASSERT_EQ(layout->lines().size(), 1u);
    struct Expected {
        std::size_t location, length;
        char32_t character;
        double x, advance;
    };
    const std::vector<Expected> expected = {{0, 2, U'a', 0, 5}, {2, 1, U'你', 5, 10}, {2, 0, U'…', 15, 10}};
    const auto& glyphs = layout->lines()[0].glyphs;
    ASSERT_EQ(glyphs.size(), expected.size());
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(glyphs[k].location, expected[k].location);
        EXPECT_EQ(glyphs[k].length, expected[k].length);
        EXPECT_EQ(glyphs[k].character, expected[k].character);
        EXPECT_DOUBLE_EQ(glyphs[k].x, expected[k].x);
        EXPECT_DOUBLE_EQ(glyphs[k].advance, expected[k].advance);
    }
}

TEST(TextLayout, SameContentIsLaidOutOnce) {
    TextAttributes white = fontAttributes(Font::systemFont(14));
    white.color = Color::whiteColor();
    TextAttributes red = white;
    red.color = Color::rgba(1, 0, 0);
    auto first = TextLayout::layout(AttributedString("你好 world", white), {245, kUnlimited});
    EXPECT_EQ(TextLayout::layout(AttributedString("你好 world", white), {245, kUnlimited}), first);
    // Colour does not change the layout, so it shares the entry.
    EXPECT_EQ(TextLayout::layout(AttributedString("你好 world", red), {245, kUnlimited}), first);
    // Anything that changes the layout makes another.
    EXPECT_NE(TextLayout::layout(AttributedString("你好 world", white), {100, kUnlimited}), first);
    EXPECT_NE(TextLayout::layout(AttributedString("你好 world", white), {245, kUnlimited}, 1), first);
    EXPECT_NE(TextLayout::layout(AttributedString("你好 World", white), {245, kUnlimited}), first);
    EXPECT_NE(TextLayout::layout(AttributedString("你好 world", fontAttributes(Font::systemFont(15))),
                                 {245, kUnlimited}),
              first);
}

TEST(TextLayout, MeasuresFromManyThreadsAlike) {
    std::vector<std::thread> threads;
    std::vector<std::vector<Size>> results(4);
    for (std::size_t t = 0; t < results.size(); ++t) {
        threads.emplace_back([t, &results] {
            for (int i = 0; i < 200; ++i) {
                std::string text = "line " + std::to_string(i % 50) + " 你好";
                results[t].push_back(TextLayout::boundingSize(text, Font::systemFont(14), {60, 0}));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (std::size_t t = 1; t < results.size(); ++t) EXPECT_EQ(results[t], results[0]);
}

}  // namespace vyx::ui::text_layout_test_cpp
