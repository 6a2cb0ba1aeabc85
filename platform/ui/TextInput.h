#pragma once
// What text fields and text views share as places the user types into: the keyboard's
// settings, and the steps of typing that Input.h performs as the user. Each typed step
// replaces a UTF-16 range (the end of the text, or the last character for a deletion)
// after the delegate agreed, then raises the change events; setting the text from code
// raises none.
//
// Threading: main thread only.

#include <string>
#include <string_view>

#include "platform/ui/AttributedString.h"

namespace vyx::ui {

enum class KeyboardType {
    Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress,
    DecimalPad, Twitter, WebSearch, ASCIICapableNumberPad,
};

enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall, Continue };

class TextInput {
public:
    virtual ~TextInput() = default;

    virtual const std::string& text() const = 0;
    // One step of typing: false when the delegate refused it (nothing changes).
    virtual bool replaceAsTyped(TextRange range, const std::string& replacement) = 0;
    // The keyboard's return key.
    virtual void returnKeyPressed() = 0;
};

// `text` with the UTF-16 range (clamped to it) replaced; a range edge inside a surrogate
// pair moves to the pair's start.
std::string replaceUtf16Range(std::string_view text, TextRange range, std::string_view replacement);
// The range of the last character (code point) of `text`; empty for empty text.
TextRange lastCharacterRange(std::string_view text);

}  // namespace vyx::ui
