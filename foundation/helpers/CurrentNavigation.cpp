/*
 * Walks from the main window's root to the navigation controller on screen and gives nullptr where
 * a link is missing.
 */
#include "foundation/helpers/CurrentNavigation.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace vyx::CurrentNavigation {

std::shared_ptr<ui::NavigationController> getMyNavigationController() {
    auto window = ui::Application::sharedApplication().mainWindow();
    if (!window) return nullptr;
    const auto& root = window->rootViewController();
    if (!root) return nullptr;
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root)) return navigation;
    // Nothing can be shown before the root's view is loaded, and the lookup must not load views
    // itself.
    if (!root->isViewLoaded()) return nullptr;
    for (const auto& child : root->childViewControllers()) {
        const auto& view = child->viewIfLoaded();
        if (view && !view->isHidden() && view->isDescendantOfView(root->viewIfLoaded().get())) {
            // The first shown child decides: a plain one gives nullptr and the rest are not tried.
            return std::dynamic_pointer_cast<ui::NavigationController>(child);
        }
    }
    return nullptr;
}

}  // namespace vyx::CurrentNavigation
