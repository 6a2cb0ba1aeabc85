/*
 * Keeps a label's text and style and measures them through TextLayout. Setters whose value can
 * change the size go through textDidChange, which marks both the intrinsic size and the layout as
 * out of date. sizeThatFits and intrinsicContentSize differ only in the width they hand to
 * measure.
 */
#include "platform/ui/Label.h"

#include "platform/ui/TextLayout.h"

namespace vyx::ui {

std::shared_ptr<Label> Label::create(const Rect& frame) {
    return std::make_shared<Label>(frame);
}

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setText(const std::string& text) {
    text_ = text;
    // Left in place, the old attributed text would still win in attributedText, and so in measure.
    attributedText_.reset();
    textDidChange();
}

AttributedString Label::attributedText() const {
    if (attributedText_) return *attributedText_;
    // Built anew on each call, so plain text picks up the current font and colour without being
    // set again.
    TextAttributes attributes;
    attributes.font = font_;
    attributes.color = textColor_;
    attributes.paragraphStyle = ParagraphStyle{};
    attributes.paragraphStyle->alignment = alignment_;
    attributes.paragraphStyle->lineBreakMode = lineBreakMode_;
    return AttributedString(text_, attributes);
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    // Read before text is moved from below. nullopt leaves the label with empty text.
    text_ = text ? text->string() : std::string();
    attributedText_ = std::move(text);
    textDidChange();
}

void Label::setFont(const Font& font) {
    font_ = font;
    textDidChange();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = lines;
    textDidChange();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    textDidChange();
}

void Label::setPreferredMaxLayoutWidth(double width) {
    preferredMaxLayoutWidth_ = width;
    textDidChange();
}

void Label::textDidChange() {
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

Size Label::measure(double width) const {
    if (text_.empty()) return {};
    // A width of 0 sets no limit, which keeps a one-line label from wrapping; an unset
    // preferredMaxLayoutWidth works the same way.
    return TextLayout::boundingSize(attributedText(), {numberOfLines_ == 1 ? 0 : width, 0}, numberOfLines_);
}

Size Label::sizeThatFits(Size size) const {
    return measure(size.width);
}

Size Label::intrinsicContentSize() const {
    return measure(preferredMaxLayoutWidth_);
}

}  // namespace vyx::ui
