/*
 * Plays a navigation change as a moveIn transition on the window's layer; the duration it reports
 * is the one the animation runs for.
 */
#include "platform/kits/PushTransitionAnimator.h"

#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

namespace vyx::kits {

double PushTransitionAnimator::transitionDuration(ui::NavigationOperation) const { return kDuration; }

void PushTransitionAnimator::animateTransition(ui::NavigationOperation operation, ui::Window& window) {
    // Any operation other than Push enters from the right.
    const bool push = operation == ui::NavigationOperation::Push;
    window.layer()->addAnimation(ui::LayerAnimation::transition("moveIn", push ? "fromLeft" : "fromRight", kDuration), "");
}

}  // namespace vyx::kits
