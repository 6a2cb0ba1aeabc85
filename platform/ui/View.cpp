/*
 * Keeps a tree of rectangles and answers geometry, touch and focus questions by walking its
 * superview links and subview lists. The calls that add or reorder a subview meet in attach, which
 * updates the lists, runs the move hooks when the superview changes and marks what must be laid
 * out. A mark climbs to the root through markPathForLayout, which posts a pass to the main run
 * loop; layoutIfNeeded follows the marks down again and clears them. Converting a point goes up to
 * the root and down the other branch. The first responder and the queue of marked roots are shared
 * by all trees.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SharedInstances.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Touch.h"

namespace vyx::ui {
namespace view_cpp {

// Held weakly, so focus does not keep a view alive: once the view is destroyed, lock() gives null
// and the app simply has no first responder.
std::weak_ptr<View>& currentFirstResponder() {
    static std::weak_ptr<View> current;
    static std::weak_ptr<View>& enrolled = core::enrolShared(current);
    return enrolled;
}

// The roots of trees that hold marked views, laid out by one pass on the next turn.
struct PendingLayout {
    std::vector<std::weak_ptr<View>> roots;
    bool passPosted = false;
    detail::LayoutWork work;
};

PendingLayout& pendingLayout() {
    static PendingLayout pending;
    static PendingLayout& enrolled = core::enrolShared(pending);
    return enrolled;
}

// A rotation can put the corners in any order, so both extremes are searched on each axis. Corners
// (2,0), (0,2), (-2,0) and (0,-2) give the box at (-2,-2) with size 4 by 4.
Rect boundingBox(const Point (&corners)[4]) {
    double x1 = corners[0].x, x2 = x1, y1 = corners[0].y, y2 = y1;
    for (const Point& p : corners) {
        x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
    }
    return Rect{x1, y1, x2 - x1, y2 - y1};
}

}  // namespace view_cpp

std::shared_ptr<View> View::create(const Rect& frame) {
    return std::make_shared<View>(frame);
}

// The frame is split at once and not stored: {10, 20, 100, 50} becomes centre (60, 45) and bounds
// of 100 by 50 at the origin.
View::View(const Rect& frame)
    : center_{frame.midX(), frame.midY()}, bounds_{Point{}, frame.size}, layer_(Layer::create()) {
    core::checkMainThread("a view");
}

View::~View() { core::checkMainThread("a view"); }

// --- Geometry ---

Rect View::frame() const {
    if (transform_.isIdentity())
        return Rect{center_.x - bounds_.width() / 2, center_.y - bounds_.height() / 2, bounds_.width(), bounds_.height()};
    // The box is built around the origin so that the transform turns and scales it about the
    // view's middle. With centre (60, 45), size 100 by 50 and a scale of 2, the box {-50, -25,
    // 100, 50} becomes {-100, -50, 200, 100}, and the frame is {-40, -5, 200, 100}.
    Rect local{-bounds_.width() / 2, -bounds_.height() / 2, bounds_.width(), bounds_.height()};
    return transform_.apply(local).offsetBy(center_.x, center_.y);
}

// The transform is not divided out, so frame() gives back the frame set here only while the
// transform leaves the box alone. Under a scale of 2, setting {0, 0, 100, 100} reads back as {-50,
// -50, 200, 200}. The bounds origin is carried over unchanged.
void View::setFrame(const Rect& asked) {
    const Rect frame = adjustedFrame(asked);
    setCenter({frame.midX(), frame.midY()});
    setBounds({bounds_.origin, frame.size});
}

void View::setBounds(const Rect& bounds) {
    core::checkMainThread("a view");
    // An equal value ends here, so it neither notes an animatable change nor marks the view for
    // layout.
    if (bounds == bounds_) return;
    // Noted before the assignment, while the member still holds the old value that the call needs.
    detail::noteAnimatableChange(*this, "bounds", bounds_, bounds);
    // Compared before bounds_ is overwritten. A change of origin alone shifts the content but
    // leaves the layout as it is.
    bool resized = bounds.size != bounds_.size;
    bounds_ = bounds;
    if (resized) setNeedsLayout();
}

void View::setCenter(Point center) {
    core::checkMainThread("a view");
    if (center == center_) return;
    detail::noteAnimatableChange(*this, "position", center_, center);
    center_ = center;
}

void View::setTransform(const AffineTransform& transform) {
    core::checkMainThread("a view");
    if (transform == transform_) return;
    detail::noteAnimatableChange(*this, "transform", transform_, transform);
    transform_ = transform;
}

// --- Look ---

void View::setAlpha(double alpha) {
    core::checkMainThread("a view");
    // Clamped before the comparison, so asking for 1.5 on a view that is already at 1 counts as no
    // change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    detail::noteAnimatableChange(*this, "opacity", alpha_, alpha);
    alpha_ = alpha;
}

void View::setBackgroundColor(const Color& color) {
    core::checkMainThread("a view");
    if (color == backgroundColor_) return;
    detail::noteAnimatableChange(*this, "backgroundColor", backgroundColor_, color);
    backgroundColor_ = color;
}

Color View::tintColor() const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v->tintColor_) return *v->tintColor_;
    return Color::rgba(0, 122.0 / 255, 1);
}

// --- Hierarchy ---

void View::addSubview(const std::shared_ptr<View>& view) {
    attach(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    attach(view, index);
}

// The index handed to attach counts positions after the view has left the list. In [a, b, c],
// putting a above c starts with index 3, drops to 2 because a stands before c, and gives [b, c,
// a]. A sibling that is not in the list puts the view in front.
void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    std::size_t index = it == subviews_.end() ? subviews_.size() : std::size_t(it - subviews_.begin()) + 1;
    // Taking the view out of this same list first would shift the sibling.
    if (view && view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        if (own - subviews_.begin() < it - subviews_.begin()) --index;
    }
    attach(view, index);
}

// In [a, b, c], putting a below c starts with index 2, the place of c, and drops to 1 because a
// leaves a gap before it. The result is [b, a, c].
void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    std::size_t index = it == subviews_.end() ? 0 : std::size_t(it - subviews_.begin());
    if (view && view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        if (own - subviews_.begin() < it - subviews_.begin()) --index;
    }
    attach(view, index);
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    // The size is one too many once the view has been taken out of the list; attach cuts it down.
    // With three subviews, index 3 becomes 2, the end of the remaining two.
    if (view && view->superview().get() == this) attach(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) attach(view, 0);
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    core::checkMainThread("a view");
    // A view under construction has no shared_ptr yet and cannot be anybody's superview.
    auto self = std::static_pointer_cast<View>(weak_from_this().lock());
    // isDescendantOfView(view) is true when the new child is already an ancestor of this view.
    // Accepting it would close a loop, and the walks up the superviews would not end.
    if (!self || !view || view.get() == this || isDescendantOfView(view.get())) return;
    auto oldSuperview = view->superview();
    // A view that stays with its superview is only reordered: no move hooks run, and its window
    // cannot have changed.
    if (oldSuperview == self) {
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
        subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
        setNeedsLayout();
        return;
    }
    // Read before the links change, to tell below whether the window is a different one. A move
    // inside the same window does not call didMoveToWindow.
    auto oldWindow = view->window();
    auto keep = view;
    // Runs while the view is still in its old place; didMoveToSuperview follows when the list and
    // the back link both show the new one.
    view->willMoveToSuperview(self);
    if (oldSuperview) {
        auto& old = oldSuperview->subviews_;
        old.erase(std::find(old.begin(), old.end(), view));
    }
    subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
    view->superview_ = self;
    view->didMoveToSuperview();
    if (view->window() != oldWindow) view->notifyMovedToWindow();
    if (oldSuperview) oldSuperview->setNeedsLayout();
    setNeedsLayout();
    // The view may have been marked while it was in another tree or a root of its own, which a new
    // view is from the start. The new ancestors know nothing of that mark, so it is carried up
    // again here.
    if (view->needsLayout_ || view->subtreeNeedsLayout_) view->markPathForLayout();
}

void View::removeFromSuperview() {
    core::checkMainThread("a view");
    auto superview = this->superview();
    if (!superview) return;
    // The superview's list may hold the last reference; this one keeps the view alive through the
    // hooks that run after the erase.
    auto self = std::static_pointer_cast<View>(shared_from_this());
    // Asked before superview_ is reset, since window() finds its answer by walking that link.
    bool hadWindow = window() != nullptr;
    // Focus inside the departing subtree ends without asking, and does so while the subtree is
    // still attached, so didResignFirstResponder can still reach the window.
    if (auto responder = firstResponder(); responder && responder->isDescendantOfView(this))
        responder->resign(true, nullptr);
    willMoveToSuperview(nullptr);
    auto& siblings = superview->subviews_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), self));
    superview_.reset();
    didMoveToSuperview();
    if (hadWindow) notifyMovedToWindow();
    superview->setNeedsLayout();
    // Now a root of its own: what is marked in it is laid out as its own tree.
    if (needsLayout_ || subtreeNeedsLayout_) markPathForLayout();
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    // Walks a copy, because a hook may add or remove subviews and would otherwise upset the
    // iteration.
    auto subviews = subviews_;
    for (auto& view : subviews) view->notifyMovedToWindow();
}

// Tags start at 0, so asking an untagged view for 0 answers the view itself.
std::shared_ptr<View> View::viewWithTag(int tag) {
    if (tag_ == tag) return std::static_pointer_cast<View>(weak_from_this().lock());
    for (auto& view : subviews_)
        if (auto found = view->viewWithTag(tag)) return found;
    return nullptr;
}

bool View::isDescendantOfView(const View* view) const {
    if (!view) return false;
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v == view) return true;
    return false;
}

std::shared_ptr<View> View::window() const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v->isWindow()) return std::const_pointer_cast<View>(std::static_pointer_cast<const View>(v->weak_from_this().lock()));
    return nullptr;
}

std::shared_ptr<View> View::rootView() {
    View* v = this;
    while (auto up = v->superview()) v = up.get();
    return std::static_pointer_cast<View>(v->weak_from_this().lock());
}

// --- Layout ---

void View::setNeedsLayout() {
    core::checkMainThread("a view");
    needsLayout_ = true;
    markPathForLayout();
}

// Flags the ancestors up to the root, so that the pass finds this view without visiting
// anything else, and hands a root reached for the first time to the next pass. A view being
// laid out right now comes back for what is marked below it before its pass ends.
void View::markPathForLayout() {
    // The loop in layoutIfNeeded tests this view's flags again after its work, so a mark made
    // meanwhile needs no new pass.
    if (layingOut_) return;
    View* top = this;
    for (auto parent = superview(); parent; parent = parent->superview()) {
        // A flagged ancestor means the path above it was flagged earlier, and its root queued or a
        // running layout due to come back. With root > b > {c, d}, marking c flags b and root;
        // marking d then stops at b.
        if (parent->subtreeNeedsLayout_) return;
        parent->subtreeNeedsLayout_ = true;
        if (parent->layingOut_) return;
        top = parent.get();
    }
    auto root = std::static_pointer_cast<View>(top->weak_from_this().lock());
    if (!root) return;  // still under construction
    auto& pending = view_cpp::pendingLayout();
    // A root may be queued twice in one turn. The second visit finds the flags cleared and does no
    // layout.
    pending.roots.push_back(root);
    if (pending.passPosted) return;
    pending.passPosted = true;
    core::RunLoop::main().post([] {
        auto& pending = view_cpp::pendingLayout();
        // Cleared before any layout runs, so that a tree marked during this pass can post the next
        // one.
        pending.passPosted = false;
        ++pending.work.passes;
        // Takes the list away first: layout code can queue further roots, and growing the vector
        // while it is iterated would invalidate the loop.
        auto roots = std::exchange(pending.roots, {});
        for (auto& weak : roots) {
            // A root of the last turn may since have been added to another tree.
            if (auto root = weak.lock()) root->rootView()->layoutIfNeeded();
        }
    });
}

void View::layoutIfNeeded() {
    core::checkMainThread("a view");
    // Counts the call even when nothing is marked and the loop below does not run.
    ++view_cpp::pendingLayout().work.visits;
    layingOut_ = true;
    // Repeats until neither flag is set, so marks made by the layout code are dealt with before
    // returning. A layoutSubviews that marks its own view on each run would keep this loop going
    // for ever.
    while (needsLayout_ || subtreeNeedsLayout_) {
        if (needsLayout_) {
            // Cleared before the work, not after, or a mark set by layoutSubviews would be lost.
            needsLayout_ = false;
            LayoutConstraint::placeConstrainedSubviews(*this);
            // Runs after the constraints, so frames set here have the last word in this round.
            layoutSubviews();
        }
        // Comes after the view's own layout because that may resize subviews. setBounds then marks
        // the subview, which flags this view and stops climbing here, and the new size is laid out
        // in the same round.
        if (subtreeNeedsLayout_) {
            subtreeNeedsLayout_ = false;
            auto subviews = subviews_;
            for (auto& view : subviews) {
                if (view->needsLayout_ || view->subtreeNeedsLayout_) view->layoutIfNeeded();
            }
        }
    }
    layingOut_ = false;
}

detail::LayoutWork detail::layoutWork() { return view_cpp::pendingLayout().work; }

Size View::sizeThatFits(Size) const {
    return bounds_.size;
}

void View::sizeToFit() {
    Rect current = frame();
    setFrame({current.origin, sizeThatFits(bounds_.size)});
}

void View::invalidateIntrinsicContentSize() {
    if (auto superview = this->superview()) superview->setNeedsLayout();
}

// --- Coordinates ---

Point View::pointToSuperview(Point point) const {
    // Measured from the middle of the bounds, the point that lies on center_. With bounds {0, 0,
    // 100, 50} and centre (60, 45), the point (0, 0) becomes (-50, -25) and lands on (10, 20) in
    // the superview.
    Point fromMiddle{point.x - bounds_.midX(), point.y - bounds_.midY()};
    Point moved = transform_.isIdentity() ? fromMiddle : transform_.apply(fromMiddle);
    return {center_.x + moved.x, center_.y + moved.y};
}

// Undoes pointToSuperview in reverse order: (10, 20) less the centre (60, 45) is (-50, -25), and
// adding the middle (50, 25) gives (0, 0).
Point View::pointFromSuperview(Point point) const {
    Point fromCenter{point.x - center_.x, point.y - center_.y};
    Point local = transform_.isIdentity() ? fromCenter : transform_.inverted().apply(fromCenter);
    return {local.x + bounds_.midX(), local.y + bounds_.midY()};
}

// Climbs until v is the root, whose own centre and transform are not applied. The way down is left
// to convertPointFrom; the two call each other, but the inner call passes null and so goes no
// further.
Point View::convertPointTo(Point point, const View* view) const {
    const View* v = this;
    for (auto up = v->superview(); up; up = v->superview()) {
        point = v->pointToSuperview(point);
        v = up.get();
    }
    return view ? view->convertPointFrom(point, nullptr) : point;
}

Point View::convertPointFrom(Point point, const View* view) const {
    if (view) point = view->convertPointTo(point, nullptr);
    std::vector<const View*> chain;
    // Collects this view and its ancestors below the root. The loop after it runs backwards, since
    // each step expects a point in the coordinates of the superview above it.
    for (const View* v = this; v->superview_.lock(); v = v->superview_.lock().get()) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) point = (*it)->pointFromSuperview(point);
    return point;
}

Rect View::convertRectTo(const Rect& rect, const View* view) const {
    // All four corners are needed, as two opposite ones do not span the box of a rotated
    // rectangle. The result can therefore be larger than the rectangle itself.
    Point corners[4] = {convertPointTo({rect.minX(), rect.minY()}, view), convertPointTo({rect.maxX(), rect.minY()}, view),
                        convertPointTo({rect.minX(), rect.maxY()}, view), convertPointTo({rect.maxX(), rect.maxY()}, view)};
    return view_cpp::boundingBox(corners);
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const {
    Point corners[4] = {convertPointFrom({rect.minX(), rect.minY()}, view),
                        convertPointFrom({rect.maxX(), rect.minY()}, view),
                        convertPointFrom({rect.minX(), rect.maxY()}, view),
                        convertPointFrom({rect.maxX(), rect.maxY()}, view)};
    return view_cpp::boundingBox(corners);
}

// --- Touches ---

std::shared_ptr<View> View::hitTest(Point point) {
    // A point outside the bounds ends the search for the whole subtree, so a subview sticking out
    // of its superview gets no touches there, whether or not it is clipped.
    if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_ || !pointInside(point)) return nullptr;
    auto subviews = subviews_;
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto hit = (*it)->hitTest((*it)->pointFromSuperview(point))) return hit;
    return std::static_pointer_cast<View>(weak_from_this().lock());
}

bool View::pointInside(Point point) const {
    // The right and bottom edges are left out. Of two views that meet at x = 100, a point at
    // exactly 100 belongs to the right one alone.
    return point.x >= bounds_.minX() && point.x < bounds_.maxX() && point.y >= bounds_.minY() &&
           point.y < bounds_.maxY();
}

// Climbs one superview at a time until an override keeps the touch; at the root it is dropped. The
// other three phases travel the same way.
void View::touchesBegan(const Touch& touch) {
    if (auto superview = this->superview()) superview->touchesBegan(touch);
}

void View::touchesMoved(const Touch& touch) {
    if (auto superview = this->superview()) superview->touchesMoved(touch);
}

void View::touchesEnded(const Touch& touch) {
    if (auto superview = this->superview()) superview->touchesEnded(touch);
}

void View::touchesCancelled(const Touch& touch) {
    if (auto superview = this->superview()) superview->touchesCancelled(touch);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recognizer sits on one view at a time. Adding it again to the same view moves it to the
    // end of the list instead of listing it twice.
    if (auto owner = recognizer->view()) owner->removeGestureRecognizer(recognizer);
    recognizers_.push_back(recognizer);
    recognizer->view_ = std::static_pointer_cast<View>(weak_from_this().lock());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end()) return;
    recognizers_.erase(it);
    recognizer->view_.reset();
}

// --- First responder ---

std::shared_ptr<View> View::firstResponder() {
    return view_cpp::currentFirstResponder().lock();
}

bool View::isFirstResponder() const {
    return firstResponder().get() == this;
}

bool View::becomeFirstResponder() {
    core::checkMainThread("a view");
    if (isFirstResponder()) return true;
    auto self = std::static_pointer_cast<View>(weak_from_this().lock());
    // This view's own consent comes first, so a refusal here leaves the current first responder
    // untouched.
    if (!self || !canBecomeFirstResponder() || !shouldBecomeFirstResponder()) return false;
    auto previous = firstResponder();
    if (previous && !previous->resign(false, this)) return false;
    view_cpp::currentFirstResponder() = self;
    // The local reference keeps the previous view alive for this call; the pointer is null when
    // nobody had focus.
    didBecomeFirstResponder(previous.get());
    return true;
}

bool View::resignFirstResponder() {
    return resign(false, nullptr);
}

// Answers true when this view does not have focus, as there is nothing to give up. A forced call
// skips the question but still runs didResignFirstResponder.
bool View::resign(bool force, const View* next) {
    if (!isFirstResponder()) return true;
    if (!force && !shouldResignFirstResponder()) return false;
    // The shared slot is weak, so this reference keeps the view alive while its hook runs.
    auto keep = firstResponder();
    // Emptied before the hook, which therefore sees no first responder, even when another view is
    // about to take over.
    view_cpp::currentFirstResponder().reset();
    didResignFirstResponder(next);
    return true;
}

bool View::endEditing(bool force) {
    auto responder = firstResponder();
    if (!responder || !responder->isDescendantOfView(this)) return true;
    return responder->resign(force, nullptr);
}

}  // namespace vyx::ui
