#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::ui::label_test_cpp {

class LabelTest : public testing::AppTest {};

// With the system font at 10 points, "aaaa" is 20 wide, a space 2.5 and a line 12 high.
TEST_F(LabelTest, SizeThatFitsWrapsOnlyWhenLinesAreAllowed) {
    struct Case {
        const char* text;
        int lines;
        double width;
        Size expected;
    };
    const std::vector<Case> cases = {
        {"aaaa aaaa", 1, 30, {43, 12}},        // one line never wraps
        {"aaaa aaaa", 0, 30, {20, 24}},        // as many lines as needed
        {"aaaa aaaa aaaa", 2, 30, {30, 24}},   // cut to two, the last ending in an ellipsis
        {"aaaa aaaa", 0, 0, {43, 12}},         // no width offered: no limit
        {"", 0, 30, {0, 0}},
    };
    auto label = Label::create();
    label->setFont(Font::systemFont(10));
    for (const auto& c : cases) {
        label->setText(c.text);
        label->setNumberOfLines(c.lines);
        EXPECT_EQ(label->sizeThatFits({c.width, 1000}), c.expected) << c.text << " / " << c.lines;
    }
}

TEST_F(LabelTest, IntrinsicSizeWrapsAtThePreferredWidthAndAttributedTextWins) {
    auto label = Label::create();
    label->setFont(Font::systemFont(10));
    label->setNumberOfLines(0);
    label->setText("aaaa aaaa");
    EXPECT_EQ(label->intrinsicContentSize(), (Size{43, 12}));
    label->setPreferredMaxLayoutWidth(30);
    EXPECT_EQ(label->intrinsicContentSize(), (Size{20, 24}));

    TextAttributes big;
    big.font = Font::systemFont(20);
    label->setAttributedText(AttributedString("aa", big));
    EXPECT_EQ(label->text(), "aa");
    EXPECT_EQ(label->intrinsicContentSize(), (Size{20, 24}));
    label->setText("a");
    EXPECT_FALSE(label->hasAttributedText());
    EXPECT_EQ(label->intrinsicContentSize(), (Size{5, 12}));
}

}  // namespace vyx::ui::label_test_cpp
