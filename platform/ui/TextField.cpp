/*
 * Keeps a plain string and an optional attributed version in step, and puts each user edit to the
 * delegate before anything changes. Edits by the user end in userChangedText, which sends the
 * control event first and posts the notification second. For focus, the should-methods ask the
 * delegate; the did-methods then set the editing flag, tell the delegate, send the event, post the
 * notification and inform the keyboard last.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Touch.h"

namespace vyx::ui {

std::shared_ptr<TextField> TextField::create(const Rect& frame) {
    return std::make_shared<TextField>(frame);
}

TextField::TextField(const Rect& frame) : Control(frame) {}

void TextField::setText(const std::string& text) {
    text_ = text;
    // Without this reset attributedText() would go on returning the old styled string.
    attributedText_.reset();
}

AttributedString TextField::attributedText() const {
    if (attributedText_) return *attributedText_;
    TextAttributes attributes;
    attributes.font = font_;
    attributes.color = textColor_;
    return AttributedString(text_, attributes);
}

void TextField::setAttributedText(const AttributedString& text) {
    attributedText_ = text;
    text_ = text.string();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    attributedPlaceholder_.reset();
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> placeholder) {
    // An absent value clears both forms, so the plain placeholder becomes empty.
    placeholder_ = placeholder ? placeholder->string() : std::string();
    attributedPlaceholder_ = std::move(placeholder);
}

bool TextField::replaceAsTyped(TextRange range, const std::string& replacement) {
    std::size_t length = core::text::utf16Length(text_);
    // The location is clamped first so that the subtraction below cannot wrap: on "abc" a range of
    // {5, 2} becomes {3, 0}, an append.
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldChangeCharacters(*this, range, replacement)) return false;
    text_ = replaceUtf16Range(text_, range, replacement);
    attributedText_.reset();
    userChangedText();
    return true;
}

void TextField::returnKeyPressed() {
    // A strong reference keeps the field alive if a handler drops its last other owner.
    auto keep = weak_from_this().lock();
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldReturn(*this)) return;
    // Counted before sending, so a handler that removes itself during the event still makes the
    // field resign.
    bool listened = actionCount(ControlEvent::EditingDidEndOnExit) > 0;
    sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
    if (listened) resignFirstResponder();
}

bool TextField::clearAsUser() {
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldClear(*this)) return false;
    // An empty field reports success but raises no change events.
    if (text_.empty()) return true;
    setText("");
    userChangedText();
    return true;
}

void TextField::userChangedText() {
    auto keep = weak_from_this().lock();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    core::NotificationCenter::defaultCenter().post(kTextFieldTextDidChangeNotification, keep);
}

void TextField::endTracking(const Touch& touch) {
    if (pointInside(touch.locationIn(*this)) && !isFirstResponder()) becomeFirstResponder();
}

bool TextField::shouldBecomeFirstResponder() {
    auto delegate = delegate_.lock();
    return !delegate || delegate->textFieldShouldBeginEditing(*this);
}

bool TextField::shouldResignFirstResponder() {
    auto delegate = delegate_.lock();
    return !delegate || delegate->textFieldShouldEndEditing(*this);
}

void TextField::didBecomeFirstResponder(const View* previous) {
    auto keep = weak_from_this().lock();
    editing_ = true;
    if (auto delegate = delegate_.lock()) delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    core::NotificationCenter::defaultCenter().post(kTextFieldTextDidBeginEditingNotification, keep);
    // The flag tells the keyboard whether the focus came from another text input; a null previous
    // view gives false.
    Keyboard::shared().inputDidBeginEditing(dynamic_cast<const TextInput*>(previous) != nullptr);
}

void TextField::didResignFirstResponder(const View* next) {
    auto keep = weak_from_this().lock();
    editing_ = false;
    if (auto delegate = delegate_.lock()) delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
    core::NotificationCenter::defaultCenter().post(kTextFieldTextDidEndEditingNotification, keep);
    Keyboard::shared().inputDidEndEditing(dynamic_cast<const TextInput*>(next) != nullptr);
}

}  // namespace vyx::ui
