#pragma once
// The display we stand in for: a picture of what the screen shows, for a person to look at
// (the program's `shot` command). Every shown window is drawn back to front by level, as the
// toolkit laid it out: each shown view's background (with its alpha, or its pattern image
// repeated, rounded by the corner radius), its content, its layer's standalone sublayers
// (LayerPainter.h), its subviews (clipped when it clips to bounds or has a mask), then
// its border. Content is a label's, field's or text view's text drawn with a real font in
// the boxes TextLayout computed, an image view's pixels placed by its content mode, and a
// button's background image; the button's title and image are its subviews. Hidden views
// and views with alpha below 0.01 are skipped with their subviews; a view's alpha
// multiplies into everything it draws. Named image stand-ins have no pixels and draw
// nothing; nor do shadows.
//
//   auto picture = ui::drawScreen();          // screen size x scale pixels, opaque
//   std::string png = picture->pngData();     // the same bytes for the same tree
//
// Where nothing is drawn the screen is black, as a phone's display.
//
// Threading: main thread only (reads the view tree).

#include <memory>

#include "platform/ui/Image.h"

namespace vyx::ui {

std::shared_ptr<Image> drawScreen();

}  // namespace vyx::ui
