/*
 * Adds a pan to a navigation stack's view that pops the top screen, and settles who gets a swipe
 * when a handed-over scroll view lies in the way. The pan is its own delegate and decides for
 * itself whether to begin; the scroll view's pan asks an EdgeYield, which refuses when the swipe
 * above it could pop. Both sides use the same isRightward and canPop tests, so they agree on what
 * a back swipe is. Switched-off screens and yields live in two shared lists, and released entries
 * are cleared out when those lists are next changed.
 */
#include "platform/kits/FullscreenPopGesture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/SharedInstances.h"

namespace vyx::kits {
namespace fullscreen_pop_gesture_cpp {

// Screens that switched the swipe off; released screens drop out on the next change.
std::vector<std::weak_ptr<ui::ViewController>>& disabledScreens() {
    static std::vector<std::weak_ptr<ui::ViewController>> screens;
    static std::vector<std::weak_ptr<ui::ViewController>>& enrolled = core::enrolShared(screens);
    return enrolled;
}

bool isRightward(ui::Point translation) {
    // An exact diagonal counts as rightward: (10, 10) passes, (10, -12) does not, and no
    // horizontal movement at all fails.
    return translation.x > 0 && std::abs(translation.x) >= std::abs(translation.y);
}

// The stack's swipe: a pan on the navigation controller's view that is its own delegate.
class PopRecognizer : public ui::PanGestureRecognizer, public ui::GestureRecognizerDelegate {
public:
    explicit PopRecognizer(std::weak_ptr<ui::NavigationController> stack) : stack_(std::move(stack)) {}

    bool canPop() const {
        auto stack = stack_.lock();
        // The size test comes before the top screen is dereferenced, so an empty stack never gets
        // that far.
        if (!stack || !isEnabled() || stack->viewControllers().size() < 2) return false;
        return !FullscreenPopGesture::isInteractivePopDisabled(*stack->topViewController());
    }

    bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override {
        return canPop() && isRightward(translationInView(nullptr));
    }

    void popWhenLifted() {
        // Only a finished pan pops; one that is still moving or was cancelled leaves the stack
        // alone.
        if (state() != ui::GestureState::Ended) return;
        if (auto stack = stack_.lock()) stack->popViewControllerAnimated(true);
    }

private:
    // Weak because the recognizer sits on the stack's own view, and a strong pointer back would
    // keep the stack alive through it.
    std::weak_ptr<ui::NavigationController> stack_;
};

std::shared_ptr<PopRecognizer> recognizerOn(const ui::View& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (auto pop = std::dynamic_pointer_cast<PopRecognizer>(recognizer)) return pop;
    }
    return nullptr;
}

std::shared_ptr<PopRecognizer> recognizerOf(const ui::NavigationController& stack) {
    // Asking must not force the view to load. Without a view there is no swipe to find, since
    // install goes through view().
    const auto& view = stack.viewIfLoaded();
    return view ? recognizerOn(*view) : nullptr;
}

// The swipe of the nearest stack around a view.
std::shared_ptr<PopRecognizer> recognizerAbove(const ui::View& view) {
    // The first match wins, so with nested stacks the inner one decides, even when it cannot pop
    // and the outer one could.
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        if (auto pop = recognizerOn(*ancestor)) return pop;
    }
    return nullptr;
}

// Sits as the delegate of a handed-over scroll view's own pan.
class EdgeYield : public ui::GestureRecognizerDelegate {
public:
    explicit EdgeYield(std::weak_ptr<ui::ScrollView> scrollView) : scrollView_(std::move(scrollView)) {}

    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override {
        auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
        auto scrollView = scrollView_.lock();
        if (!pan || !scrollView) return true;
        ui::Point translation = pan->translationInView(nullptr);
        // Where the finger came down: its present position less the distance moved. At x = 52
        // after moving 12 the start is 40, which still counts as the edge; at 53 it is 41 and the
        // scroll view keeps the drag.
        double startX = pan->locationInView(nullptr).x - translation.x;
        if (!isRightward(translation) || startX > FullscreenPopGesture::kLeftEdgeWidth) return true;
        auto pop = recognizerAbove(*scrollView);
        // The scroll view gives way only if the pop could really happen; over a root screen or a
        // switched-off one it scrolls as usual.
        return !(pop && pop->canPop());
    }

