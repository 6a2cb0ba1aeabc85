/*
 * Keeps a text entry's string, its optional attributed form and its scroll offset, and turns
 * typing and touches into edits and focus changes. Content size and scrolling lay out the result
 * of attributedText(), which is the attributed text that was set or one built from the plain
 * string. A typed edit goes through replaceAsTyped, which asks the delegate, changes the string,
 * then tells the delegate and the notification center. The focus callbacks report in that same
 * order and tell the keyboard last.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Touch.h"

namespace vyx::ui {
namespace text_view_cpp {
// Padding at each end of a line inside the text container, as the platform's text view has.
constexpr double kLinePadding = 5;
}  // namespace text_view_cpp

std::shared_ptr<TextView> TextView::create(const Rect& frame) {
    return std::make_shared<TextView>(frame);
}

TextView::TextView(const Rect& frame) : View(frame) {}

void TextView::setText(const std::string& text) {
    text_ = text;
    // Without the attributed form, attributedText() builds from the current font, colour and
    // alignment again. The scroll offset stays as it was.
    attributedText_.reset();
}

AttributedString TextView::attributedText() const {
    if (attributedText_) return *attributedText_;
    TextAttributes attributes;
    attributes.font = font_;
    attributes.color = textColor_;
    attributes.paragraphStyle = ParagraphStyle{};
    attributes.paragraphStyle->alignment = textAlignment_;
    return AttributedString(text_, attributes);
}

void TextView::setAttributedText(const AttributedString& text) {
    attributedText_ = text;
    // The plain string follows the attributed one, because typed edits and their lengths work on
    // text_.
    text_ = text.string();
}

Rect TextView::textRect() const {
    const double padding = text_view_cpp::kLinePadding;
    const EdgeInsets& inset = textContainerInset_;
    // The width never drops below 1, however narrow the view. A view 110 wide without side insets
    // leaves 110 - 2 * 5 = 100.
    return {inset.left + padding, inset.top,
            std::max(1.0, bounds().width() - inset.left - inset.right - 2 * padding),
            bounds().height() - inset.top - inset.bottom};
}

Size TextView::contentSize() const {
    Size text = TextLayout::layout(attributedText(), {layoutWidth(), 0})->boundingSize();
    return {bounds().width(), text.height + textContainerInset_.top + textContainerInset_.bottom};
}

void TextView::scrollRangeToVisible(TextRange range) {
    auto layout = TextLayout::layout(attributedText(), {layoutWidth(), 0});
    const auto& lines = layout->lines();
    if (lines.empty()) return;
    // Starting from opposite infinities leaves top above bottom when no line matches the range.
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (const auto& line : lines) {
        // The second test allows equality so that an empty range at a line's start matches that
        // line.
        if (range.location < line.range.end() && range.end() >= line.range.location) {
            top = std::min(top, line.y);
            bottom = std::max(bottom, line.y + line.height);
        }
    }
    if (top > bottom) {  // past the end of the text: its last line
        top = lines.back().y;
        bottom = top + lines.back().height;
    }
    // In content coordinates, with the inset kept in view around the lines.
    double wantedTop = top, wantedBottom = textContainerInset_.top + bottom + textContainerInset_.bottom;
    double y = contentOffset_.y;
    // The bottom is fitted first and the top last, so lines taller than the view show from their
    // top.
    if (wantedBottom > y + bounds().height()) y = wantedBottom - bounds().height();
    if (wantedTop < y) y = wantedTop;
    contentOffset_.y = std::max(0.0, y);
}

bool TextView::replaceAsTyped(TextRange range, const std::string& replacement) {
    std::size_t length = core::text::utf16Length(text_);
    // Clamping the location before the length keeps the unsigned subtraction from wrapping: with 5
    // units of text, {9, 3} becomes {5, 0}.
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    // The strong reference keeps the view alive if a delegate call drops the last outside one, and
    // it is also the notification's object.
    auto keep = weak_from_this().lock();
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textViewShouldChangeText(*this, range, replacement)) return false;
    text_ = replaceUtf16Range(text_, range, replacement);
    attributedText_.reset();
    if (delegate) delegate->textViewDidChange(*this);
    core::NotificationCenter::defaultCenter().post(kTextViewTextDidChangeNotification, keep);
    return true;
}

void TextView::returnKeyPressed() {
    replaceAsTyped({core::text::utf16Length(text_), 0}, "\n");
}

void TextView::touchesBegan(const Touch& touch) {
    if (!editable_) View::touchesBegan(touch);
}

void TextView::touchesEnded(const Touch& touch) {
    if (!editable_) return View::touchesEnded(touch);
    if (pointInside(touch.locationIn(*this)) && !isFirstResponder()) becomeFirstResponder();
}

bool TextView::shouldBecomeFirstResponder() {
    auto delegate = delegate_.lock();
    return !delegate || delegate->textViewShouldBeginEditing(*this);
}

bool TextView::shouldResignFirstResponder() {
    auto delegate = delegate_.lock();
    return !delegate || delegate->textViewShouldEndEditing(*this);
}

void TextView::didBecomeFirstResponder(const View* previous) {
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock()) delegate->textViewDidBeginEditing(*this);
    core::NotificationCenter::defaultCenter().post(kTextViewTextDidBeginEditingNotification, keep);
    // Casting a null previous view gives null, so the keyboard is told true only when focus came
    // from another text input.
    Keyboard::shared().inputDidBeginEditing(dynamic_cast<const TextInput*>(previous) != nullptr);
}

void TextView::didResignFirstResponder(const View* next) {
    auto keep = weak_from_this().lock();
    if (auto delegate = delegate_.lock()) delegate->textViewDidEndEditing(*this);
    core::NotificationCenter::defaultCenter().post(kTextViewTextDidEndEditingNotification, keep);
    Keyboard::shared().inputDidEndEditing(dynamic_cast<const TextInput*>(next) != nullptr);
}

}  // namespace vyx::ui
