/*
 * Scrolls content by moving the origin of the view's bounds, which is the content offset. A drag,
 * from the pan recognizer or from simulateDrag(), goes through beginDragging(), dragBy() and
 * endDragging(), which picks a resting place and animates to it. Each change of offset ends in
 * didMove(), which asks for layout and tells the delegate, then the observers. stopMotion() raises
 * the counter motion_, and an animation's completion compares it with the value it started with to
 * see whether it is out of date. A hold shared by count keeps the run loop in tracking mode from
 * touch to rest.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace vyx::ui {
namespace scroll_view_cpp {

// How far the content coasts per unit of release velocity (points per millisecond): the
// platform's normal deceleration rate r = 0.998 per millisecond summed over time, r / (1 - r).
constexpr double kCoastMilliseconds = 499;
// Where a pan begins (as PanGestureRecognizer has it): the axis check happens there.
constexpr double kPanStartDistance = 10;

// The run loop stays in tracking mode while any scroll view holds one of these.
int& trackingHolds() {
    static int holds = 0;
    return holds;
}

// The first hold switches tracking on and the last one released switches it off. The pointer
// itself is null, but shared_ptr still runs its deleter when the last copy goes, and that gives
// the hold back.
std::shared_ptr<void> holdTracking() {
    if (trackingHolds()++ == 0) core::RunLoop::main().setTracking(true);
    return std::shared_ptr<void>(nullptr, [](std::nullptr_t) {
        if (--trackingHolds() == 0) core::RunLoop::main().setTracking(false);
    });
}

// The scroll view's drag: a pan that also measures the finger's speed, and that leaves the
// touch to others when the finger moves along an axis the view cannot scroll.
class ScrollPan : public PanGestureRecognizer {
public:
    std::function<bool(Point translation)> mayDragAlong;

    // Points per second, from the last two moments the finger was seen at.
    Point velocity() const { return velocity_; }

    // Starts the measurement afresh, so that no speed is left over from the previous drag.
    void touchesBegan(const Touch& touch) override {
        velocity_ = {};
        last_ = touch;
        PanGestureRecognizer::touchesBegan(touch);
    }
    void touchesMoved(const Touch& touch) override {
        measure(touch);
        // The axis is checked only until the pan begins; after that the finger may turn freely. It
        // has to happen before the base class sees the move, since that would begin the pan at the
        // same distance. A move of (6, 8) is exactly 10 long and is checked.
        if (state() == GestureState::Possible) {
            Point moved = translationInView(nullptr);
            if (std::hypot(moved.x, moved.y) >= kPanStartDistance && mayDragAlong && !mayDragAlong(moved)) {
                setState(GestureState::Failed);
                return;
            }
        }
        PanGestureRecognizer::touchesMoved(touch);
    }
    void touchesEnded(const Touch& touch) override {
        // Measured once more on release: a finger that rested in place until a later timestamp
        // gets speed 0, so the content does not coast.
        measure(touch);
        PanGestureRecognizer::touchesEnded(touch);
    }

private:
    void measure(const Touch& touch) {
        // Moving 5 points in 0.01 seconds gives 500 points per second. Two touches with the same
        // timestamp keep the earlier speed, which avoids a division by zero, but the new location
        // still becomes the starting point of the next measurement.
        double elapsed = touch.timestamp - last_.timestamp;
        if (elapsed > 0)
            velocity_ = {(touch.location.x - last_.location.x) / elapsed, (touch.location.y - last_.location.y) / elapsed};
        if (elapsed > 0 || touch.location != last_.location) last_ = touch;
    }

    Touch last_;
    Point velocity_;
};

// Runs the observers whose owners live; a copy, since an observer may add another.
template <class... Args>
void tell(std::vector<std::pair<std::weak_ptr<const void>, std::function<void(Args...)>>>& observers, Args... args) {
    // Entries of dead owners are removed before the copy is made. The owner is checked again
    // before each call, because an earlier observer may have released a later one's owner.
    std::erase_if(observers, [](const auto& entry) { return entry.first.expired(); });
    auto current = observers;
    for (const auto& [owner, observer] : current) {
        if (!owner.expired()) observer(args...);
    }
}

}  // namespace scroll_view_cpp

std::shared_ptr<ScrollView> ScrollView::create(const Rect& frame) {
    return std::make_shared<ScrollView>(frame);
}

// What lies outside the window onto the content (a refresh strip above it) is not seen.
ScrollView::ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() = default;

// --- Content ---

void ScrollView::setContentSize(Size size) {
    // Setting the same size tells nobody. A smaller size does not pull the offset back into the
    // content.
    if (size == contentSize_) return;
    contentSize_ = size;
    scroll_view_cpp::tell(contentSizeObservers_);
}

void ScrollView::observeContentSize(const std::shared_ptr<const void>& owner, std::function<void()> observer) {
    // An entry without an owner would count as expired at once, and an empty function would throw
    // when called, so both are ignored.
    if (owner && observer) contentSizeObservers_.emplace_back(owner, std::move(observer));
}

void ScrollView::observeScrolling(const std::shared_ptr<const void>& owner, std::function<void(ScrollEvent)> observer) {
    if (owner && observer) scrollObservers_.emplace_back(owner, std::move(observer));
}

void ScrollView::tellScrollObservers(ScrollEvent event) {
    // Keeps the view alive through the calls, as an observer may drop the last reference to it.
    auto keep = weak_from_this().lock();
    scroll_view_cpp::tell(scrollObservers_, event);
}

// The offset is taken as given, not held to the content's limits. Stopping first makes the
// completion of an earlier animation out of date, so it no longer reports its end.
void ScrollView::setContentOffset(Point offset, bool animated) {
    stopMotion();
    if (!animated) {
        applyOffset(offset);
        return;
    }
    // Already there: no animation runs, so the delegate gets no end call either.
    if (offset == contentOffset()) return;
    unsigned motion = motion_;
    animate(kScrollAnimationDuration, [&] { setBounds({offset, bounds().size}); },
            [weak = weakSelf<ScrollView>(), motion](bool) {
                auto self = weak.lock();
                if (!self || self->motion_ != motion) return;
                if (auto delegate = self->delegate()) delegate->scrollViewDidEndScrollingAnimation(*self);
            });
    // Called once for the whole animation, with the bounds already set to the final offset.
    didMove();
}

Point ScrollView::minimumContentOffset() const {
    return {0.0 - contentInset_.left, 0.0 - contentInset_.top};  // +0 without an inset
}

Point ScrollView::maximumContentOffset() const {
    Point least = minimumContentOffset();
    // Content 1000 high with a bottom inset of 20 in a view 600 high gives 420. For content
    // shorter than the view the minimum is used, so the range is never reversed, which std::clamp
    // requires.
    return {std::max(least.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(least.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

// Finds the offset along one axis that shows the content from `min` to `max` in the part left free
// by the insets. With size 100, inset 10 before and none after, the range 120 to 150 gives 110 for
// Start, 80 for Center and 50 for End. The result is then held to the scroll limits.
double ScrollView::offsetShowing(Axis axis, double min, double max, Alignment alignment) const {
    bool vertical = axis == Axis::Vertical;
    double offset = vertical ? contentOffset().y : contentOffset().x;
    double size = vertical ? bounds().height() : bounds().width();
    double before = vertical ? contentInset_.top : contentInset_.left;
    double after = vertical ? contentInset_.bottom : contentInset_.right;
    // Nearest moves as little as needed. The start is tested first, so a range that sticks out on
    // both sides is aligned to its start; one that is fully visible keeps the offset, without
    // clamping.
    if (alignment == Alignment::Nearest)
        alignment = min < offset + before ? Alignment::Start : max > offset + size - after ? Alignment::End : Alignment::Keep;
    switch (alignment) {
        case Alignment::Start: offset = min - before; break;
        case Alignment::Center: offset = (min + max) / 2 - before - (size - before - after) / 2; break;
        case Alignment::End: offset = max - size + after; break;
        default: return offset;
    }
    double least = vertical ? minimumContentOffset().y : minimumContentOffset().x;
    double most = vertical ? maximumContentOffset().y : maximumContentOffset().x;
    return std::clamp(offset, least, most);
}

void ScrollView::setScrollEnabled(bool enabled) {
    // Kept as well as passed on, because the pan may not exist yet; attachPan() applies it later.
    scrollEnabled_ = enabled;
    if (pan_) pan_->setEnabled(enabled);
}

// --- Dragging ---

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() {
    attachPan();
    return pan_;
}

std::shared_ptr<View> ScrollView::hitTest(Point point) {
    // The constructor cannot attach the pan, so the first hit test does, before the touch is
    // handed out.
    attachPan();
    return View::hitTest(point);
}

void ScrollView::attachPan() {
    // Before the view lives in a shared_ptr it cannot own a recognizer yet.
    if (pan_ || weak_from_this().expired()) return;
    auto pan = std::make_shared<scroll_view_cpp::ScrollPan>();
    // The view owns the pan, so a strong reference here would keep both alive for good.
    pan->mayDragAlong = [weak = weakSelf<ScrollView>()](Point translation) {
        auto self = weak.lock();
        return self && self->mayDragAlong(translation);
    };
    pan->addTarget(nullptr, [](GestureRecognizer& recognizer) {
        auto self = std::dynamic_pointer_cast<ScrollView>(recognizer.view());
        if (!self) return;
        auto& pan = static_cast<scroll_view_cpp::ScrollPan&>(recognizer);
        // Translations are measured in the superview, since the view's own coordinates shift as it
        // scrolls.
        auto superview = self->superview();
        switch (recognizer.state()) {
            case GestureState::Began:
                self->beginDragging();
                // The finger has already moved when the pan begins, so that distance is applied at
                // once.
                self->dragBy(pan.translationInView(superview.get()));
                break;
            case GestureState::Changed: self->dragBy(pan.translationInView(superview.get())); break;
            case GestureState::Ended: self->endDragging(pan.velocity()); break;
            // Without speed the content goes back within its limits, or to the nearest page when
            // paging.
            case GestureState::Cancelled: self->endDragging({}); break;
            default: break;
        }
    });
    pan->setEnabled(scrollEnabled_);
    pan_ = pan;
    addGestureRecognizer(pan_);
}

void ScrollView::simulateDrag(Point translation, Point velocity) {
    if (!scrollEnabled_ || translation == Point{} || !mayDragAlong(translation)) return;
    // The delegate may release the view during these steps.
    auto keep = self<ScrollView>();
    beginDragging();
    dragBy(translation);
    endDragging(velocity);
}

bool ScrollView::canScrollHorizontally() const {
    // Content exactly as large as the view does not scroll, unless bouncing is on for this axis.
    return contentSize_.width + contentInset_.left + contentInset_.right > bounds().width() ||
           (bounces_ && alwaysBounceHorizontal_);
}

bool ScrollView::canScrollVertically() const {
    return contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height() ||
           (bounces_ && alwaysBounceVertical_);
}

bool ScrollView::mayDragAlong(Point translation) const {
    // An exact diagonal such as (5, 5) counts as vertical.
    return std::abs(translation.x) > std::abs(translation.y) ? canScrollHorizontally() : canScrollVertically();
}

void ScrollView::beginDragging() {
    stopMotion();  // a finger on moving content stops it where it is
    // Set after stopMotion(), which releases the tracking hold when no finger is down.
    tracking_ = dragging_ = true;
    if (!trackingHold_) trackingHold_ = scroll_view_cpp::holdTracking();
    dragStartOffset_ = contentOffset();
    if (keyboardDismissMode_ == ScrollViewKeyboardDismissMode::OnDrag)
        if (auto responder = View::firstResponder()) responder->resignFirstResponder();
    if (auto delegate = this->delegate()) delegate->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragBy(Point translation) {
    if (!dragging_) return;
    Point offset = contentOffset();
    // Worked out from the offset at the start, as the translation is the total so far: from 100, a
    // finger 30 to the left gives 130. Adding to the current offset would count earlier movement
    // twice.
    if (canScrollHorizontally()) offset.x = dragStartOffset_.x - translation.x;
    if (canScrollVertically()) offset.y = dragStartOffset_.y - translation.y;
    applyOffset(bounces_ ? offset : clampedOffset(offset));
}

void ScrollView::endDragging(Point fingerVelocity) {
    if (!dragging_) return;
    auto keep = self<ScrollView>();
    // Against the finger, per millisecond (0.0 - v keeps a still finger at +0).
    Point velocity{canScrollHorizontally() ? 0.0 - fingerVelocity.x / 1000 : 0,
                   canScrollVertically() ? 0.0 - fingerVelocity.y / 1000 : 0};
    Point target = restingOffset(velocity);
    if (auto delegate = this->delegate()) delegate->scrollViewWillEndDragging(*this, velocity, target);
    // Clamped again, because the delegate call in between may have changed the limits.
    target = clampedOffset(target);
    // Also true without any speed when the content was pulled past its edge, so it slides back.
    bool decelerate = target != contentOffset();
    tracking_ = dragging_ = false;
    unsigned motion = motion_;
    if (auto delegate = this->delegate()) delegate->scrollViewDidEndDragging(*this, decelerate);
    tellScrollObservers(ScrollEvent::DragEnded);
    // stopMotion() has then run with tracking_ already false and let go of the hold, so there is
    // nothing to clean up here.
    if (motion != motion_) return;  // the delegate or an observer moved the content itself
    if (!decelerate) {
        trackingHold_.reset();
        return;
    }
    decelerating_ = true;
    animate(kDecelerationDuration, [&] { setBounds({target, bounds().size}); },
            [weak = weakSelf<ScrollView>(), motion](bool) {
                auto self = weak.lock();
                if (!self || self->motion_ != motion) return;
                self->decelerating_ = false;
                self->trackingHold_.reset();
                if (auto delegate = self->delegate()) delegate->scrollViewDidEndDecelerating(*self);
            });
    didMove();
}

Point ScrollView::restingOffset(Point velocity) const {
    Point offset = contentOffset();
    Point target = offset;
    if (pagingEnabled_) {
        auto page = [](double at, double start, double pageSize, double speed) {
            // A view without extent has no pages, and dividing by its size must be avoided.
            if (pageSize <= 0) return at;
            double position = at / pageSize, startPage = std::round(start / pageSize);
            // A flick goes on to the next page in its direction, a still finger to the nearest,
            // and at most one page from where the drag began. With pages of 100 and a start at 0,
            // offset 30 gives 100 when moving forward and 0 when still; offset 250 gives 100.
            double page = speed > 0 ? std::ceil(position) : speed < 0 ? std::floor(position) : std::round(position);
            return std::clamp(page, startPage - 1, startPage + 1) * pageSize;
        };
        if (canScrollHorizontally()) target.x = page(offset.x, dragStartOffset_.x, bounds().width(), velocity.x);
        if (canScrollVertically()) target.y = page(offset.y, dragStartOffset_.y, bounds().height(), velocity.y);
    } else {
        // A release at 0.5 points per millisecond coasts 249.5 points, as far as the limits allow.
        target.x += velocity.x * scroll_view_cpp::kCoastMilliseconds;
        target.y += velocity.y * scroll_view_cpp::kCoastMilliseconds;
    }
    return clampedOffset(target);
}

// Only the axes that scroll are held to the content; the others stay where they are.
Point ScrollView::clampedOffset(Point offset) const {
    Point least = minimumContentOffset(), most = maximumContentOffset();
    if (canScrollHorizontally()) offset.x = std::clamp(offset.x, least.x, most.x);
    if (canScrollVertically()) offset.y = std::clamp(offset.y, least.y, most.y);
    return offset;
}

void ScrollView::applyOffset(Point offset) {
    // No move, so neither the delegate nor the observers hear of it.
    if (offset == contentOffset()) return;
    setBounds({offset, bounds().size});
    didMove();
}

void ScrollView::didMove() {
    setNeedsLayout();
    if (auto delegate = this->delegate()) delegate->scrollViewDidScroll(*this);
    tellScrollObservers(ScrollEvent::Scrolled);
}

void ScrollView::stopMotion() {
    // Completions of animations started before this find another number and do nothing.
    ++motion_;
    decelerating_ = false;
    // During a drag the hold stays, so a delegate may set the offset while the finger is down
    // without ending tracking mode.
    if (!tracking_) trackingHold_.reset();
}

}  // namespace vyx::ui
