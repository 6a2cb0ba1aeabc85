/*
 * Sets up the app's navigation bar and tracks which screen is showing. The controller acts as its
 * own delegate: the bar is made visible before a screen shows, and the screen is recorded in
 * `currentVC_` afterwards. The next push reads that record to decide whether the bottom bar hides.
 */
#include "foundation/base/BasisNavigationVC.h"

#include "foundation/helpers/HexString.h"
#include "platform/kits/FullscreenPopGesture.h"

namespace vyx {

std::shared_ptr<BasisNavigationVC> BasisNavigationVC::sharedInstanceRoot(const ui::ViewControllerPtr& root) {
    auto navigation = std::make_shared<BasisNavigationVC>();
    // Without a root the controller is still returned, with no screens set.
    if (root) navigation->setViewControllers({root}, false);
    return navigation;
}

void BasisNavigationVC::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    // The platform sets this once for every bar inside the class; each controller's bar is
    // styled as its view loads, before any screen shows in it.
    navigationBar()->setTitleTextAttributes({.font = ui::Font::boldSystemFont(17), .color = ui::Color::whiteColor()});
    // A weak reference, because a controller that owned itself through its delegate would never be
    // released.
    setDelegate(weakSelf<BasisNavigationVC>());
    navigationBar()->setTranslucent(false);
    navigationBar()->setBarTintColor(HexString::colorWithHexString("#2F3542"));
    kits::FullscreenPopGesture::install(self<BasisNavigationVC>());
}

void BasisNavigationVC::pushViewController(const ui::ViewControllerPtr& controller, bool animated) {
    // With only the root showing, `currentVC_` is empty and differs from the top screen, so the
    // pushed screen is flagged. Once that screen has shown, the two are equal and a further push
    // is not flagged.
    if (controller && currentVC_ != topViewController()) controller->setHidesBottomBarWhenPushed(true);
    ui::NavigationController::pushViewController(controller, animated);
}

ui::StatusBarStyle BasisNavigationVC::preferredStatusBarStyle() const {
    auto top = topViewController();
    return top ? top->preferredStatusBarStyle() : ui::StatusBarStyle::Default;
}

void BasisNavigationVC::willShowViewController(ui::NavigationController&, const ui::ViewControllerPtr&,
                                               bool animated) {
    // Brings the bar back if an earlier screen hid it.
    setNavigationBarHidden(false, animated);
}

void BasisNavigationVC::didShowViewController(ui::NavigationController&, const ui::ViewControllerPtr& viewController,
                                              bool) {
    currentVC_ = viewControllers().size() == 1 ? nullptr : viewController;
}

}  // namespace vyx
