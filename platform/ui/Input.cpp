/*
 * Plays a user's finger and keyboard against the view tree. A Finger lays the tree out, hit-tests
 * its point, gathers the recognizers from the hit view upwards and opens a GestureArena; later
 * moves, lifts and cancels go through Impl::send to that arena until the touch ends. Taps, long
 * presses and drags are short scripts over Finger, and pan and swipe end in drag. Typing sends no
 * touches: it gives the view the focus and edits through TextInput.
 */
#include "platform/ui/Input.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Touch.h"

namespace vyx::ui::input {
namespace input_cpp {

// A view that handles a tap itself: an enabled control, or a text input that takes the focus.
bool takesOwnTaps(const std::shared_ptr<View>& view) {
    // A disabled control is settled here and not tried as a text input.
    if (auto control = std::dynamic_pointer_cast<Control>(view)) return control->isEnabled();
    return dynamic_cast<TextInput*>(view.get()) && view->canBecomeFirstResponder();
}

// The recognizers a touch on `hit` reaches, nearest first; single taps above an enabled
// control or a text input leave the touch to it.
std::vector<std::shared_ptr<GestureRecognizer>> candidatesFor(const std::shared_ptr<View>& hit) {
    // The touch may land on a child, such as a label in a button, so the search climbs from the
    // hit view to the nearest one that takes taps.
    std::shared_ptr<View> control;
    for (auto v = hit; v && !control; v = v->superview()) {
        if (takesOwnTaps(v)) control = v;
    }
    std::vector<std::shared_ptr<GestureRecognizer>> candidates;
    for (auto v = hit; v; v = v->superview()) {
        // Only views strictly above the control give way. With a label in a button in a card, the
        // card's single tap is skipped, while its double tap or pan and the button's own
        // recognizers stay.
        bool aboveControl = control && v != control && control->isDescendantOfView(v.get());
        for (const auto& recognizer : v->gestureRecognizers()) {
            auto tap = dynamic_cast<TapGestureRecognizer*>(recognizer.get());
            if (aboveControl && tap && tap->numberOfTapsRequired() == 1) continue;
            candidates.push_back(recognizer);
        }
    }
    return candidates;
}

std::shared_ptr<View> laidOutRoot(const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    auto root = view->rootView();
    // Layout starts at the root because a parent's layout can move the view; a position read
    // before it may be stale.
    root->layoutIfNeeded();
    return root;
}

Point centreInRoot(const std::shared_ptr<View>& view) {
    if (!laidOutRoot(view)) return {};
    return view->convertPointTo({view->bounds().midX(), view->bounds().midY()}, nullptr);
}

TextInput* focusedInput(const std::shared_ptr<View>& view) {
    auto input = dynamic_cast<TextInput*>(view.get());
    // The type is checked first, so a view that is no text input doesn't gain the focus from here.
    return input && view->becomeFirstResponder() ? input : nullptr;
}

}  // namespace input_cpp

// down is true only between a hit and the end of its touch. When nothing was hit, arena stays
// null, and the test of down in send keeps it from being used.
struct Finger::Impl {
    std::shared_ptr<GestureArena> arena;
    Touch touch;
    bool down = false;

    void send(TouchPhase phase, Point location) {
        if (!down) return;
        touch.phase = phase;
        touch.previousLocation = touch.location;
        touch.location = location;
        touch.timestamp = core::Clock::uptime();
        arena->deliver(touch);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            // Cleared before finish, so a lift or cancel made from a callback there does nothing,
            // and the destructor sends no second end.
            down = false;
            arena->finish();
        }
    }
};

Finger::Finger(const std::shared_ptr<View>& root, Point pointInRoot, int tapCount) : impl_(std::make_unique<Impl>()) {
    if (!root) return;
    root->layoutIfNeeded();
    auto hit = root->hitTest(pointInRoot);
    if (!hit) return;
    Touch& touch = impl_->touch;
    touch.phase = TouchPhase::Began;
    touch.view = hit;
    touch.root = root;
    touch.location = touch.previousLocation = pointInRoot;
    touch.tapCount = tapCount;
    touch.timestamp = core::Clock::uptime();
    impl_->down = true;
    // The candidates are chosen once, at touch-down; later moves don't hit-test again.
    impl_->arena = GestureArena::begin(hit, touch, input_cpp::candidatesFor(hit));
    impl_->arena->deliver(touch);
}

// A null view gives a null root, and the finger doesn't go down.
Finger::Finger(const std::shared_ptr<View>& view)
    : Finger(view ? view->rootView() : nullptr, input_cpp::centreInRoot(view)) {}

Finger::~Finger() {
    // impl_ is null in a finger that was moved from. One already lifted ignores the cancel.
    if (impl_) cancel();
}

