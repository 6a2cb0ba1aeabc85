#pragma once
// The on-screen keyboard: it is up while a text field or text view is the first responder.
// It posts will-show each time a text input takes the focus and will-hide when the focus
// leaves text input altogether, through core::NotificationCenter, with the frames (rect
// text forms) and the animation in the user info:
//
//   {"KeyboardFrameBegin": "{{0, 667}, {375, 216}}", "KeyboardFrameEnd": "{{0, 451}, {375, 216}}",
//    "KeyboardAnimationDuration": 0.25, "KeyboardAnimationCurve": 7}
//
// The frames sit at the bottom of the main screen (Screen.h), across its width.
//
// Threading: main thread only.

#include "platform/ui/Geometry.h"

namespace vyx::ui {

inline constexpr const char* kKeyboardWillShowNotification = "KeyboardWillShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "KeyboardWillHideNotification";
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "KeyboardFrameBegin";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "KeyboardFrameEnd";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "KeyboardAnimationDuration";
inline constexpr const char* kKeyboardAnimationCurveUserInfoKey = "KeyboardAnimationCurve";

class Keyboard {
public:
    static Keyboard& shared();

    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    Rect shownFrame() const;
    Rect hiddenFrame() const;  // just below the screen
    bool isVisible() const;

    // Text inputs report their focus here.
    void inputDidBeginEditing(bool keyboardWasUp);
    void inputDidEndEditing(bool focusStaysInTextInput);

private:
    void post(const char* name, const Rect& begin, const Rect& end);

    double height_ = 216;
};

}  // namespace vyx::ui
