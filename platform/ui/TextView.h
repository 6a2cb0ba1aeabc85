#pragma once
// A multi-line, scrollable text entry. Typing works as in TextField (Input.h), except that
// the return key types a line break as a step of its own; each accepted step calls the
// delegate's textViewDidChange and posts kTextViewTextDidChangeNotification with the view
// as the object. Setting the text from code raises neither.
//
// Scrolling: contentSize is the laid-out text plus the text container inset; the content
// offset moves by setContentOffset or scrollRangeToVisible.
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

namespace vyx::ui {

inline constexpr const char* kTextViewTextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
inline constexpr const char* kTextViewTextDidChangeNotification = "TextViewTextDidChangeNotification";
inline constexpr const char* kTextViewTextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";

class TextView;

// Unanswered questions count as yes.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool textViewShouldChangeText(TextView&, TextRange /*range*/, const std::string& /*replacement*/) {
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
};

class TextView : public View, public TextInput {
public:
    static std::shared_ptr<TextView> create(const Rect& frame = {});
    explicit TextView(const Rect& frame = {});

    const std::string& text() const override { return text_; }
    void setText(const std::string& text);
    AttributedString attributedText() const;
    void setAttributedText(const AttributedString& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { textAlignment_ = alignment; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    const EdgeInsets& textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(const EdgeInsets& inset) { textContainerInset_ = inset; }
    // Where the text lays out, in the view's own coordinates: the bounds less the inset and
    // the line padding on either side.
    Rect textRect() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    Point contentOffset() const { return contentOffset_; }
    void setContentOffset(Point offset) { contentOffset_ = offset; }
    Size contentSize() const;
    // Scrolls the least that shows the lines holding the range.
    void scrollRangeToVisible(TextRange range);

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextViewDelegate>& delegate) { delegate_ = delegate; }
    bool isEditing() const { return isFirstResponder(); }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool replaceAsTyped(TextRange range, const std::string& replacement) override;
    void returnKeyPressed() override;

    // A touch lifted inside an editable text view begins editing; an editable view keeps its
    // touches, one that is not passes them on.
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

protected:
    bool shouldBecomeFirstResponder() override;
    bool shouldResignFirstResponder() override;
    void didBecomeFirstResponder(const View* previous) override;
    void didResignFirstResponder(const View* next) override;

private:
    double layoutWidth() const { return textRect().width(); }

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Natural;
    bool editable_ = true;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    EdgeInsets textContainerInset_{8, 0, 8, 0};
    bool scrollEnabled_ = true;
    Point contentOffset_;
    std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace vyx::ui