Finger::Finger(Finger&&) noexcept = default;
Finger& Finger::operator=(Finger&& other) noexcept {
    if (this != &other) {
        // The touch this finger still holds is cancelled before it is replaced; otherwise its
        // arena would get no finish.
        if (impl_) cancel();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

std::shared_ptr<View> Finger::hitView() const {
    // The touch doesn't own the view, so this is null once the view is gone.
    return impl_ ? impl_->touch.view.lock() : nullptr;
}

Point Finger::location() const {
    return impl_ ? impl_->touch.location : Point{};
}

void Finger::moveTo(Point pointInRoot) {
    if (impl_) impl_->send(TouchPhase::Moved, pointInRoot);
}

void Finger::moveBy(double dx, double dy) {
    moveTo({location().x + dx, location().y + dy});
}

void Finger::lift() {
    if (impl_) impl_->send(TouchPhase::Ended, impl_->touch.location);
}

void Finger::cancel() {
    if (impl_) impl_->send(TouchPhase::Cancelled, impl_->touch.location);
}

// --- Gestures ---

std::shared_ptr<View> tap(const std::shared_ptr<View>& view, int taps) {
    if (!view) return nullptr;
    Point centre = input_cpp::centreInRoot(view);
    return tapAt(view->rootView(), centre, taps);
}

std::shared_ptr<View> tapAt(const std::shared_ptr<View>& root, Point pointInRoot, int taps) {
    std::shared_ptr<View> hit;
    // Each tap is a new finger carrying its number as tapCount: a double tap sends 1, then 2, and
    // 0 or less still taps once. The first hit is the answer, since a tap may change what lies
    // under the point.
    for (int i = 1; i <= std::max(1, taps); ++i) {
        Finger finger(root, pointInRoot, i);
        if (i == 1) hit = finger.hitView();
        finger.lift();
    }
    return hit;
}

std::shared_ptr<View> longPress(const std::shared_ptr<View>& view, double seconds) {
    Finger finger(view);
    core::RunLoop::main().advance(seconds);
    // Read before the lift, whose callbacks may let the view go.
    auto hit = finger.hitView();
    finger.lift();
    return hit;
}

void drag(const std::shared_ptr<View>& view, Point from, Point to, int steps) {
    auto root = input_cpp::laidOutRoot(view);
    if (!root) return;
    // Both ends are fixed in root coordinates before the finger lands, so a view that moves under
    // the drag doesn't bend the path.
    Point start = view->convertPointTo(from, nullptr), end = view->convertPointTo(to, nullptr);
    Finger finger(root, start);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // From 0 to 100 in 5 steps gives 20, 40, 60, 80 and 100. The last move reaches the end
        // point, so the lift adds no movement.
        double f = double(i) / steps;
        finger.moveTo({start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f});
    }
    finger.lift();
}

void pan(const std::shared_ptr<View>& view, Point translation, int steps) {
    if (!view) return;
    Point centre{view->bounds().midX(), view->bounds().midY()};
    drag(view, centre, {centre.x + translation.x, centre.y + translation.y}, steps);
}

void swipe(const std::shared_ptr<View>& view, SwipeDirection direction, double distance) {
    // y grows downwards, so up is negative.
    Point step{};
    switch (direction) {
        case SwipeDirectionRight: step = {distance, 0}; break;
        case SwipeDirectionLeft: step = {-distance, 0}; break;
        case SwipeDirectionUp: step = {0, -distance}; break;
        case SwipeDirectionDown: step = {0, distance}; break;
    }
    pan(view, step, 3);
}

// --- Keyboard ---

bool typeText(const std::shared_ptr<View>& view, std::string_view text) {
    auto input = input_cpp::focusedInput(view);
    if (!input) return false;
    bool accepted = true;
    std::u16string units = core::text::toUtf16(text);
    for (std::size_t i = 0; i < units.size();) {
        // A code point above U+FFFF takes two UTF-16 units and must go in as one step: "a" and an
        // emoji are three units but two steps.
        bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size();
        std::size_t count = pair ? 2 : 1;
        std::string character = core::text::fromUtf16(std::u16string_view(units).substr(i, count));
        i += count;
        // The end is measured again for each character because an earlier step may have been
        // refused or have changed the text. &= doesn't short-circuit, so the steps after a refusal
        // still run.
        accepted &= input->replaceAsTyped({core::text::utf16Length(input->text()), 0}, character);
    }
    return accepted;
}

bool deleteBackward(const std::shared_ptr<View>& view, int times) {
    auto input = input_cpp::focusedInput(view);
    if (!input) return false;
    bool accepted = true;
    for (int i = 0; i < times; ++i) {
        TextRange last = lastCharacterRange(input->text());
        // Once the text is empty, the remaining rounds do nothing and count as accepted.
        if (last.length > 0) accepted &= input->replaceAsTyped(last, "");
    }
    return accepted;
}

bool clearText(const std::shared_ptr<TextField>& field) {
    // A null field or a refused focus gives false before the clear is tried.
    return input_cpp::focusedInput(field) && field->clearAsUser();
}

void pressReturn(const std::shared_ptr<View>& view) {
    auto input = dynamic_cast<TextInput*>(view.get());
    // Unlike typing, this doesn't take the focus; a view without it ignores the key.
    if (input && view->isFirstResponder()) input->returnKeyPressed();
}

}  // namespace vyx::ui::input
