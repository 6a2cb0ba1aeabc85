#pragma once
// A one-line text entry. Setting the text from code raises no events; the user's typing
// (Input.h: typeText, deleteBackward, clearText, pressReturn) asks the delegate at each
// step and then sends EditingChanged and posts kTextFieldTextDidChangeNotification with the
// field as the object. Taking and losing the focus (becomeFirstResponder, endEditing) asks
// the delegate, sends EditingDidBegin / EditingDidEnd, posts the begin and end
// notifications and raises or lowers the keyboard (Keyboard.h).
//
//   field->setDelegate(self);            // TextFieldDelegate, held weakly
//   field->setReturnKeyType(ReturnKeyType::Done);
//   input::typeText(field, "13800138000");
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextInput.h"

namespace vyx::ui {

inline constexpr const char* kTextFieldTextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
inline constexpr const char* kTextFieldTextDidChangeNotification = "TextFieldTextDidChangeNotification";
inline constexpr const char* kTextFieldTextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";

class TextField;

// Unanswered questions count as yes.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // `range` in UTF-16 units of the current text.
    virtual bool textFieldShouldChangeCharacters(TextField&, TextRange /*range*/, const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextField : public Control, public TextInput {
public:
    static std::shared_ptr<TextField> create(const Rect& frame = {});
    explicit TextField(const Rect& frame = {});

    const std::string& text() const override { return text_; }
    void setText(const std::string& text);
    // The attributed text set, else the text in the field's font and colour.
    AttributedString attributedText() const;
    void setAttributedText(const AttributedString& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const std::optional<AttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<AttributedString> placeholder);

    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { textAlignment_ = alignment; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { secure_ = secure; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode) { clearButtonMode_ = mode; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }
    bool isEditing() const { return editing_; }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool replaceAsTyped(TextRange range, const std::string& replacement) override;
    // Sends EditingDidEndOnExit when the delegate agrees; the field then resigns if anyone
    // listens for that event.
    void returnKeyPressed() override;
    // The clear button: empties the text when the delegate agrees, as a change by the user.
    bool clearAsUser();

protected:
    // A touch lifted inside the field begins editing, as a finger on a phone does.
    void endTracking(const Touch& touch) override;
    bool shouldBecomeFirstResponder() override;
    bool shouldResignFirstResponder() override;
    void didBecomeFirstResponder(const View* previous) override;
    void didResignFirstResponder(const View* next) override;

private:
    void userChangedText();

    std::string text_;
    std::optional<AttributedString> attributedText_;
    std::string placeholder_;
    std::optional<AttributedString> attributedPlaceholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Natural;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
};

}  // namespace vyx::ui
