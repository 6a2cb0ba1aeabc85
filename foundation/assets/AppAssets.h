#pragma once
// The app's named picture assets and their sizes in points. The pictures themselves are not
// part of this program; registering their sizes lets the toolkit lay them out as the app
// expects (a badge sized to its picture) and draw each as a neutral stand-in in pictures of
// the screen. The app registers them once at launch.
//
//   AppAssets::registerNamedImages();
//   ui::Image::named("homePage_icon_rank")->size();   // {20, 20}
//
// Threading: any thread (the toolkit's named-image registry is locked).

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Geometry.h"

namespace vyx::AppAssets {

// Every named asset the app shows, with its size in points.
const std::vector<std::pair<std::string, ui::Size>>& namedImages();
void registerNamedImages();

}  // namespace vyx::AppAssets
