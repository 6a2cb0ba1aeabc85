#pragma once
// Stands in for the rounded-corner drawing library: instead of clipping a view (costly in
// long lists), it paints the area outside a rounded outline in a corner colour that matches
// what lies behind the view, and can draw a border along the outline. Here the paint is an
// overlay in front of the view's subviews, as large as the view's bounds when applied, that
// takes no touches and keeps the settings for tests and screen dumps.
//
//   kits::CornerOverlayView::apply(avatar, {.radius = 20, .cornerColor = ui::Color::whiteColor()});
//   auto overlay = kits::CornerOverlayView::of(*avatar);   // overlay->corners().radius == 20
//
// Applying again replaces the settings; a later size change of the view is not followed.
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace vyx::kits {

struct RoundedCorners {
    double radius = 0;
    ui::Color cornerColor = ui::Color::clear();
    ui::Color borderColor = ui::Color::clear();
    double borderWidth = 0;
    bool operator==(const RoundedCorners&) const = default;
};

class CornerOverlayView : public ui::View {
public:
    // Puts the overlay in front of the view's subviews (or updates the one there).
    static std::shared_ptr<CornerOverlayView> apply(const std::shared_ptr<ui::View>& view, const RoundedCorners& corners);
    // The overlay on the view; nullptr when none was applied.
    static std::shared_ptr<CornerOverlayView> of(const ui::View& view);

    explicit CornerOverlayView(const ui::Rect& frame);

    const RoundedCorners& corners() const { return corners_; }

private:
    RoundedCorners corners_;
};

}  // namespace vyx::kits
