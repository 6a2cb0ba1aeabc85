/*
 * Loading sets the page counter and the look before it runs the hooks, so a hook can already use
 * both. Each appearance then looks at the navigation stack to decide on the back button, whose
 * items lead to goBackLastVc. The line under the bar belongs to the bar and is found by its tag;
 * hiding it affects the other screens of that bar, so viewWillDisappear has to undo what
 * viewWillAppear did.
 */
#include "foundation/base/BasisVC.h"

#include "foundation/helpers/HexString.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/FullscreenPopGesture.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace basis_vc_cpp {

// The keyboard closes wherever it is open: the first responder is asked to resign.
void endEditingInTheWholeApp() {
    if (auto responder = ui::View::firstResponder()) responder->resignFirstResponder();
}

// Searches direct subviews only and returns the first match, or null.
ui::ViewPtr subviewWithTag(const ui::View& view, int tag) {
    for (const auto& subview : view.subviews()) {
        if (subview->tag() == tag) return subview;
    }
    return nullptr;
}

}  // namespace basis_vc_cpp

BasisVC::~BasisVC() {
    // Observers are registered by address, so the registrations must end before this object is
    // gone.
    core::NotificationCenter::defaultCenter().removeObserver(this);
}

void BasisVC::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Comes before the hooks because initializeUserSource may load the first page at once.
    page_ = 1;
    view()->setBackgroundColor(HexString::colorWithHexString("#F5F5F5"));
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    // Asked once, at loading; an answer that changes later has no effect here.
    if (cancelPanGestureBackAction()) kits::FullscreenPopGesture::setInteractivePopDisabled(self<BasisVC>(), true);
    setupNavigationBarLine();
    initializeUserSource();
    initializeUserInterface();
    initializeNavigationBar();
}

void BasisVC::setupNavigationBarLine() {
    auto navigation = navigationController();
    if (!navigation) {
        navigationBarLine_ = nullptr;
        return;
    }
    const auto& bar = navigation->navigationBar();
    bar->setShadowImage(ui::Image::named(""));
    // The bar outlives the screens pushed on it, so a line left by an earlier screen is reused
    // instead of drawn again.
    if (!basis_vc_cpp::subviewWithTag(*bar, kNavigationBarLineTag)) {
        auto line = ui::View::create({0, 44, ui::Screen::mainScreen().bounds().width(), 0.8});
        line->setBackgroundColor(HexString::colorWithHexString("F5F5F5"));
        line->setTag(kNavigationBarLineTag);
        bar->addSubview(line);
        bar->bringSubviewToFront(line);
    }
    // Looked up again so that a new line and a reused one end in the same pointer.
    navigationBarLine_ = basis_vc_cpp::subviewWithTag(*bar, kNavigationBarLineTag);
}

void BasisVC::setNavTitle(const std::string& title) {
    navigationItem()->setTitle(title);
}

void BasisVC::setNavTitle(const ui::ViewPtr& titleView) {
    if (titleView) navigationItem()->setTitleView(titleView);
}

void BasisVC::setNavTitle(const ui::ImagePtr& picture) {
    if (picture) navigationItem()->setTitleView(ui::ImageView::createWithImage(picture));
}

void BasisVC::addNavigationBackIconTitle(const std::string& title, bool /*isWhiteBackIcon*/) {
    // Read at each call, so a login or logout shows in the colours at the next appearance of the
    // screen.
    bool loggedIn = UserInfo::sharedUserInfo()->isLoginState;
    // The screen owns the navigation item that holds these buttons; a strong pointer here would
    // keep the screen alive through its own button.
    auto goBack = [weak = weakSelf<BasisVC>()](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->goBackLastVc();
    };
    auto icon = ui::BarButtonItem::withImage(
        ui::Image::named(loggedIn ? "navigation_icon_whiteback" : "navigation_icon_blackback"),
        ui::BarButtonItemStyle::Plain, goBack);
    auto text = ui::BarButtonItem::withTitle(title, ui::BarButtonItemStyle::Plain, goBack);
    text->setTitleTextAttributes({.font = ui::Font::boldSystemFont(18),
                                  .color = HexString::colorWithHexString(loggedIn ? "ffffff" : "2b2b2b")},
                                 ui::ControlState::Normal);
    navigationItem()->setLeftBarButtonItems({icon, text});
}

void BasisVC::goBackLastVc() {
    basis_vc_cpp::endEditingInTheWholeApp();
    auto navigation = navigationController();
    // Covers no stack and a stack of one, where there is nothing to pop to.
    if (!navigation || navigation->viewControllers().size() < 2) {
        dismissViewController(true);
        return;
    }
    // Popping removes the top screen, so a screen below it must not pop: it would close another
    // one.
    if (navigation->topViewController().get() == this) navigation->popViewControllerAnimated(true);
}

void BasisVC::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    // The emptiness check guards front(), which is undefined on an empty vector.
    if (navigation && !navigation->viewControllers().empty() && navigation->viewControllers().front().get() != this)
        addNavigationBackIconTitle("", false);
    if (hidesNavigationBarLine() && navigationBarLine_) navigationBarLine_->setHidden(true);
}

void BasisVC::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    basis_vc_cpp::endEditingInTheWholeApp();
    // hidesNavigationBarLine must answer the same here as at appearance; true there and false here
    // would leave the shared line hidden for the next screen.
    if (hidesNavigationBarLine() && navigationBarLine_) navigationBarLine_->setHidden(false);
}

}  // namespace vyx
