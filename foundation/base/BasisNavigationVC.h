#pragma once
// The app's navigation controller: the root screen is the first screen of a new one
// (rebuilt on every login and logout), and a screen presented with a bar of its own gets
// another. Its bar is opaque "#2F3542" with white bold 17 pt titles, and it carries the
// full-screen back swipe.
//
//   window->setRootViewController(BasisNavigationVC::sharedInstanceRoot(HomePageVC::create()));
//
// It is its own navigation delegate: before a screen shows, the bar is made visible; after,
// currentVC() is the shown screen, or empty while only the root is on the stack. A screen
// pushed while only the root shows hides the bottom bar. A screen that takes the delegate
// role over (to hide the bar for itself) is responsible for the bar meanwhile, and
// currentVC() keeps its last value.
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/NavigationController.h"

namespace vyx {

class BasisNavigationVC : public ui::NavigationController, public ui::NavigationControllerDelegate {
public:
    // A new controller on every call, despite the name.
    static std::shared_ptr<BasisNavigationVC> sharedInstanceRoot(const ui::ViewControllerPtr& root);

    const ui::ViewControllerPtr& currentVC() const { return currentVC_; }

    void pushViewController(const ui::ViewControllerPtr& controller, bool animated) override;
    // The top screen's.
    ui::StatusBarStyle preferredStatusBarStyle() const override;

    void willShowViewController(ui::NavigationController& navigationController,
                                const ui::ViewControllerPtr& viewController, bool animated) override;
    void didShowViewController(ui::NavigationController& navigationController,
                               const ui::ViewControllerPtr& viewController, bool animated) override;

protected:
    void viewDidLoad() override;

private:
    ui::ViewControllerPtr currentVC_;
};

}  // namespace vyx
