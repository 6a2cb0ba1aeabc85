/*
 * Places subviews from linear rules of the form: attribute = other attribute x multiplier +
 * constant. Activating a constraint adds it to its item's list and marks the item's superview for
 * layout. placeConstrainedSubviews() then reads those lists, gathers the values for each view into
 * one Axis per direction, and lets Axis::resolve() turn them into an origin and a length. There is
 * no general solver: each view is computed directly from the current frames of the others, and
 * passes repeat until nothing moves or the limit is reached.
 */
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>
#include <optional>

#include "platform/ui/View.h"

namespace vyx::ui {
namespace layout_constraint_cpp {

// What the constraints say about one axis; unset parts come from elsewhere.
struct Axis {
    std::optional<double> min, max, center, size;

    // (origin, size) from the constraints, then the intrinsic size, then the current frame.
    std::pair<double, double> resolve(double currentMin, double currentSize, double intrinsic) const {
        if (!min && !max && !center && !size) return {currentMin, currentSize};  // not constrained at all
        // An explicit size wins over one derived from two positions, then comes the intrinsic
        // size; a negative intrinsic size means none, and the current one stays. With min 10 and
        // center 60 the side is 2 x (60 - 10) = 100.
        double side = currentSize;
        if (size)
            side = *size;
        else if (min && max)
            side = *max - *min;
        else if (min && center)
            side = 2 * (*center - *min);
        else if (max && center)
            side = 2 * (*max - *center);
        else if (intrinsic >= 0)
            side = intrinsic;
        // The first of min, max and center that is set fixes the origin. With min 10, max 110 and
        // size 50 the result is (10, 50), and max has no effect. With max 100 and an intrinsic 43
        // it is (57, 43).
        double origin = currentMin;
        if (min)
            origin = *min;
        else if (max)
            origin = *max - side;
        else if (center)
            origin = *center - side / 2;
        return {origin, side};
    }
};

// Leading and Trailing are plain synonyms of Left and Right here, whatever the text direction.
double valueOf(const Rect& r, LayoutAttribute attribute) {
    switch (attribute) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading: return r.minX();
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing: return r.maxX();
        case LayoutAttribute::Top: return r.minY();
        case LayoutAttribute::Bottom: return r.maxY();
        case LayoutAttribute::Width: return r.width();
        case LayoutAttribute::Height: return r.height();
        case LayoutAttribute::CenterX: return r.midX();
        case LayoutAttribute::CenterY: return r.midY();
        case LayoutAttribute::NotAnAttribute: break;
    }
    return 0;
}

// Where `view` lies in the coordinates of the superview being laid out.
Rect rectIn(const View& superview, const View& view) {
    // The superview counts with its bounds, since its subviews' frames are measured in that space.
    // A sibling's frame is already in it, and other views need converting.
    if (&view == &superview) return superview.bounds();
    if (view.superview().get() == &superview) return view.frame();
    return view.convertRectTo(view.bounds(), &superview);
}

// Each slot holds one value, so when two constraints set the same one, such as Left and Leading,
// the later in the list wins.
void assign(Axis& horizontal, Axis& vertical, LayoutAttribute attribute, double value) {
    switch (attribute) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading: horizontal.min = value; break;
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing: horizontal.max = value; break;
        case LayoutAttribute::Width: horizontal.size = value; break;
        case LayoutAttribute::CenterX: horizontal.center = value; break;
        case LayoutAttribute::Top: vertical.min = value; break;
        case LayoutAttribute::Bottom: vertical.max = value; break;
        case LayoutAttribute::Height: vertical.size = value; break;
        case LayoutAttribute::CenterY: vertical.center = value; break;
        case LayoutAttribute::NotAnAttribute: break;
    }
}

}  // namespace layout_constraint_cpp