    // An expired pointer locks to null and so matches no scroll view, not even a new one at the
    // old address.
    bool serves(const ui::ScrollView& scrollView) const { return scrollView_.lock().get() == &scrollView; }
    bool expired() const { return scrollView_.expired(); }

private:
    std::weak_ptr<ui::ScrollView> scrollView_;
};

// Recognizers hold their delegates weakly: the kit keeps the scroll views' ones alive.
std::vector<std::shared_ptr<EdgeYield>>& edgeYields() {
    static std::vector<std::shared_ptr<EdgeYield>> yields;
    static std::vector<std::shared_ptr<EdgeYield>>& enrolled = core::enrolShared(yields);
    return enrolled;
}

}  // namespace fullscreen_pop_gesture_cpp

std::shared_ptr<ui::PanGestureRecognizer> FullscreenPopGesture::install(
    const std::shared_ptr<ui::NavigationController>& stack) {
    using namespace fullscreen_pop_gesture_cpp;
    const auto& view = stack->view();
    if (auto existing = recognizerOn(*view)) return existing;
    auto pop = std::make_shared<PopRecognizer>(stack);
    pop->setDelegate(pop);
    // The cast holds because this action is attached only to the PopRecognizer made here. Using
    // the argument instead of capturing pop keeps the recognizer from owning itself.
    pop->addTarget(nullptr, [](ui::GestureRecognizer& recognizer) {
        static_cast<PopRecognizer&>(recognizer).popWhenLifted();
    });
    view->addGestureRecognizer(pop);
    stack->setInteractivePopGestureEnabled(false);
    return pop;
}

bool FullscreenPopGesture::isEnabled(const ui::NavigationController& stack) {
    auto pop = fullscreen_pop_gesture_cpp::recognizerOf(stack);
    return pop && pop->isEnabled();
}

void FullscreenPopGesture::setEnabled(const std::shared_ptr<ui::NavigationController>& stack, bool enabled) {
    // Even switching a stack off installs the kit first, which also turns off the platform's edge
    // swipe.
    install(stack)->setEnabled(enabled);
}

bool FullscreenPopGesture::isInteractivePopDisabled(const ui::ViewController& screen) {
    const auto& screens = fullscreen_pop_gesture_cpp::disabledScreens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const auto& weak) { return weak.lock().get() == &screen; });
}

void FullscreenPopGesture::setInteractivePopDisabled(const std::shared_ptr<ui::ViewController>& screen,
                                                     bool disabled) {
    auto& screens = fullscreen_pop_gesture_cpp::disabledScreens();
    // Dropping the screen's own entry first means repeated calls leave one entry at most, and
    // allowing the swipe again is simply having none.
    std::erase_if(screens, [&](const auto& weak) {
        auto held = weak.lock();
        return !held || held == screen;
    });
    if (disabled) screens.push_back(screen);
}

void FullscreenPopGesture::handOver(const std::shared_ptr<ui::ScrollView>& scrollView) {
    using namespace fullscreen_pop_gesture_cpp;
    if (isHandedOver(*scrollView)) return;
    auto& yields = edgeYields();
    std::erase_if(yields, [](const auto& yield) { return yield->expired(); });
    auto yield = std::make_shared<EdgeYield>(scrollView);
    // The list must own the yield before this function returns, or the scroll view's pan would be
    // left with an expired delegate.
    yields.push_back(yield);
    scrollView->panGestureRecognizer()->setDelegate(yield);
}

bool FullscreenPopGesture::isHandedOver(const ui::ScrollView& scrollView) {
    const auto& yields = fullscreen_pop_gesture_cpp::edgeYields();
    return std::any_of(yields.begin(), yields.end(), [&](const auto& yield) { return yield->serves(scrollView); });
}

}  // namespace vyx::kits
