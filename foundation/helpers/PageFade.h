#pragma once
// The fade that user pages come and go with: a page pushed or popped without the standard
// slide fades in or out over the navigation controller's whole view instead.
//
//   PageFade::addToNavigationView(*navigation);
//   navigation->pushViewController(page, false);
//
// Threading: main thread only.

#include "platform/ui/NavigationController.h"

namespace vyx::PageFade {

inline constexpr double kPageFadeDuration = 0.8;

// A fade transition (ease-in-ease-out, from the right) on the navigation view's layer.
void addToNavigationView(ui::NavigationController& navigation);

}  // namespace vyx::PageFade