// Without a second view the second attribute is dropped, so that placing uses the constant alone.
// Both views are held weakly, and a new constraint is inactive until setActive(true).
LayoutConstraint::LayoutConstraint(const std::shared_ptr<View>& item, LayoutAttribute attribute,
                                   const std::shared_ptr<View>& toItem, LayoutAttribute toAttribute, double multiplier,
                                   double constant)
    : item_(item),
      attribute_(attribute),
      toItem_(toItem),
      toAttribute_(toItem ? toAttribute : LayoutAttribute::NotAnAttribute),
      multiplier_(multiplier),
      constant_(constant) {}

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(const std::shared_ptr<View>& item,
                                                           LayoutAttribute attribute,
                                                           const std::shared_ptr<View>& toItem,
                                                           LayoutAttribute toAttribute, double multiplier,
                                                           double constant) {
    return std::make_shared<LayoutConstraint>(item, attribute, toItem, toAttribute, multiplier, constant);
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(const std::shared_ptr<View>& item,
                                                           LayoutAttribute attribute, double constant) {
    return create(item, attribute, nullptr, LayoutAttribute::NotAnAttribute, 1, constant);
}

// Right and bottom insets are negated because they move the edge inwards: an inset of 8 in a
// container 100 wide puts the edges at 8 and 92. The same sign is needed when changing such a pin
// through setConstant().
std::vector<std::shared_ptr<LayoutConstraint>> LayoutConstraint::pinEdges(const std::shared_ptr<View>& item,
                                                                          const std::shared_ptr<View>& container,
                                                                          const EdgeInsets& insets) {
    std::vector<std::shared_ptr<LayoutConstraint>> pins = {
        create(item, LayoutAttribute::Left, container, LayoutAttribute::Left, 1, insets.left),
        create(item, LayoutAttribute::Right, container, LayoutAttribute::Right, 1, -insets.right),
        create(item, LayoutAttribute::Top, container, LayoutAttribute::Top, 1, insets.top),
        create(item, LayoutAttribute::Bottom, container, LayoutAttribute::Bottom, 1, -insets.bottom),
    };
    for (auto& pin : pins) pin->setActive(true);
    return pins;
}

void LayoutConstraint::setConstant(double constant) {
    if (constant == constant_) return;
    constant_ = constant;
    // An inactive constraint just keeps the new value, which counts once it is activated.
    if (active_) invalidateLayout();
}

void LayoutConstraint::setActive(bool active) {
    auto item = item_.lock();
    if (!item || active == active_) return;
    active_ = active;
    // While active, the constraint is owned by its item's list. This extra reference keeps it
    // alive through the erase below, so that invalidateLayout() still has an object to work on.
    auto self = std::static_pointer_cast<LayoutConstraint>(shared_from_this());
    if (active)
        item->constraints_.push_back(self);
    else
        std::erase(item->constraints_, self);
    invalidateLayout();
}

void LayoutConstraint::invalidateLayout() const {
    auto item = item_.lock();
    if (!item) return;
    // The superview is marked, not the item, because the item's frame is set while placing the
    // superview's subviews. An item without a superview needs nothing.
    if (auto superview = item->superview()) superview->setNeedsLayout();
}

void LayoutConstraint::placeConstrainedSubviews(View& superview) {
    using namespace layout_constraint_cpp;
    // A copy, so the loops stay valid if setting a frame changes the superview's list.
    auto subviews = superview.subviews();
    // Siblings placed from each other settle within a few passes.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const auto& view : subviews) {
            if (view->constraints_.empty()) continue;
            Axis horizontal, vertical;
            for (const auto& c : view->constraints_) {
                double value = c->constant_;
                if (c->toAttribute_ != LayoutAttribute::NotAnAttribute) {
                    auto other = c->toItem_.lock();
                    // A constraint to a view that is gone is skipped, leaving its slot unset for
                    // resolve() to fill from the rest.
                    if (!other) continue;
                    // For a width of half another view's 200 less 8, this gives -8 + 200 x 0.5 =
                    // 92.
                    value += valueOf(rectIn(superview, *other), c->toAttribute_) * c->multiplier_;
                }
                assign(horizontal, vertical, c->attribute_, value);
            }
            Rect current = view->frame();
            Size intrinsic = view->intrinsicContentSize();
            auto [x, width] = horizontal.resolve(current.minX(), current.width(), intrinsic.width);
            auto [y, height] = vertical.resolve(current.minY(), current.height(), intrinsic.height);
            Rect placed{x, y, width, height};
            // Setting only changed frames is also what ends the passes early. A view placed from a
            // later sibling may see that sibling's old frame first and gets corrected on the next
            // pass.
            if (placed != current) {
                view->setFrame(placed);
                moved = true;
            }
        }
        if (!moved) break;
    }
}

}  // namespace vyx::ui
