#pragma once
// A screen: it owns a view loaded on first use, receives the appearance calls as it comes
// and goes, holds its navigation item, its child screens and the screen it presents.
// Screens of the app derive from it and override the hooks (loadView, viewDidLoad,
// viewWillAppear, ...), calling the base first as the platform expects.
//
//   class SettingsVC : public ui::ViewController {
//       void viewDidLoad() override { ViewController::viewDidLoad(); setTitle("设置"); }
//   };
//   auto settings = std::make_shared<SettingsVC>();   // or T::create()
//   navigationController()->pushViewController(settings, true);
//
// Life, in the platform's order: created; loadView then viewDidLoad (once, when the view is
// first asked for); then any number of viewWillAppear / viewDidAppear / viewWillDisappear /
// viewDidDisappear (each will-call followed by its did-call, never twice in a row); released
// when nothing holds it (its observers go with it). When one screen replaces another the
// calls come as: the leaving screen's will-disappear, the coming screen's will-appear, then
// (at once, or when the kScreenTransitionDuration animation ends on the run loop's clock)
// the leaving screen's did-disappear and the coming screen's did-appear.
//
// Containers: a child added with addChildViewController shares its parent's appearance
// calls while its view is inside the parent's view; navigation controllers pass them to
// their top screen only. A child added while its parent is on screen gets its calls from
// the container (beginAppearanceTransition / endAppearanceTransition) or at the parent's
// next appearance.
//
// Presenting: presentViewController shows a screen over the topmost container of this
// screen (the "host", for example the navigation controller it is in), in the host's
// window. A host shows one presented screen at a time: presenting while the host already
// presents (or is still dismissing) does nothing and the completion does not run; so does
// presenting from a host whose view is in no window, or from a screen that has left its
// navigation stack (debug builds say so once on standard error). A full-screen presentation makes the
// host disappear and appear again when dismissed; an over-full-screen one (alerts) leaves
// the host on screen and without calls.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenTransition.h"
#include "platform/ui/View.h"

namespace vyx::ui {

class NavigationController;
class Window;

enum class StatusBarStyle { Default, LightContent, DarkContent };

// The edges along which a screen's view reaches under the bars.
enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1,
    RectEdgeLeft = 2,
    RectEdgeBottom = 4,
    RectEdgeRight = 8,
    RectEdgeAll = 15,
};

enum class ModalPresentationStyle { FullScreen, OverFullScreen };
// How a presented screen comes in and goes (recorded; nothing is animated).
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };

enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public core::Object {
public:
    using Completion = std::function<void()>;

    static std::shared_ptr<ViewController> create() { return std::make_shared<ViewController>(); }
    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // --- The view ---
    // Loads the view on first use: loadView, then viewDidLoad.
    const ViewPtr& view();
    bool isViewLoaded() const { return view_ != nullptr; }
    const ViewPtr& viewIfLoaded() const { return view_; }
    // For loadView: the view this screen shows.
    void setView(ViewPtr view) { view_ = std::move(view); }

    // --- Title and bars ---
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);  // also the navigation item's title
    const NavigationItemPtr& navigationItem() const { return navigationItem_; }
    // The nearest navigation controller above this screen; empty once popped (from the end
    // of its viewWillDisappear on), so a screen that has left its stack cannot push from it;
    // debug builds say so once on standard error when such a screen asks.
    std::shared_ptr<NavigationController> navigationController() const;
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges) { edgesForExtendedLayout_ = edges; }
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }

    // --- Appearance ---
    AppearanceState appearanceState() const { return appearance_; }
    // For containers: start and end this screen's appearance or disappearance. A start that
    // would repeat the current direction, and an end without a start, do nothing.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    // --- Children ---
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    // Takes the child from its old parent; calls the child's willMoveToParentViewController.
    // The container calls didMoveToParentViewController once the child's view is placed.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    // Calls didMoveToParentViewController(nullptr); the container calls the will-call first.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const std::shared_ptr<ViewController>& /*parent*/) {}
    virtual void didMoveToParentViewController(const std::shared_ptr<ViewController>& /*parent*/) {}

    // --- Presentation ---
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalPresentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return modalTransitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { modalTransitionStyle_ = style; }
    // What this screen's host presents, and who presented this screen's host.
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    // The completion runs once the presented screen has appeared.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               Completion completion = {});
    // Dismisses what this screen's host presents (with everything above it); when the host
    // presents nothing, the host itself is dismissed by its presenter. The completion runs
    // once the dismissed screens have disappeared.
    void dismissViewController(bool animated, Completion completion = {});

protected:
    // Makes the view; the default is a plain view as large as the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    // Passes this screen's appearance calls on, after its own: by default to the children
    // whose views are inside this screen's view.
    virtual void forwardAppearanceBegin(bool isAppearing, bool animated);
    virtual void forwardAppearanceEnd();

private:
    friend class NavigationController;
    friend class Window;
    // The parent link goes at once; didMoveToParentViewController is the caller's to send.
    void detachFromParent();
    // This screen, or one it sits in, was popped and is still sliding out.
    bool hasLeftNavigationStack() const;
    void reportLeftNavigationStack(const char* attempt) const;
    std::shared_ptr<ViewController> host() const;  // the topmost container of this screen
    std::vector<std::shared_ptr<ViewController>> presentedChain() const;
    void finishDismissal(const std::vector<std::shared_ptr<ViewController>>& chain, bool restoreHost);
    // The window drops its old root with whatever it presents, without animation.
    void dropPresentations();
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const;

    ViewPtr view_;
    bool loadingView_ = false;
    std::string title_;
    NavigationItemPtr navigationItem_;
    bool hidesBottomBarWhenPushed_ = false;
    unsigned edgesForExtendedLayout_ = RectEdgeAll;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;

    std::weak_ptr<ViewController> parent_;
    // Popped from a navigation stack and told so; it still sits in the stack's view until
    // the transition ends (set by NavigationController, cleared when it is detached).
    bool leftNavigationStack_ = false;
    mutable bool reportedLeftNavigationStack_ = false;
    std::vector<std::shared_ptr<ViewController>> children_;

    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle modalTransitionStyle_ = ModalTransitionStyle::CoverVertical;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool presentationCoversHost_ = false;  // this screen, presented, made its host disappear
    ScreenTransition presentationTransition_;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace vyx::ui
