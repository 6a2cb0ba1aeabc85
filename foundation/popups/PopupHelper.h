#pragma once
// The one presenter of the panels that slide in from an edge of the screen over a dimmed
// background (share sheet, gift panel, room menu, online-user panel, user card, shop,
// pickers) and leave again on a tap outside them.
//
//   PopupHelper::sharedInstance()->showContentView(userCard, PopupHelper::kPopupDirectionBottom);
//   PopupHelper::sharedInstance()->dismissContentViewWithAction([weak] { ... open the next screen ... });
//
// The panel keeps the size its frame has when handed over and slides in over kShowDuration
// from just outside its edge, while the presenter's window darkens to black at the given
// alpha; hiding slides it back out over kHideDuration, then takes the window off screen
// (key status goes back to the app's main window) and runs the action. The window is made,
// key and visible, by the first show after a dismissal. A show while a panel is up puts the
// new panel on top in the same window and makes it the one the next dismissal slides out;
// that dismissal then removes the window with both. A tap on the dimmed area (the window
// itself, not the panel or anything in it) dismisses at once.
//
// Threading: sharedInstance from any thread; everything else on the main thread.

#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace vyx {

class PopupHelper : public core::Object, public ui::GestureRecognizerDelegate {
public:
    static constexpr int kPopupDirectionTop = 100001;
    static constexpr int kPopupDirectionBottom = 100002;
    static constexpr int kPopupDirectionLeft = 100003;
    static constexpr int kPopupDirectionRight = 100004;
    static constexpr double kDefaultDimAlpha = 0.6;
    static constexpr double kShowDuration = 0.3;
    static constexpr double kHideDuration = 0.2;

    static std::shared_ptr<PopupHelper> sharedInstance();

    // With the dim alpha 0.6.
    void showContentView(const ui::ViewPtr& contentView, int direction);
    // An alpha of 0 leaves the screen undimmed. A direction other than the four keeps the
    // panel where its frame puts it.
    void showContentView(const ui::ViewPtr& contentView, double alpha, int direction);

    void dismissContentView();
    // The action runs once the panel has gone and the window is off screen.
    void dismissContentViewWithAction(std::function<void()> action);

    // Takes the window off screen at once with every panel in it, without sliding: for when
    // the screens the panels belong to are gone (the app's root screen was replaced). A
    // dismissal under way still runs its action when its slide would have ended.
    void removeAllContentViewsAtOnce();

    // The presenter's window while a panel is up (until the end of the next dismissal).
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    const ui::ViewPtr& contentView() const { return contentView_; }
    int direction() const { return direction_; }

    // Answers the window's recognizer: a touch on the window itself dismisses the panel.
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;

    void resetForTesting();

private:
    PopupHelper() = default;
    void makeWindow();
    void tearDown(const ui::ViewPtr& dismissedPanel, unsigned dismissal);
    void takeWindowAway();

    std::shared_ptr<ui::Window> window_;
    ui::ViewPtr contentView_;
    int direction_ = 0;
    unsigned shows_ = 0;  // a dismissal's end leaves alone what was shown after it began
};

}  // namespace vyx
