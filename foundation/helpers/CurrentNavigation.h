#pragma once
// The navigation controller the app shows, for code that has no screen of its own to push
// from (the launch advertisement, the web payments).
//
//   if (auto navigation = CurrentNavigation::getMyNavigationController())
//       navigation->pushViewController(BasisWebVC::create(model), true);
//
// It is the root screen of the app's main window when that is a navigation controller; else
// the root's selected child, that is the child whose view the root shows now (a tab
// container's current tab), when that child is a navigation controller; else none.
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/NavigationController.h"

namespace vyx::CurrentNavigation {

std::shared_ptr<ui::NavigationController> getMyNavigationController();

}  // namespace vyx::CurrentNavigation
