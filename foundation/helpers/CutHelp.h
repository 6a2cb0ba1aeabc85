#pragma once
// Generated pictures used across the app: the brand gradient fill of main buttons and
// highlights, linear gradients, the default placeholder cut to a size, and the coloured
// placeholders of avatars and covers still loading.
//
//   button->setBackgroundImage(CutHelp::getMainGradientImageWithSize({275, 44}), ui::ControlState::Normal);
//   cover->setImageWithURL(url, CutHelp::getRandomColorPlaceholderImage());
//
// Threading: main thread only (the random placeholder writes the user defaults).

#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace vyx::CutHelp {

// The part of "img_default-1" (W x H pixels) for a w x h place: 1.5 w x 1.5 h when both
// sides are within two thirds of the picture's, else w x h, centred across and 10 pixels
// above the middle, at scale 1, clamped to the picture; nullptr when nothing of it is left.
ui::ImagePtr cutDefaultWithSize(ui::Size size);

// An opaque picture of the size (scale 1) with a linear gradient through the colours,
// evenly spaced. Direction 1 runs left to right, 2 top-left to bottom-right, 3 top-right to
// bottom-left, anything else top to bottom; the end colours continue past the line's ends.
ui::ImagePtr gradientColor(const std::vector<ui::Color>& colors, int direction, ui::Size area);

// The brand fill: "FA71CD" to "FA71CD", left to right (a uniform fill).
ui::ImagePtr getMainGradientImageWithSize(ui::Size size);

// One of "colors1" to "colors7", never the one returned last (remembered in the user
// defaults under "saveRandomColorIndex", written out at once).
ui::ImagePtr getRandomColorPlaceholderImage();
// The same with the random draw given (0 to 6): a draw equal to the last index moves to the
// next one, or to 5 when it is 6.
ui::ImagePtr getRandomColorPlaceholderImage(int drawn);

}  // namespace vyx::CutHelp
