#pragma once
// A window: the root of a view tree on the screen, with a level (higher levels are in
// front), a root view controller whose view fills it, and key status (the window that
// gets typing and that alerts look at). Windows start hidden; the app's main window is
// made key and visible at launch, panels and guide pages bring windows of their own.
//
//   auto window = Window::create();                  // as large as the screen
//   window->setRootViewController(NavigationController::create(home));
//   window->makeKeyAndVisible();
//
// Root replacement: the old root's view is swapped for the new one in its place, so views
// added to the window itself stay above the new root; the old root and what it presents are
// dropped (the old stack goes with it). A visible window sends the appearance calls: the
// old root's will-disappear, the new root's will-appear, the old's did-disappear, the
// new's did-appear; showing and hiding the window make its root appear and disappear.
// Every replacement posts kWindowDidChangeRootViewControllerNotification with the window
// as object (the program prints the screen then).
//
// Touches: while a navigation controller among the window's screens (its root, their
// children, what they present) pushes or pops with animation, a touch reaches no view of the
// window, as a person's finger does nothing while the screens slide.
//
// Key status: one key window for the app (Application::keyWindow). Hiding the key window
// hands key status back to the main window (Application::mainWindow).
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace vyx::ui {

using WindowLevel = double;
inline constexpr WindowLevel kWindowLevelNormal = 0;
inline constexpr WindowLevel kWindowLevelStatusBar = 1000;
inline constexpr WindowLevel kWindowLevelAlert = 2000;

inline constexpr const char* kWindowDidChangeRootViewControllerNotification =
    "WindowDidChangeRootViewControllerNotification";

class Window : public View {
public:
    static std::shared_ptr<Window> create();  // over the main screen's bounds
    static std::shared_ptr<Window> create(const Rect& frame);
    explicit Window(const Rect& frame);
    ~Window() override;

    bool isWindow() const override { return true; }

    WindowLevel windowLevel() const { return level_; }
    void setWindowLevel(WindowLevel level) { level_ = level; }

    const ViewControllerPtr& rootViewController() const { return root_; }
    void setRootViewController(ViewControllerPtr controller);

    void setHidden(bool hidden) override;
    std::shared_ptr<View> hitTest(Point point) override;
    // A push or pop of one of the window's navigation controllers is under way.
    bool isChangingScreens() const;
    bool isKeyWindow() const;
    void makeKeyWindow();
    void makeKeyAndVisible();

private:
    WindowLevel level_ = kWindowLevelNormal;
    ViewControllerPtr root_;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace vyx::ui
