#pragma once
// A read-only text: plain text in one font, colour and alignment, or attributed text. Its
// size comes from TextLayout: sizeThatFits wraps at the offered width (a one-line label
// never wraps), and the intrinsic size wraps at preferredMaxLayoutWidth when it is set.
// Labels take no touches unless told to.
//
//   auto name = Label::create();
//   name->setFont(Font::systemFont(15));
//   name->setText("暂无数据");
//   name->sizeToFit();
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace vyx::ui {

class Label : public View {
public:
    static std::shared_ptr<Label> create(const Rect& frame = {});
    explicit Label(const Rect& frame = {});

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The attributed text set, else the text with the label's font, colour, alignment and
    // line-break mode.
    AttributedString attributedText() const;
    // Sets the text to the attributed text's characters; nullopt goes back to plain text.
    void setAttributedText(std::optional<AttributedString> text);
    bool hasAttributedText() const { return attributedText_.has_value(); }

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    int numberOfLines() const { return numberOfLines_; }  // 0: as many as needed
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;

private:
    void textDidChange();
    Size measure(double width) const;

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncatingTail;
    double preferredMaxLayoutWidth_ = 0;
};

}  // namespace vyx::ui
