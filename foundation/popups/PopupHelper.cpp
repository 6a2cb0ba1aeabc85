/*
 * Slides panels in and out inside one window of its own, which the first show makes and the end of
 * a dismissal takes away. A show places the panel off screen, adds it to the window and animates
 * it to its edge; a dismissal animates it back and cleans up in the animation's completion. Shows
 * can arrive before that completion runs, so shows_ numbers them, and a dismissal compares the
 * number it started with to the current one to decide whether the whole window goes or just its
 * own panel.
 */
#include "foundation/popups/PopupHelper.h"

#include <vector>

#include "platform/core/SharedInstances.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"

namespace vyx {
namespace popup_helper_cpp {

// Just outside the screen on the panel's side; the other coordinate stays.
ui::Rect offScreenFrame(ui::Rect frame, int direction) {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    switch (direction) {
        case PopupHelper::kPopupDirectionTop: frame.origin.y = -frame.height(); break;
        // On a 667-point-high screen a bottom panel waits at y = 667, just below the last visible
        // row.
        case PopupHelper::kPopupDirectionBottom: frame.origin.y = screen.height(); break;
        case PopupHelper::kPopupDirectionLeft: frame.origin.x = -frame.width(); break;
        case PopupHelper::kPopupDirectionRight: frame.origin.x = screen.width(); break;
        default: break;
    }
    return frame;
}

// Against the panel's side of the screen.
ui::Rect shownFrame(ui::Rect frame, int direction) {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    switch (direction) {
        case PopupHelper::kPopupDirectionTop: frame.origin.y = 0; break;
        // A 300-point-high panel on a 667-point-high screen rests at y = 367.
        case PopupHelper::kPopupDirectionBottom: frame.origin.y = screen.height() - frame.height(); break;
        case PopupHelper::kPopupDirectionLeft: frame.origin.x = 0; break;
        case PopupHelper::kPopupDirectionRight: frame.origin.x = screen.width() - frame.width(); break;
        default: break;
    }
    return frame;
}

}  // namespace popup_helper_cpp

std::shared_ptr<PopupHelper> PopupHelper::sharedInstance() {
    static const std::shared_ptr<PopupHelper> instance = core::enrolShared(std::shared_ptr<PopupHelper>(new PopupHelper()));
    return instance;
}

void PopupHelper::showContentView(const ui::ViewPtr& contentView, int direction) {
    showContentView(contentView, kDefaultDimAlpha, direction);
}

void PopupHelper::showContentView(const ui::ViewPtr& contentView, double alpha, int direction) {
    if (!contentView) return;
    // Makes every dismissal already under way an older one, so its completion will not take down
    // the window this panel uses.
    ++shows_;
    contentView_ = contentView;
    direction_ = direction;
    const ui::Rect frame = contentView->frame();
    // The start position is set outside the animation block, so that the slide begins here and not
    // at the frame handed over.
    contentView->setFrame(popup_helper_cpp::offScreenFrame(frame, direction));
    if (!window_) makeWindow();
    window_->addSubview(contentView);
    // The captures are by reference, which relies on animate running this block before it returns.
    ui::animate(kShowDuration, 0, ui::AnimationOptions::CurveEaseInOut, [&] {
        window_->setBackgroundColor(ui::Color::black().withAlpha(alpha));
        contentView->setFrame(popup_helper_cpp::shownFrame(frame, direction));
    });
}

void PopupHelper::makeWindow() {
    window_ = ui::Window::create();
    window_->setBackgroundColor(ui::Color::clear());
    window_->setUserInteractionEnabled(true);
    auto outside = ui::GestureRecognizer::create();
    // The recognizer gets no target: the dismissal happens in the delegate's answer to whether it
    // should receive a touch.
    outside->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(self<PopupHelper>()));
    window_->addGestureRecognizer(outside);
    window_->makeKeyAndVisible();
}

void PopupHelper::dismissContentView() {
    dismissContentViewWithAction([] {});
}

void PopupHelper::dismissContentViewWithAction(std::function<void()> action) {
    auto panel = contentView_;
    const int direction = direction_;
    // With panel A as show 1, its dismissal keeps 1; if B is shown meanwhile, shows_ is 2 and the
    // completion removes A only.
    const unsigned dismissal = shows_;
    ui::animate(kHideDuration, [&] {
        if (window_) window_->setBackgroundColor(ui::Color::clear());
        if (panel) panel->setFrame(popup_helper_cpp::offScreenFrame(panel->frame(), direction));
    // The panel's layer holds this completion through its animation: a strong capture would
    // keep the panel (and whatever it reports to) alive when the completion never runs.
    }, [weak = weakSelf<PopupHelper>(), leaving = std::weak_ptr<ui::View>(panel), dismissal,
        action = std::move(action)](bool) {
        // Cleaning up comes before the action, so an action that shows another panel gets a new
        // window that this dismissal no longer touches.
        if (auto self = weak.lock()) self->tearDown(leaving.lock(), dismissal);
        if (action) action();
    });
}

void PopupHelper::tearDown(const ui::ViewPtr& dismissedPanel, unsigned dismissal) {
    // Reached when nothing was shown, or when an earlier dismissal or removeAllContentViewsAtOnce
    // has already taken the window.
    if (!window_) return;
    if (dismissal != shows_) {
        // Another panel came up while this one left: only this one goes.
        if (dismissedPanel && dismissedPanel != contentView_ && dismissedPanel->superview() == window_) {
            dismissedPanel->removeFromSuperview();
        }
        return;
    }
    takeWindowAway();
}

void PopupHelper::removeAllContentViewsAtOnce() {
    // A dismissal under way finds no window, or one a later show made, which it leaves.
    if (window_) takeWindowAway();
}

void PopupHelper::takeWindowAway() {
    // Callers make sure window_ is set. Moving it out first means that code called during the
    // removal finds no window, while the local keeps it alive to the end. shows_ is not reset,
    // since a restarted count could match the number a pending dismissal holds.
    auto window = std::move(window_);
    contentView_.reset();
    window->setHidden(true);
    // Loops over copies, because removal changes the window's own lists.
    for (const auto& recognizer : std::vector(window->gestureRecognizers())) window->removeGestureRecognizer(recognizer);
    for (const auto& panel : std::vector(window->subviews())) panel->removeFromSuperview();
}

bool PopupHelper::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& /*recognizer*/, const ui::Touch& touch) {
    // The check for a missing window is needed: a touch whose view has expired locks to null,
    // which would equal a null window_.
    if (!window_ || touch.view.lock() != window_) return false;
    dismissContentView();
    return true;
}

void PopupHelper::resetForTesting() {
    if (window_) window_->setHidden(true);
    window_.reset();
    contentView_.reset();
    direction_ = 0;
    shows_ = 0;
}

}  // namespace vyx
