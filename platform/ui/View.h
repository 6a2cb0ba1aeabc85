#pragma once
// A rectangle of the headless view tree: geometry, look, hierarchy, layout, touches and the
// first responder. The tree keeps every property the app sets so tests read back what a
// user would see; pictures of the screen are drawn from it (ScreenPicture.h).
//
//   auto card = View::create({0, 367, 375, 300});
//   card->setBackgroundColor(Color::whiteColor());
//   card->layer()->setCornerRadius(10);
//   window->addSubview(card);
//
// Ownership: a view holds its subviews strongly and its superview weakly; views live in
// std::shared_ptr (View::create or T::create of a subclass). A subclass that says it is a
// window (isWindow) roots a tree: window() walks up to it.
//
// Geometry: centre, bounds and transform are kept; the frame is the box around the
// transformed bounds in the superview (setting a frame sets centre and bounds size).
// Changing the size, adding or removing subviews and setNeedsLayout mark a view for layout;
// the pass runs on the next turn of the main run loop, or at once with layoutIfNeeded:
// active constraints (LayoutConstraint.h) place the subviews first, then layoutSubviews.
// However many views are marked in one turn, one pass lays them out, and it visits only the
// marked views and their ancestors.
//
// Changes of frame, centre, bounds, transform, alpha and background colour made inside
// ui::animate are recorded as animations on the layer (see Animation.h).
//
// Threading: main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"

namespace vyx::ui {

class GestureRecognizer;
class LayoutConstraint;
struct Touch;

enum class ContentMode {
    ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center, Top, Bottom, Left, Right,
    TopLeft, TopRight, BottomLeft, BottomRight,
};

// intrinsicContentSize() answers this on a side the view has no natural size for.
inline constexpr double kNoIntrinsicMetric = -1;

class View : public core::Object {
public:
    static std::shared_ptr<View> create(const Rect& frame = {});
    explicit View(const Rect& frame = {});
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // --- Geometry ---
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);

    // --- Look ---
    bool isHidden() const { return hidden_; }
    // Virtual so a window can follow its visibility (appearance calls, key status).
    virtual void setHidden(bool hidden) { hidden_ = hidden; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    // The own tint, else the superview's, else the platform's blue.
    Color tintColor() const;
    void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }
    const std::shared_ptr<Layer>& layer() const { return layer_; }

    // --- Hierarchy ---
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // Adding a view takes it from its old superview; adding it to itself or to one of its
    // own descendants does nothing.
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    // This view or the first descendant with the tag, depth first in subview order.
    std::shared_ptr<View> viewWithTag(int tag);
    bool isDescendantOfView(const View* view) const;  // true for the view itself
    virtual bool isWindow() const { return false; }
    std::shared_ptr<View> window() const;  // the nearest window at or above this view
    std::shared_ptr<View> rootView();      // the topmost ancestor (or this view)

    // --- Layout ---
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view and its descendants that are marked.
    void layoutIfNeeded();
    virtual Size sizeThatFits(Size size) const;  // a plain view answers its current size
    void sizeToFit();                            // keeps the frame's origin
    virtual Size intrinsicContentSize() const { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }
    // The superview lays out again (constraints may use the new intrinsic size).
    void invalidateIntrinsicContentSize();
    // Active constraints that place this view (see LayoutConstraint::setActive).
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }

    // --- Coordinates (a null view means the root's coordinates) ---
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;

    // --- Touches ---
    // The deepest view under a point in this view's coordinates that takes touches: hidden
    // views, views with alpha below 0.01 and views without user interaction are skipped
    // with their subviews; later subviews are in front.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;
    // A touch sequence delivered to the hit view. The base hands it to the superview.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);

    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // --- First responder (one for the whole app) ---
    static std::shared_ptr<View> firstResponder();
    virtual bool canBecomeFirstResponder() const { return false; }
    bool isFirstResponder() const;
    // Takes over from the current first responder, which must agree to resign.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    // Makes the first responder resign when it is this view or inside it; `force` does not
    // ask it. False when it refused.
    bool endEditing(bool force);

    // --- Animations ---
    // Stops this view's running animations; their completions report finished = false.
    void removeAllAnimations() { layer_->removeAllAnimations(); }

protected:
    // The frame setFrame applies when `asked` is set: a view whose frame is fixed by what it
    // is (a bar as wide as the screen) answers that frame, whatever is asked.
    virtual Rect adjustedFrame(const Rect& asked) const { return asked; }
    virtual void layoutSubviews() {}
    virtual void willMoveToSuperview(const std::shared_ptr<View>& /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

    // First-responder hooks: may it start or end, and what follows. `other` is the view
    // taking over from this one (resigning) or the one this view took over from (becoming).
    virtual bool shouldBecomeFirstResponder() { return true; }
    virtual bool shouldResignFirstResponder() { return true; }
    virtual void didBecomeFirstResponder(const View* /*previous*/) {}
    virtual void didResignFirstResponder(const View* /*next*/) {}

private:
    friend class LayoutConstraint;
    Point pointFromSuperview(Point point) const;
    Point pointToSuperview(Point point) const;
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void notifyMovedToWindow();
    void markPathForLayout();
    void applyConstraintsToSubviews();
    bool resign(bool force, const View* next);

    Point center_;
    Rect bounds_;
    AffineTransform transform_;
    bool hidden_ = false;
    double alpha_ = 1;
    Color backgroundColor_ = Color::clear();
    std::optional<Color> tintColor_;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::shared_ptr<Layer> layer_;

    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    bool needsLayout_ = true;
    bool subtreeNeedsLayout_ = false;  // a descendant is marked
    bool layingOut_ = false;
};

using ViewPtr = std::shared_ptr<View>;

namespace detail {
// The layout work of the main run loop's passes so far, for tests that pin its cost.
struct LayoutWork {
    std::uint64_t passes = 0;
    std::uint64_t visits = 0;  // views whose layoutIfNeeded ran, in passes or called directly
};
LayoutWork layoutWork();
}  // namespace detail

}  // namespace vyx::ui
