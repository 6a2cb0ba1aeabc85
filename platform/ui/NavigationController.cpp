/*
 * Keeps a stack of screens, shows the last one together with a navigation bar, and tells the
 * screens and the delegate as that changes. Pushes, pops and replacements meet in changeStack,
 * which compares the old and new stacks and then either completes at once or starts a transition
 * that ends in finishChange. A new change first finishes the one still running, so their callbacks
 * do not interleave. When the controller itself appears or disappears, the forwardAppearance
 * methods pass that on to the top screen.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace vyx::ui {

// The controller's own view: lays out the bar and the top screen with every layout pass.
class NavigationContainerView : public View {
public:
    NavigationContainerView(const Rect& frame, std::weak_ptr<NavigationController> owner)
        : View(frame), owner_(std::move(owner)) {}

protected:
    void layoutSubviews() override {
        if (auto owner = owner_.lock()) owner->layoutContent();
    }

private:
    // Weak because the controller holds this view; a strong reference back would keep both alive.
    std::weak_ptr<NavigationController> owner_;
};

namespace navigation_controller_cpp {

bool contains(const std::vector<ViewControllerPtr>& list, const ViewControllerPtr& controller) {
    return std::find(list.begin(), list.end(), controller) != list.end();
}

}  // namespace navigation_controller_cpp

std::shared_ptr<NavigationController> NavigationController::create(ViewControllerPtr root) {
    auto navigation = std::make_shared<NavigationController>();
    // The root goes in after make_shared, not in the constructor, because changeStack needs a
    // shared pointer to this controller.
    if (root) navigation->setViewControllers({std::move(root)}, false);
    return navigation;
}

NavigationController::NavigationController() : bar_(NavigationBar::create()) {}

NavigationController::~NavigationController() = default;

void NavigationController::loadView() {
    auto container = std::make_shared<NavigationContainerView>(Screen::mainScreen().bounds(),
                                                               weakSelf<NavigationController>());
    container->addSubview(bar_);
    setView(container);
    // Has to follow setView, since layoutContent returns early while no view is loaded.
    layoutContent();
}

// --- The stack ---

ViewControllerPtr NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

void NavigationController::setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated) {
    changeStack(std::move(controllers), animated);
}

void NavigationController::pushViewController(const ViewControllerPtr& controller, bool animated) {
    transition_.finishNow();  // a screen still leaving is free to come back
    // A popped screen keeps its parent until finishChange detaches it, so without the call above
    // this test would refuse it.
    if (!controller || navigation_controller_cpp::contains(stack_, controller) || controller->parentViewController())
        return;
    auto stack = stack_;
    stack.push_back(controller);
    changeStack(std::move(stack), animated);
}

void NavigationController::pushViewController(const ViewControllerPtr& controller, NavigationTransitionPtr transition) {
    const bool pushable = controller && !navigation_controller_cpp::contains(stack_, controller) &&
                          !controller->parentViewController();
    // Stored before the push because changeStack looks it up while it runs. It stays for the later
    // pop and is erased when the screen leaves the stack.
    if (pushable && transition) customTransitions_[controller.get()] = std::move(transition);
    pushViewController(controller, true);
}

ViewControllerPtr NavigationController::popViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return nullptr;
    auto popped = changeStack({stack_.begin(), stack_.end() - 1}, animated);
    return popped.empty() ? nullptr : popped.back();
}

std::vector<ViewControllerPtr> NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<ViewControllerPtr> NavigationController::popToViewController(const ViewControllerPtr& controller,
                                                                         bool animated) {
    auto found = std::find(stack_.begin(), stack_.end(), controller);
    // Nothing is popped when the screen is unknown or already on top. Otherwise it stays: from [A,
    // B, C], going to A removes and returns B and C, in stack order.
    if (found == stack_.end() || found + 1 == stack_.end()) return {};
    return changeStack({stack_.begin(), found + 1}, animated);
}

bool NavigationController::swipeBackFromEdge() {
    if (!interactivePopEnabled_ || stack_.size() < 2) return false;
    popViewControllerAnimated(true);
    return true;
}

// Appearing counts too, so a change made while the controller is still coming in runs as a
// transition; in other states changeStack completes it at once.
bool NavigationController::isOnScreen() const {
    return appearanceState() == AppearanceState::Appearing || appearanceState() == AppearanceState::Appeared;
}

std::vector<ViewControllerPtr> NavigationController::changeStack(std::vector<ViewControllerPtr> controllers,
                                                                 bool animated) {
    using navigation_controller_cpp::contains;
    transition_.finishNow();
    // Holds this controller until the change is made: the screens and the delegate are called
    // below and may drop the last reference to it.
    auto keep = self<NavigationController>();

    std::vector<ViewControllerPtr> stack;
    for (auto& controller : controllers) {
        // Entries that cannot be stacked are left out without an error: [A, null, A, B] becomes
        // [A, B]. A screen that belongs to another parent is left out too.
        if (!controller || controller.get() == this || contains(stack, controller) ||
            std::dynamic_pointer_cast<NavigationController>(controller))
            continue;
        auto parent = controller->parentViewController();
        if (parent && parent.get() != this) continue;
        stack.push_back(std::move(controller));
    }

    auto oldStack = std::move(stack_);
    auto oldTop = oldStack.empty() ? nullptr : oldStack.back();
    std::vector<ViewControllerPtr> removed, added;
    for (const auto& controller : oldStack) {
        if (!contains(stack, controller)) removed.push_back(controller);
    }
    for (const auto& controller : stack) {
        if (!contains(oldStack, controller)) added.push_back(controller);
    }
    // In place before the first callback of this change, so a screen that asks for the top from
    // one gets the new top.
    stack_ = std::move(stack);
    auto newTop = topViewController();

    for (const auto& controller : added) addChildViewController(controller);
    // A leaving old top is handled apart from the other removed screens: it may still be visible,
    // so it is told now that it will leave but is detached only when the change finishes.
    bool oldTopRemoved = oldTop && contains(removed, oldTop);
    // Screens taken from under the top leave without being seen.
    for (const auto& controller : removed) {
        if (controller == oldTop) continue;
        controller->willMoveToParentViewController(nullptr);
        controller->detachFromParent();
        controller->didMoveToParentViewController(nullptr);
    }
    if (oldTopRemoved) oldTop->willMoveToParentViewController(nullptr);

    if (oldTop == newTop || !isOnScreen()) {
        // Nothing to show now: the new top appears with this controller.
        if (oldTop != newTop && oldTop && oldTop->isViewLoaded() && isViewLoaded() &&
            oldTop->viewIfLoaded()->superview() == viewIfLoaded())
            oldTop->viewIfLoaded()->removeFromSuperview();
        // Null tops leave out the appearance and delegate calls, so only the added screens hear
        // from this. The old top's removal is passed as false because it is completed just below.
        finishChange(nullptr, nullptr, added, false, animated);
        if (oldTopRemoved) {
            oldTop->detachFromParent();
            oldTop->didMoveToParentViewController(nullptr);
        }
        for (const auto& controller : removed) customTransitions_.erase(controller.get());
        return removed;
    }

    // The direction follows from the stacks, not from the method called: from [A, B, C], setting
    // [A, B] goes back, while setting [A, D] is a push.
    bool goingBack = newTop && contains(oldStack, newTop);
    // Going back, the returning view is put under the old top's view, which can then move away and
    // uncover it. On a push the new view goes directly below the bar, over the old one.
    installTopView(goingBack && oldTop ? oldTop->viewIfLoaded() : nullptr);
    if (newTop) tellWillShow(newTop, animated);
    if (oldTop) oldTop->beginAppearanceTransition(false, animated);
    // Told it is leaving, the old top reaches the stack no more: a reply or timer of its own
    // that lands while it slides out must not push over the screen coming back.
    if (oldTopRemoved) oldTop->leftNavigationStack_ = true;
    // Each begin here gets its matching end in finishChange, in the same order, old top first.
    if (newTop) newTop->beginAppearanceTransition(true, animated);
    auto weak = weakSelf<NavigationController>();
    // The controller is captured weakly so that a running transition does not keep it alive. The
    // screens are captured strongly and so last until the end even if the caller ignores the
    // returned list.
    auto finish = [weak, oldTop, newTop, added, oldTopRemoved, animated] {
        if (auto self = weak.lock()) self->finishChange(oldTop, newTop, added, oldTopRemoved, animated);
    };
    NavigationOperation operation = NavigationOperation::Push;
    auto custom = animated ? customTransition(oldTop, newTop, goingBack, operation) : nullptr;
    // Must come after the lookup above, since a pop uses the transition stored for the leaving
    // screen. The keys are raw addresses, so an entry left behind could be taken for that of a
    // later screen at the same address.
    for (const auto& controller : removed) customTransitions_.erase(controller.get());
    if (!custom) {
        transition_.start(animated, std::move(finish));
        return removed;
    }
    // Without a window the custom animation is left out, but the change still takes its duration
    // and finishes in the same way.
    if (auto window = std::dynamic_pointer_cast<Window>(view()->window())) custom->animateTransition(operation, *window);
    transition_.startFor(custom->transitionDuration(operation), std::move(finish));
    return removed;
}

NavigationTransitionPtr NavigationController::customTransition(const ViewControllerPtr& oldTop,
                                                               const ViewControllerPtr& newTop, bool goingBack,
                                                               NavigationOperation& operation) const {
    // The transition belongs to the screen that moves: the arriving one on a push, the leaving one
    // on a pop. One given with a push therefore also serves the pop of that screen.
    const auto& moving = goingBack ? oldTop : newTop;
    auto found = moving ? customTransitions_.find(moving.get()) : customTransitions_.end();
    if (found == customTransitions_.end()) return nullptr;
    operation = goingBack ? NavigationOperation::Pop : NavigationOperation::Push;
    return found->second;
}

void NavigationController::finishChange(const ViewControllerPtr& oldTop, const ViewControllerPtr& newTop,
                                        const std::vector<ViewControllerPtr>& added, bool oldTopRemoved,
                                        bool animated) {
    // The view stays if its screen is the top again or if it has been moved to another parent
    // meanwhile.
    if (oldTop && oldTop != topViewController() && oldTop->isViewLoaded() &&
        oldTop->viewIfLoaded()->superview() == viewIfLoaded())
        oldTop->viewIfLoaded()->removeFromSuperview();
    if (oldTopRemoved) oldTop->detachFromParent();
    if (oldTop) oldTop->endAppearanceTransition();
    if (newTop) newTop->endAppearanceTransition();
    if (oldTopRemoved) oldTop->didMoveToParentViewController(nullptr);
    for (const auto& controller : added) {
        // A callback above may have taken an added screen out again; it is then not told that it
        // arrived.
        if (controller->parentViewController().get() == this) controller->didMoveToParentViewController(self<ViewController>());
    }
    if (newTop) tellDidShow(newTop, animated);
}

// --- Appearance ---

void NavigationController::forwardAppearanceBegin(bool isAppearing, bool animated) {
    transition_.finishNow();
    auto top = topViewController();
    if (!top) return;
    if (isAppearing) {
        installTopView(nullptr);
        // When the controller comes back with the same top as before, the delegate is not told
        // again; it hears only of a top that differs from the last one announced.
        appearingTopIsNew_ = lastShown_.lock() != top;
        appearingAnimated_ = animated;
        if (appearingTopIsNew_) tellWillShow(top, animated);
    }
    top->beginAppearanceTransition(isAppearing, animated);
}

void NavigationController::forwardAppearanceEnd() {
    auto top = topViewController();
    if (!top) return;
    top->endAppearanceTransition();
    // Disappearances end here as well; the state check keeps them from being announced as a show.
    if (appearanceState() == AppearanceState::Appeared && appearingTopIsNew_) {
        appearingTopIsNew_ = false;
        tellDidShow(top, appearingAnimated_);
    }
}

void NavigationController::tellWillShow(const ViewControllerPtr& controller, bool animated) {
    if (auto delegate = delegate_.lock()) delegate->willShowViewController(*this, controller, animated);
}

void NavigationController::tellDidShow(const ViewControllerPtr& controller, bool animated) {
    if (lastShown_.lock() == controller) return;
    // Recorded before the call, so a delegate that changes the stack from inside it does not cause
    // a second announcement of the same screen.
    lastShown_ = controller;
    if (auto delegate = delegate_.lock()) delegate->didShowViewController(*this, controller, animated);
}

// --- Bar and layout ---

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (hidden == bar_->isHidden()) return;
    // Both steps belong in one block: hiding the bar can change the top screen's frame, which then
    // moves within the same animation.
    auto apply = [this, hidden] {
        bar_->setHidden(hidden);
        layoutContent();
    };
    if (animated) animate(kNavigationBarHideShowDuration, apply);
    else apply();
}

Rect NavigationController::contentFrameFor(const ViewController& controller) const {
    Rect bounds = isViewLoaded() ? viewIfLoaded()->bounds() : Screen::mainScreen().bounds();
    double top = 0;
    // A screen reaches under the bar only if the bar is translucent and the screen extends to the
    // top edge; its frame then starts at 0, as with a hidden bar. Otherwise a 20 high status bar
    // gives 20 + 44 = 64, leaving 603 of a height of 667.
    bool underBar = bar_->isTranslucent() && (controller.edgesForExtendedLayout() & RectEdgeTop);
    if (!bar_->isHidden() && !underBar)
        top = Application::sharedApplication().statusBarFrame().height() + kNavigationBarHeight;
    return Rect{0, top, bounds.width(), std::max(0.0, bounds.height() - top)};
}

void NavigationController::installTopView(const ViewPtr& above) {
    auto top = topViewController();
    if (!top || !isViewLoaded()) return;
    const auto& view = top->view();
    // A view already in the container keeps its place in the order; only its frame and the bar's
    // item are brought up to date.
    if (view->superview() != viewIfLoaded()) {
        if (above && above->superview() == viewIfLoaded()) viewIfLoaded()->insertSubviewBelow(view, above);
        else viewIfLoaded()->insertSubviewBelow(view, bar_);
    }
    view->setFrame(contentFrameFor(*top));
    // The bar changes to the new screen's item here, at the start of a transition and not at its
    // end.
    bar_->setTopItem(top->navigationItem());
}

void NavigationController::layoutContent() {
    if (!isViewLoaded()) return;
    double statusBar = Application::sharedApplication().statusBarFrame().height();
    // Set even while the bar is hidden, so that it is in place when shown again.
    bar_->setFrame(Rect{0, statusBar, viewIfLoaded()->bounds().width(), kNavigationBarHeight});
    // Only the top screen is resized; one below it gets its frame from installTopView when it
    // returns.
    auto top = topViewController();
    if (top && top->isViewLoaded() && top->viewIfLoaded()->superview() == viewIfLoaded())
        top->viewIfLoaded()->setFrame(contentFrameFor(*top));
}

}  // namespace vyx::ui
