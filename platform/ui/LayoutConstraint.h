#pragma once
// Simple layout constraints: an edge, centre or side of a view equals an attribute of
// another view (its superview, a sibling, or any view in the tree) times a multiplier plus a
// constant, or a plain constant for a width or height. Enough for views pinned to edges and
// for the constants the app changes, also inside ui::animate followed by layoutIfNeeded.
//
//   auto top = LayoutConstraint::create(panel, LayoutAttribute::Top, container,
//                                       LayoutAttribute::Top, 1, 20);
//   top->setActive(true);
//   top->setConstant(64);           // the container lays out again
//
// Solving: when a view lays out, each subview with active constraints is placed from its
// current frame: per constrained axis, the constrained side (or the intrinsic size, else the
// current size) and the constrained edge or centre; two edges give the side. An axis
// without constraints keeps its frame. A later constraint on
// the same attribute wins. Constraints between siblings are settled in a few passes.
// Relations other than equality and priorities are not modelled.
//
// Ownership: an active constraint is held by the view it places (the first item); it
// refers to both views weakly.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"

namespace vyx::ui {

class View;

enum class LayoutAttribute { NotAnAttribute, Left, Right, Top, Bottom, Leading, Trailing, Width, Height, CenterX, CenterY };

class LayoutConstraint : public core::Object {
public:
    static std::shared_ptr<LayoutConstraint> create(const std::shared_ptr<View>& item, LayoutAttribute attribute,
                                                    const std::shared_ptr<View>& toItem, LayoutAttribute toAttribute,
                                                    double multiplier, double constant);
    // A width or height of its own: `item.attribute = constant`.
    static std::shared_ptr<LayoutConstraint> create(const std::shared_ptr<View>& item, LayoutAttribute attribute,
                                                    double constant);
    // Left, right, top and bottom on `container`'s edges, inset by `insets`, activated.
    static std::vector<std::shared_ptr<LayoutConstraint>> pinEdges(const std::shared_ptr<View>& item,
                                                                   const std::shared_ptr<View>& container,
                                                                   const EdgeInsets& insets = {});

    LayoutConstraint(const std::shared_ptr<View>& item, LayoutAttribute attribute, const std::shared_ptr<View>& toItem,
                     LayoutAttribute toAttribute, double multiplier, double constant);

    std::shared_ptr<View> firstItem() const { return item_.lock(); }
    LayoutAttribute firstAttribute() const { return attribute_; }
    std::shared_ptr<View> secondItem() const { return toItem_.lock(); }
    LayoutAttribute secondAttribute() const { return toAttribute_; }
    double multiplier() const { return multiplier_; }
    double constant() const { return constant_; }
    void setConstant(double constant);
    bool isActive() const { return active_; }
    void setActive(bool active);

    // Called by the layout pass of `superview` (View::layoutIfNeeded).
    static void placeConstrainedSubviews(View& superview);

private:
    void invalidateLayout() const;

    std::weak_ptr<View> item_;
    LayoutAttribute attribute_;
    std::weak_ptr<View> toItem_;
    LayoutAttribute toAttribute_;
    double multiplier_;
    double constant_;
    bool active_ = false;
};

}  // namespace vyx::ui
