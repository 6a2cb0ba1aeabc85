/*
 * Gives one name to two mechanisms: the overloads that take a colour hand over to the overlay
 * view, while the one that takes corner bits sets a mask on the layer. The third argument's type
 * picks between them.
 */
#include "foundation/helpers/Corners.h"

#include "platform/kits/CornerOverlayView.h"

namespace vyx::Corners {

void cutCornerWithRadius(const ui::ViewPtr& view, double radius, const ui::Color& cornerColor) {
    kits::CornerOverlayView::apply(view, {.radius = radius, .cornerColor = cornerColor});
}

void cutCornerWithRadius(const ui::ViewPtr& view, double radius, const ui::Color& cornerColor,
                         const ui::Color& borderColor, double borderWidth) {
    kits::CornerOverlayView::apply(
        view, {.radius = radius, .cornerColor = cornerColor, .borderColor = borderColor, .borderWidth = borderWidth});
}

void cutCornerWithRadius(const ui::ViewPtr& view, double radius, unsigned corners) {
    if (!view) return;
    // Equal radii across and down make the corners circular.
    view->layer()->setMask(ui::RoundedRectMask{view->bounds(), corners, {radius, radius}});
}

}  // namespace vyx::Corners
