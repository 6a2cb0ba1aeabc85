#pragma once
// Acting as the user: tests (and the program's scripted input) touch the screen and type
// through these, and the toolkit answers as it would to a finger and a keyboard.
//
//   input::tap(loginButton);                      // hit-tests at the button's centre
//   input::tapAt(window, {187, 100});             // a point of the window
//   input::typeText(phoneField, "138");           // focus, then three typed steps
//   input::Finger finger(card);                   // down at the card's centre ...
//   finger.moveBy(0, 120);                        // ... a pan begins and changes ...
//   finger.lift();                                // ... and ends
//
// Touches: the point is hit-tested from the root of the view's tree after a layout pass
// (View::hitTest), so hidden, transparent, non-interactive and covered views are passed
// over just as for a user; the touch then goes to the gesture recognizers and the hit
// view (GestureRecognizer.h, Control.h). A tap that hits nothing does nothing. A tap on a
// text field or text view gives it the focus; single-tap recognizers above a control or a
// text input leave such a touch to it.
//
// Typing: the view takes the focus first (becomeFirstResponder; refused, nothing is typed),
// then each character (code point) is one step at the end of the text.
//
// Threading: main thread only. longPress moves the manual clock (core::Clock::installManual).

#include <memory>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/View.h"

namespace vyx::ui {

class TextField;

namespace input {

// One finger touching the screen, from down to lift. A finger still down when destroyed
// is cancelled.
class Finger {
public:
    // Down at a point in `root`'s coordinates (`root` should be the top of its tree).
    Finger(const std::shared_ptr<View>& root, Point pointInRoot, int tapCount = 1);
    // Down at the centre of `view`, hit-tested from the top of its tree.
    explicit Finger(const std::shared_ptr<View>& view);
    ~Finger();
    Finger(Finger&&) noexcept;
    Finger& operator=(Finger&&) noexcept;

    std::shared_ptr<View> hitView() const;
    Point location() const;  // root coordinates
    void moveTo(Point pointInRoot);
    void moveBy(double dx, double dy);
    void lift();
    void cancel();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Answer the view that was hit (nullptr when none).
std::shared_ptr<View> tap(const std::shared_ptr<View>& view, int taps = 1);
std::shared_ptr<View> tapAt(const std::shared_ptr<View>& root, Point pointInRoot, int taps = 1);
// Holds the finger for `seconds` of the manual clock, then lifts it.
std::shared_ptr<View> longPress(const std::shared_ptr<View>& view, double seconds);
// Drags from one point to another of `view`'s coordinates in `steps` moves.
void drag(const std::shared_ptr<View>& view, Point from, Point to, int steps = 5);
// Drags from the view's centre by `translation`.
void pan(const std::shared_ptr<View>& view, Point translation, int steps = 5);
void swipe(const std::shared_ptr<View>& view, SwipeDirection direction, double distance = 100);

// False when the view is no text input, cannot take the focus, or a step was refused (the
// steps before it stay typed, the ones after it are still tried).
bool typeText(const std::shared_ptr<View>& view, std::string_view text);
// Deletes the last character `times` times, each as one step.
bool deleteBackward(const std::shared_ptr<View>& view, int times = 1);
// The field's clear button.
bool clearText(const std::shared_ptr<TextField>& field);
void pressReturn(const std::shared_ptr<View>& view);

}  // namespace input
}  // namespace vyx::ui
