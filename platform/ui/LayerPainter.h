#pragma once
// Paints a layer's standalone sublayers (Layer.h) for pictures of the screen, back to front:
// each one's background colour (in the shape of its mask layer's contents when it has one),
// then its contents scaled to fill its box, then its own sublayers, all at its opacity. The
// box is the bounds' size put through the 2-D part of the transform, centred on the position
// moved by the transform's translation; a rotation or skew widens the box to hold the turned
// rectangle rather than turning the picture, which is enough to see what shows where.
//
//   paintSublayers(canvas, *view.layer(), viewBoundsOriginOnScreen);
//
// Threading: main thread only (reads the layer tree).

#include "platform/ui/ImageCanvas.h"
#include "platform/ui/Layer.h"

namespace vyx::ui {

// `origin`: where the point (0, 0) of the layer's bounds lies on the canvas.
void paintSublayers(ImageCanvas& canvas, const Layer& layer, Point origin);

}  // namespace vyx::ui
