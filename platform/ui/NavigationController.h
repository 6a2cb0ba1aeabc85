#pragma once
// A stack of screens under a navigation bar: push, pop, pop to the root or to a given
// screen, or set the whole stack. The top screen's view fills the area below the bar (or the
// whole view, when the bar is hidden, or translucent and the screen extends under it).
//
//   auto navigation = NavigationController::create(loginWay);
//   window->setRootViewController(navigation);
//   navigation->pushViewController(PhoneLoginVC::create(), true);
//
// Order of calls for each change of the top screen while the controller is on screen:
//   1. the delegate's willShowViewController(new top)
//   2. the old top's viewWillDisappear, the new top's viewWillAppear
//   3. at once (animated = false) or when the transition ends, kScreenTransitionDuration
//      later on the run loop's clock: the old top's viewDidDisappear, the new top's
//      viewDidAppear, the delegate's didShowViewController(new top)
// viewControllers() changes at once; a popped screen still finds its navigationController()
// in its viewWillDisappear (to put the bar back as it found it), and from then on no more:
// a screen that has left the stack pushes and presents nothing (ViewController.h). Screens
// popped from under the top get no appearance calls. A change made while a transition runs
// first ends that one. While a transition runs, the window takes no touches (Window.h).
// While the controller is off screen the stack changes without calls; the top appears
// with the controller (the delegate hears willShow / didShow for a top it has not shown).
//
// Pushing a screen that is already on a stack, a navigation controller, or nothing does
// nothing; so does popping the root.
//
// A screen pushed with a transition of its own (NavigationTransition.h) is pushed animated
// by it, and its animated pop (by any pop that takes it off the top) runs it again: the
// transition says how long the change takes in place of kScreenTransitionDuration and adds
// its animation to the window. The screen's other changes, and a pop without animation,
// are the standard ones.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include <map>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationTransition.h"
#include "platform/ui/ScreenTransition.h"
#include "platform/ui/ViewController.h"

namespace vyx::ui {

class NavigationController;

// Screens take this role over to hide or show the bar for themselves; every call optional.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController& /*navigationController*/,
                                        const ViewControllerPtr& /*viewController*/, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController& /*navigationController*/,
                                       const ViewControllerPtr& /*viewController*/, bool /*animated*/) {}
};

class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> create(ViewControllerPtr root = nullptr);
    NavigationController();
    ~NavigationController() override;

    const std::vector<ViewControllerPtr>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated);
    ViewControllerPtr topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // An animated push or pop has not ended yet.
    bool isTransitioning() const { return transition_.isRunning(); }
    // What this controller presents, else the top screen.
    ViewControllerPtr visibleViewController() const;

    virtual void pushViewController(const ViewControllerPtr& controller, bool animated);
    // Pushes, animated, with the screen's own transition, kept for its later pop.
    void pushViewController(const ViewControllerPtr& controller, NavigationTransitionPtr transition);
    // The popped screen; empty when only the root is left.
    virtual ViewControllerPtr popViewControllerAnimated(bool animated);
    // The popped screens, bottom to top; empty when nothing was popped.
    std::vector<ViewControllerPtr> popToRootViewControllerAnimated(bool animated);
    // Nothing when the screen is not on the stack.
    std::vector<ViewControllerPtr> popToViewController(const ViewControllerPtr& controller, bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return bar_->isHidden(); }
    // Animated, the screen's frame moves over kNavigationBarHideShowDuration (ui::animate).
    void setNavigationBarHidden(bool hidden, bool animated);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The swipe from the screen's left edge that pops the top screen.
    bool isInteractivePopGestureEnabled() const { return interactivePopEnabled_; }
    void setInteractivePopGestureEnabled(bool enabled) { interactivePopEnabled_ = enabled; }
    // The user makes that swipe: pops, animated, when it is enabled and there is a screen
    // to pop; answers whether it did.
    bool swipeBackFromEdge();

    // Where a screen's view goes: below the bar unless the screen extends under it.
    Rect contentFrameFor(const ViewController& controller) const;

protected:
    void loadView() override;
    void forwardAppearanceBegin(bool isAppearing, bool animated) override;
    void forwardAppearanceEnd() override;

private:
    friend class NavigationContainerView;
    bool isOnScreen() const;
    std::vector<ViewControllerPtr> changeStack(std::vector<ViewControllerPtr> controllers, bool animated);
    void finishChange(const ViewControllerPtr& oldTop, const ViewControllerPtr& newTop,
                      const std::vector<ViewControllerPtr>& added, bool oldTopRemoved, bool animated);
    // Puts the top screen's view in place: below the bar, and below `above` when given.
    void installTopView(const ViewPtr& above);
    void layoutContent();
    void tellWillShow(const ViewControllerPtr& controller, bool animated);
    void tellDidShow(const ViewControllerPtr& controller, bool animated);
    // The transition a visible animated change runs: the pushed screen's on its push, the
    // leaving top's on its pop; none for the standard slide.
    NavigationTransitionPtr customTransition(const ViewControllerPtr& oldTop, const ViewControllerPtr& newTop,
                                             bool goingBack, NavigationOperation& operation) const;

    std::vector<ViewControllerPtr> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::weak_ptr<ViewController> lastShown_;
    bool interactivePopEnabled_ = true;
    bool appearingTopIsNew_ = false;
    bool appearingAnimated_ = false;
    ScreenTransition transition_;
    // By screen on the stack (the key is never followed; a screen's entry goes with it).
    std::map<const ViewController*, NavigationTransitionPtr> customTransitions_;
};

inline constexpr double kNavigationBarHideShowDuration = 0.2;

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

}  // namespace vyx::ui
