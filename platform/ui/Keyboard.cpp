/*
 * Works out the keyboard's frames from the main screen and its height, and announces focus changes
 * as notifications. Whether the keyboard is up is not stored but read from the first responder;
 * the notifications go out only when a text input reports its focus through the two inputDid
 * methods.
 */
#include "platform/ui/Keyboard.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/SharedInstances.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

namespace vyx::ui {

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    // Being static, the enrolment runs once, on the first call.
    static Keyboard& enrolled = core::enrolShared(keyboard);
    return enrolled;
}

Rect Keyboard::shownFrame() const {
    Rect screen = Screen::mainScreen().bounds();
    return {0, screen.height() - height_, screen.width(), height_};
}

Rect Keyboard::hiddenFrame() const {
    Rect screen = Screen::mainScreen().bounds();
    return {0, screen.height(), screen.width(), height_};
}

bool Keyboard::isVisible() const {
    return dynamic_cast<TextInput*>(View::firstResponder().get()) != nullptr;
}

void Keyboard::inputDidBeginEditing(bool keyboardWasUp) {
    // With the keyboard already up, begin and end are equal, so observers see no movement.
    post(kKeyboardWillShowNotification, keyboardWasUp ? shownFrame() : hiddenFrame(), shownFrame());
}

void Keyboard::inputDidEndEditing(bool focusStaysInTextInput) {
    // When the focus passes to another text input the keyboard stays up, so no hide is posted.
    if (!focusStaysInTextInput) post(kKeyboardWillHideNotification, shownFrame(), hiddenFrame());
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end) {
    core::Json info = {
        {kKeyboardFrameBeginUserInfoKey, toString(begin)},
        {kKeyboardFrameEndUserInfoKey, toString(end)},
        {kKeyboardAnimationDurationUserInfoKey, 0.25},
        {kKeyboardAnimationCurveUserInfoKey, 7},
    };
    core::NotificationCenter::defaultCenter().post(name, nullptr, nullptr, std::move(info));
}

}  // namespace vyx::ui
