#pragma once
// Stands in for the push-transition package: a navigation transition in which the new
// content moves in over the whole window from the left edge on a push, and from the right
// edge on the pop back, 0.5 s each (a "moveIn" layer transition on the window's layer).
//
//   navigation->pushViewController(userCenter, kits::PushTransitionAnimator::create());
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/NavigationTransition.h"

namespace vyx::kits {

class PushTransitionAnimator : public ui::NavigationTransition {
public:
    static constexpr double kDuration = 0.5;

    static std::shared_ptr<PushTransitionAnimator> create() { return std::make_shared<PushTransitionAnimator>(); }

    double transitionDuration(ui::NavigationOperation operation) const override;
    void animateTransition(ui::NavigationOperation operation, ui::Window& window) override;
};

}  // namespace vyx::kits
