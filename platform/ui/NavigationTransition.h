#pragma once
// A screen's own look for being pushed onto a navigation stack and popped off it again, in
// place of the standard slide: how long the change takes, and what it shows (animations it
// adds to the window's layer, where tests read them). The navigation controller asks the
// transition a screen was pushed with on that push and again on that screen's animated pop.
//
//   navigation->pushViewController(userCenter, kits::PushTransitionAnimator::create());
//
// Threading: main thread only.

#include <memory>

namespace vyx::ui {

class Window;

enum class NavigationOperation { Push, Pop };

class NavigationTransition {
public:
    virtual ~NavigationTransition() = default;
    // Seconds from the start of the change to its end calls (viewDidAppear and the rest).
    virtual double transitionDuration(NavigationOperation operation) const = 0;
    // Runs the change's look over the window the stack is shown in.
    virtual void animateTransition(NavigationOperation operation, Window& window) = 0;
};

using NavigationTransitionPtr = std::shared_ptr<NavigationTransition>;

}  // namespace vyx::ui
