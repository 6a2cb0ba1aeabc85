/*
 * Checks the size of attachment boxes, then where a label puts the attached views and when it lets
 * them go. The label tests compute their own TextLayout with the same text and width and compare
 * frames against it, so they do not depend on exact glyph positions. Views appear or leave only in
 * a layout pass, hence the layoutIfNeeded calls before the checks.
 */
#include "platform/kits/RichTextLabel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/TextLayout.h"

namespace vyx::kits::rich_text_label_test {

TEST(RichTextLabelTest, AnAttachmentIsCentredOnTheFontAndSitsOnTheBaselineWhenItWouldHangBelowNothing) {
    struct Case {
        double fontSize;
        double height;
        double ascent;
        double descent;
    };
    // Ascender 0.95 em, descender -0.25 em: the middle of the glyphs lies 0.35 em up.
    const std::vector<Case> cases = {
        {14, 11, 4.9 + 5.5, 11 - 10.4},
        {14, 14, 4.9 + 7, 14 - 11.9},
        {16, 11, 11, 0},  // 5.6 + 5.5 would leave a negative descent
    };
    for (const auto& c : cases) {
        auto text = attachmentStringWithContent(ui::View::create(), {26, c.height}, ui::Font::systemFont(c.fontSize));
        const auto attachment = text.attributesAt(0).attachment;
        ASSERT_TRUE(attachment);
        EXPECT_EQ(text.string(), "\xEF\xBF\xBC");
        EXPECT_EQ(attachment->width, 26);
        // The em fractions have no exact binary form, so the sums are compared with a small
        // tolerance.
        EXPECT_NEAR(attachment->ascent, c.ascent, 1e-9) << c.fontSize << " " << c.height;
        EXPECT_NEAR(attachment->descent, c.descent, 1e-9) << c.fontSize << " " << c.height;
    }
}

// Creates its view on the first request and returns the same one afterwards, counting creations so
// a test can tell reuse from replacement.
class CountingContent : public RichTextAttachmentContent {
public:
    std::shared_ptr<ui::View> content() override {
        if (!view) {
            view = ui::View::create();
            ++made;
        }
        return view;
    }
    int made = 0;
    std::shared_ptr<ui::View> view;
};

TEST(RichTextLabelTest, AttachmentViewsSitAtTheirBoxesCentredVerticallyAndLeaveWithTheirText) {
    const auto font = ui::Font::systemFont(14);
    auto made = std::make_shared<CountingContent>();
    auto plain = ui::View::create();
    ui::AttributedString text("ab", {.font = font});
    text.append(attachmentStringWithContent(made, {14, 14}, font));
    text.append(attachmentStringWithContent(plain, {26, 11}, font));
    // A plain object is neither a view nor a content provider. It still takes up a box in the
    // text, but the label has nothing to place there.
    text.append(attachmentStringWithContent(std::make_shared<core::Object>(), {10, 10}, font));

    auto label = RichTextLabel::create({0, 0, 200, 100});
    EXPECT_EQ(label->numberOfLines(), 0);
    label->setAttributedText(text);
    label->layoutIfNeeded();

    const auto layout = ui::TextLayout::layout(text, {200, 0});
    // The label centres the text block in its 100 points, so each expected rectangle is moved down
    // by half of the spare height.
    const double top = (100 - layout->usedSize().height) / 2;
    ASSERT_EQ(label->attachmentViews().size(), 2u) << "an attachment without a view shows nothing";
    EXPECT_EQ(label->attachmentViews()[0], made->view);
    EXPECT_EQ(label->attachmentViews()[1], plain);
    // The layout lists the viewless attachment too. It comes last in the text, so indexes 0 and 1
    // still match between the two lists.
    EXPECT_EQ(made->view->frame(), layout->attachments()[0].rect.offsetBy(0, top));
    EXPECT_EQ(plain->frame(), layout->attachments()[1].rect.offsetBy(0, top));
    EXPECT_EQ(plain->superview(), label);

    // A second pass over unchanged text asks for the content again; the same view must come back
    // and stay in place.
    label->setNeedsLayout();
    label->layoutIfNeeded();
    EXPECT_EQ(made->made, 1);
    EXPECT_EQ(label->attachmentViews().size(), 2u);

    // The new text has no attachments, so this pass must detach both views left from the previous
    // one.
    label->setAttributedText(ui::AttributedString("plain", {.font = font}));
    label->layoutIfNeeded();
    EXPECT_TRUE(label->attachmentViews().empty());
    EXPECT_EQ(plain->superview(), nullptr);
    EXPECT_EQ(made->view->superview(), nullptr);
}

TEST(RichTextLabelTest, ALabelWithoutAWidthWrapsAtItsPreferredWidth) {
    const auto font = ui::Font::systemFont(10);
    auto badge = ui::View::create();
    ui::AttributedString text("一二三四五六七八九十", {.font = font});
    text.append(attachmentStringWithContent(badge, {10, 10}, font));
    // The default frame is empty, so the layout falls back to the preferred width set next.
    auto label = RichTextLabel::create();
    label->setPreferredMaxLayoutWidth(50);
    label->setAttributedText(text);
    label->layoutIfNeeded();
    const auto layout = ui::TextLayout::layout(text, {50, 0});
    EXPECT_EQ(label->intrinsicContentSize(), layout->boundingSize());
    // At size 10, five characters fill a 50-point line, so the ten take two lines and the badge
    // starts the third.
    ASSERT_EQ(layout->lines().size(), 3u);
    // Just x is compared: the label has no height, so centring shifts the badge's y by a negative
    // top.
    EXPECT_EQ(badge->frame().minX(), layout->attachments()[0].rect.minX());
}

}  // namespace vyx::kits::rich_text_label_test
