#pragma once
// Rounded corners for views, two ways. The corner overlay (kits::CornerOverlayView) paints
// the area outside the rounded outline in a colour matching what lies behind the view, for
// the cells of long lists where clipping would cost; the shape mask clips the view itself,
// for bottom sheets that round only their top corners.
//
//   Corners::cutCornerWithRadius(avatar, 20, ui::Color::whiteColor());
//   Corners::cutCornerWithRadius(sheet, 8, ui::RectCornerTopLeft | ui::RectCornerTopRight);
//
// Both take the view's bounds as they are at the call: give the view its final size first.
//
// Threading: main thread only.

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace vyx::Corners {

// All four corners rounded with the radius, painted over in the corner colour.
void cutCornerWithRadius(const ui::ViewPtr& view, double radius, const ui::Color& cornerColor);
// The same with a border of the colour and width along the rounded outline.
void cutCornerWithRadius(const ui::ViewPtr& view, double radius, const ui::Color& cornerColor,
                         const ui::Color& borderColor, double borderWidth);

// Clips the view to its bounds with the chosen corners (ui::RectCorner bits) rounded.
void cutCornerWithRadius(const ui::ViewPtr& view, double radius, unsigned corners);

}  // namespace vyx::Corners
