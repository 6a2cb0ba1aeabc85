/*
 * Moves a current page index by timer, drag or direct call, while subclasses decide what the pages
 * are and where they sit. Timer and drag both go through scrollToIndex, which wraps or refuses an
 * index out of range and reports only real changes. A subclass has to call installGestures once a
 * shared_ptr owns the view, and pagesReloaded when its pages change, since that also decides
 * whether the timer runs.
 */
#include "platform/kits/Carousel.h"

namespace vyx::kits {

namespace carousel_cpp {

// How far a drag must travel along the carousel to flip a page.
constexpr double kFlipDistance = 20;

}  // namespace carousel_cpp

Carousel::Carousel(const ui::Rect& frame) : ui::View(frame) {}

Carousel::~Carousel() {
    if (timer_) timer_->invalidate();
}

void Carousel::installGestures() {
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(shared_from_this(), [weak = weakSelf<Carousel>()](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self || recognizer.state() != ui::GestureState::Ended) return;
        const int index = self->pageIndexAt(recognizer.locationInView(self.get()));
        if (index >= 0 && index < self->pageCount()) self->pageTapped(index);
    });
    addGestureRecognizer(tap);
    pan_ = ui::PanGestureRecognizer::create();
    // Dragging may have been switched off before the recognizer existed, so the stored flag is
    // applied here.
    pan_->setEnabled(userDragEnabled_);
    pan_->addTarget(shared_from_this(), [weak = weakSelf<Carousel>()](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->handlePan(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    addGestureRecognizer(pan_);
}

void Carousel::scrollToIndex(int index) {
    const int count = pageCount();
    if (count <= 0) return;
    if (index < 0 || index >= count) {
        if (!endless_) return;
        // The remainder of a negative number is negative in C++, hence the added count: with 3
        // pages, -1 gives (-1 + 3) % 3 = 2, and 3 gives 0.
        index = ((index % count) + count) % count;
    }
    if (index == currentIndex_) return;
    currentIndex_ = index;
    currentIndexChanged();
}

void Carousel::setVertical(bool vertical) {
    vertical_ = vertical;
    setNeedsLayout();
}

void Carousel::setAutoScroll(bool autoScroll) {
    autoScroll_ = autoScroll;
    restartTimer();
}

void Carousel::setAutoScrollInterval(double seconds) {
    autoScrollInterval_ = seconds;
    restartTimer();
}

void Carousel::setUserDragEnabled(bool enabled) {
    userDragEnabled_ = enabled;
    if (pan_) pan_->setEnabled(enabled);
}

void Carousel::pagesReloaded() {
    const int count = pageCount();
    // An index past the new end goes to the first page, not the last; with no pages it is 0 too.
    if (currentIndex_ >= count) currentIndex_ = 0;
    currentIndexChanged();
    restartTimer();
}

void Carousel::restartTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    // One page has nowhere to go.
    if (!autoScroll_ || autoScrollInterval_ <= 0 || pageCount() < 2) return;
    timer_ = core::Timer::scheduled(autoScrollInterval_, true, [weak = weakSelf<Carousel>()](core::Timer& timer) {
        auto self = weak.lock();
        if (!self) return timer.invalidate();
        // On the last page of a carousel that is not endless this call is ignored, though the
        // timer keeps running.
        self->scrollToIndex(self->currentIndex_ + 1);
    }, core::RunLoopMode::Common);
}

void Carousel::handlePan(ui::PanGestureRecognizer& pan) {
    if (pan.state() != ui::GestureState::Ended) return;
    const ui::Point travel = pan.translationInView(this);
    const double along = vertical_ ? travel.y : travel.x;
    // Dragging left or up brings the next page. Exactly 20 points is enough, and a shorter drag
    // only restarts the timer.
    if (along <= -carousel_cpp::kFlipDistance) scrollToIndex(currentIndex_ + 1);
    if (along >= carousel_cpp::kFlipDistance) scrollToIndex(currentIndex_ - 1);
    // A drag sets the automatic pace anew.
    restartTimer();
}

}  // namespace vyx::kits
