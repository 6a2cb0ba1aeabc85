#pragma once
// What the two carousel packages share: a strip of pages of which one is current, that
// moves on by itself on a timer, flips with a drag when dragging is allowed, and reports a
// tap with the index of the page under the finger. PagedCarousel and CyclingCarousel derive
// from it and decide what a page is and where it sits.
//
// The timer runs on the main run loop's clock and holds the carousel weakly: a carousel
// that is released stops, and fires nothing more. Endless carousels wrap from the last page
// to the first (and back); others stop at either end.
//
// Threading: main thread only.

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace vyx::kits {

class Carousel : public ui::View {
public:
    explicit Carousel(const ui::Rect& frame = {});
    ~Carousel() override;

    int currentIndex() const { return currentIndex_; }
    // Makes page `index` current; out of range wraps when endless, else is ignored.
    void scrollToIndex(int index);

    bool isVertical() const { return vertical_; }
    void setVertical(bool vertical);
    bool isEndless() const { return endless_; }
    void setEndless(bool endless) { endless_ = endless; }
    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool autoScroll);
    double autoScrollInterval() const { return autoScrollInterval_; }
    void setAutoScrollInterval(double seconds);
    bool userDragEnabled() const { return userDragEnabled_; }
    void setUserDragEnabled(bool enabled);
    // The running timer, if any; for tests that check it stops.
    bool isTimerRunning() const { return timer_ && timer_->valid(); }

protected:
    // Builds the recognizers; subclasses call it from create(), once the view is shared.
    void installGestures();
    // Keeps the current index within a new page count and restarts the timer.
    void pagesReloaded();

    virtual int pageCount() const = 0;
    // The page under a point of the carousel, if any.
    virtual int pageIndexAt(ui::Point point) const = 0;
    // The current page changed: place the pages again.
    virtual void currentIndexChanged() { setNeedsLayout(); }
    virtual void pageTapped(int index) = 0;

private:
    void restartTimer();
    void handlePan(ui::PanGestureRecognizer& pan);

    int currentIndex_ = 0;
    bool vertical_ = false;
    bool endless_ = true;
    bool autoScroll_ = true;
    double autoScrollInterval_ = 5;
    bool userDragEnabled_ = true;
    std::shared_ptr<core::Timer> timer_;
    std::shared_ptr<ui::PanGestureRecognizer> pan_;
};

}  // namespace vyx::kits
