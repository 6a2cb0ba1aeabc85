#pragma once
// A view that shows a movable window onto a larger content area: the content offset is the
// origin of its bounds, so subviews placed in content coordinates move as it scrolls. Table
// and collection views build on it. The owner sets the content size; the delegate hears
// every movement and the phases of a drag.
//
//   auto pages = ScrollView::create({0, 0, 375, 600});
//   pages->setContentSize({375 * 5, 600});
//   pages->setPagingEnabled(true);
//   pages->simulateDrag({-200, 0}, {-800, 0});   // a flick to the left: settles on page 1
//
// It clips its subviews to its bounds, as the platform's scroll views do.
//
// Movement. Every change of the offset, by code or by a drag, tells the delegate
// scrollViewDidScroll and marks the view for layout. An animated setContentOffset applies
// at once, is recorded as a "bounds" animation on the layer, and tells
// scrollViewDidEndScrollingAnimation kScrollAnimationDuration later.
//
// Dragging, as the user does it: a finger drag on the view or any of its subviews (the view
// carries a pan recognizer) or simulateDrag. A drag scrolls only along an axis whose
// content (with the insets) is larger than the bounds, or that always bounces (with
// bounces on); when the finger mostly moves along an axis that cannot scroll, the view
// leaves the touch to others. While the finger is down and while the content decelerates
// the main run loop is in tracking mode (default-mode timers wait). The phases reach the
// delegate in the platform's order: willBeginDragging, didScroll as the content follows the
// finger (past the ends only when it bounces), willEndDragging with the release velocity
// and the offset the content will come to rest at (the delegate may change it),
// didEndDragging(willDecelerate), and, when the content still moves after the release,
// didScroll at the resting offset at once and didEndDecelerating kDecelerationDuration
// later. The resting offset: with paging, the next page in the direction of the release
// velocity, or the nearest page without velocity, at most one page from where the drag
// began; otherwise the offset coasts on by the velocity (points per millisecond) x 499, the
// distance the platform's normal deceleration rate covers. Either way it stays within the
// content. A new drag or a setContentOffset stops a deceleration or a scrolling animation,
// which then reports no end.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/View.h"

namespace vyx::ui {

class PanGestureRecognizer;
class ScrollView;

enum class ScrollViewKeyboardDismissMode { None, OnDrag, Interactive };
// Kept for the app's settings; this toolkit has no safe areas or bars to adjust for.
enum class ScrollViewContentInsetAdjustmentBehavior { Automatic, ScrollableAxes, Never, Always };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // `velocity` in points per millisecond, positive toward larger offsets, as the platform
    // reports it. Changing `targetContentOffset` changes where the content comes to rest.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

class ScrollView : public View {
public:
    static constexpr double kScrollAnimationDuration = 0.3;
    static constexpr double kDecelerationDuration = 0.5;

    static std::shared_ptr<ScrollView> create(const Rect& frame = {});
    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- Content ---
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    // Runs `observer` after every change of the content size for as long as `owner` lives:
    // what sits below the content (a load-more strip) follows it this way.
    void observeContentSize(const std::shared_ptr<const void>& owner, std::function<void()> observer);
    // Runs `observer` after every movement of the content (Scrolled) and when the finger of
    // a drag lets go, before the content coasts (DragEnded), for as long as `owner` lives:
    // pull-to-refresh strips follow the user's drags this way.
    enum class ScrollEvent { Scrolled, DragEnded };
    void observeScrolling(const std::shared_ptr<const void>& owner, std::function<void(ScrollEvent)> observer);
    Point contentOffset() const { return bounds().origin; }
    // Not animated, it also stops a deceleration or a scrolling animation under way.
    void setContentOffset(Point offset, bool animated = false);
    const EdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets) { contentInset_ = insets; }
    ScrollViewContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return insetAdjustment_; }
    void setContentInsetAdjustmentBehavior(ScrollViewContentInsetAdjustmentBehavior b) { insetAdjustment_ = b; }
    // The range a resting offset keeps to: from (-left, -top) to the content's far edge
    // (with its inset) against the bounds' far edge, never below the start.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    // --- Behaviour ---
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool always) { alwaysBounceVertical_ = always; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool always) { alwaysBounceHorizontal_ = always; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
    // OnDrag: the first responder resigns (the keyboard goes down) when a drag begins.
    // Interactive is kept only: there is no keyboard here to drag down.
    ScrollViewKeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(ScrollViewKeyboardDismissMode mode) { keyboardDismissMode_ = mode; }

    // --- State of a drag ---
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    // The recognizer that drags the content.
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();

    // A whole drag as the user makes it, without touches: the finger moves by `translation`
    // (points, in the superview's orientation: positive y is down) and lifts with
    // `velocity` (points per second, as a pan reports it). Does nothing while scrolling is
    // disabled.
    void simulateDrag(Point translation, Point velocity = {});

    // Subclasses that override it call it: it readies the pan before touches arrive.
    std::shared_ptr<View> hitTest(Point point) override;

protected:
    enum class Axis { Horizontal, Vertical };
    // Where in the area inside the insets scrolling to a span of content brings it; Nearest
    // moves only as far as needed to show the whole span.
    enum class Alignment { Keep, Start, Center, End, Nearest };
    // The offset along `axis` that shows the content span [min, max) at `alignment`, held
    // to the content.
    double offsetShowing(Axis axis, double min, double max, Alignment alignment) const;

private:
    void attachPan();
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    bool mayDragAlong(Point translation) const;
    void beginDragging();
    void dragBy(Point translation);
    void endDragging(Point fingerVelocity);
    Point restingOffset(Point velocity) const;
    Point clampedOffset(Point offset) const;
    void applyOffset(Point offset);
    void didMove();
    void tellScrollObservers(ScrollEvent event);
    void stopMotion();

    std::weak_ptr<ScrollViewDelegate> delegate_;
    Size contentSize_;
    std::vector<std::pair<std::weak_ptr<const void>, std::function<void()>>> contentSizeObservers_;
    std::vector<std::pair<std::weak_ptr<const void>, std::function<void(ScrollEvent)>>> scrollObservers_;
    EdgeInsets contentInset_;
    ScrollViewContentInsetAdjustmentBehavior insetAdjustment_ = ScrollViewContentInsetAdjustmentBehavior::Automatic;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVerticalIndicator_ = true;
    bool showsHorizontalIndicator_ = true;
    ScrollViewKeyboardDismissMode keyboardDismissMode_ = ScrollViewKeyboardDismissMode::None;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    Point dragStartOffset_;
    unsigned motion_ = 0;                    // bumped when a deceleration or animation is stopped
    std::shared_ptr<void> trackingHold_;     // keeps the run loop in tracking mode
    std::shared_ptr<PanGestureRecognizer> pan_;
};

}  // namespace vyx::ui
