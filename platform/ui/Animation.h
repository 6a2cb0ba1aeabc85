#pragma once
// View animations. The changes apply at once (the tree always shows the end state) and the
// completion runs after delay + duration on the main run loop's clock with finished = true;
// completions due at the same time run in the order their animations were started.
//
//   ui::animate(0.3, [&] { panel->setFrame(shown); dim->setAlpha(0.6); },
//               [weak](bool finished) { ... });
//   core::RunLoop::main().advance(0.3);   // a test's manual clock: the completion runs
//
// While the changes run, every change of a view's frame, centre, bounds, transform, alpha
// or background colour (also through layoutIfNeeded, so constraint constants animate) is
// recorded on the view's layer under its key path ("position", "bounds", "transform",
// "opacity", "backgroundColor"; "position-2" and so on while an earlier animation of the
// same path still runs), with from and to values and the timing. A duration of 0 records
// nothing. The Repeat option repeats forever: its completion only runs when cancelled or
// when the view's layer is released.
//
// Cancelling: View::removeAllAnimations (or removing the layer's record, or releasing the
// layer) ends the whole animation at once: its completion reports finished = false on the
// next turn of the run loop, and its end time later does nothing.
//
// Threading: main thread only.

#include <cstdint>
#include <functional>

#include "platform/ui/Layer.h"

namespace vyx::ui {

class View;

enum class AnimationOptions : std::uint32_t {
    None = 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    Repeat = 1u << 3,
    Autoreverse = 1u << 4,
    CurveEaseInOut = 0,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
};

constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b) {
    return AnimationOptions(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool hasOption(AnimationOptions set, AnimationOptions option) {
    return (std::uint32_t(set) & std::uint32_t(option)) == std::uint32_t(option);
}

using AnimationCompletion = std::function<void(bool finished)>;

void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& changes,
             AnimationCompletion completion = {});
void animate(double duration, const std::function<void()>& changes, AnimationCompletion completion = {});

namespace detail {
// Views report their animatable changes here; outside ui::animate it does nothing.
void noteAnimatableChange(View& view, const char* keyPath, AnimationValue from, AnimationValue to);
}  // namespace detail

}  // namespace vyx::ui
