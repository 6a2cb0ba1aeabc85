/*
 * Swaps a window's root controller, shows and hides the window, and holds back touches while
 * screens change. A swap sends appearance calls only if the window is visible; a visibility change
 * sends them to whatever root is set. Showing hands the window to the shared Application and
 * hiding reports to it, and key status is asked of that same object, not stored here.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx::ui {

std::shared_ptr<Window> Window::create() {
    return create(Screen::mainScreen().bounds());
}

std::shared_ptr<Window> Window::create(const Rect& frame) {
    return std::make_shared<Window>(frame);
}

Window::Window(const Rect& frame) : View(frame) {
    // Named on View because Window's own setHidden calls self, and no shared_ptr owns the object
    // yet during construction.
    View::setHidden(true);
}

Window::~Window() = default;

void Window::setRootViewController(ViewControllerPtr controller) {
    if (controller == root_) return;
    auto keep = self<Window>();
    auto old = root_;
    bool visible = !isHidden();
    if (controller) {
        // A screen moves here from wherever it was shown before.
        controller->detachFromParent();
        controller->view()->setFrame(bounds());
    }
    if (old) old->dropPresentations();
    if (old && visible) old->beginAppearanceTransition(false, false);
    if (controller && visible) controller->beginAppearanceTransition(true, false);

    root_ = controller;
    const auto& views = subviews();
    // The index is taken before the old view leaves the list. With subviews [login, notice] the
    // old root is at 0, so the new one goes in at 0 and notice stays at 1. With no loaded old
    // view, place stays 0, behind the other subviews.
    std::size_t place = 0;
    if (old && old->isViewLoaded()) {
        auto found = std::find(views.begin(), views.end(), old->viewIfLoaded());
        if (found != views.end()) place = std::size_t(found - views.begin());
        old->viewIfLoaded()->removeFromSuperview();
    }
    if (controller) insertSubview(controller->view(), place);

    if (old && visible) old->endAppearanceTransition();
    if (controller && visible) controller->endAppearanceTransition();
    core::NotificationCenter::defaultCenter().post(kWindowDidChangeRootViewControllerNotification, keep);
}

void Window::setHidden(bool hidden) {
    // Without this return, a repeated call would send the root a second pair of appearance calls.
    if (hidden == isHidden()) return;
    auto keep = self<Window>();
    View::setHidden(hidden);
    if (hidden) Application::sharedApplication().windowDidHide(*this);
    else Application::sharedApplication().addWindow(keep);
    if (!root_) return;
    root_->beginAppearanceTransition(!hidden, false);
    root_->endAppearanceTransition();
}

namespace window_cpp {

// The cast gives null for other controllers, which then count only through their children, so a
// navigation controller nested at any depth is found.
bool changingScreens(const ViewController& screen) {
    auto navigation = dynamic_cast<const NavigationController*>(&screen);
    if (navigation && navigation->isTransitioning()) return true;
    const auto& children = screen.childViewControllers();
    return std::any_of(children.begin(), children.end(), [](const auto& child) { return changingScreens(*child); });
}

}  // namespace window_cpp

std::shared_ptr<View> Window::hitTest(Point point) {
    if (isChangingScreens()) return nullptr;
    return View::hitTest(point);
}

bool Window::isChangingScreens() const {
    // The root and each screen presented over it host their own trees of screens.
    for (auto host = root_; host; host = host->presentedViewController()) {
        if (window_cpp::changingScreens(*host)) return true;
    }
    return false;
}

bool Window::isKeyWindow() const {
    return Application::sharedApplication().keyWindow().get() == this;
}

void Window::makeKeyWindow() {
    Application::sharedApplication().setKeyWindow(self<Window>());
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

}  // namespace vyx::ui
