/*
 * Runs the life of a screen: its view is made on first use, its appearance moves through four
 * states, and it can hold child screens or present another over itself. Containers and
 * presentations drive the appearance through a begin and end pair, which a screen passes on to its
 * children. Presentations are recorded on the topmost parent, found by host(), so a child and its
 * containers share one. Presenting and dismissing both begin the appearance changes at once and
 * leave the matching ends to a closure handed to presentationTransition_.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/MainThread.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx::ui {

ViewController::ViewController() : navigationItem_(NavigationItem::create()) {
    core::checkMainThread("a screen");
}

ViewController::~ViewController() { core::checkMainThread("a screen"); }

// --- The view ---

const ViewPtr& ViewController::view() {
    core::checkMainThread("a screen");
    // While loadView runs, a call to view() returns the still empty pointer instead of starting a
    // second load.
    if (view_ || loadingView_) return view_;
    loadingView_ = true;
    loadView();
    // Covers a loadView override that sets no view.
    if (!view_) view_ = View::create(Screen::mainScreen().bounds());
    loadingView_ = false;
    // Called with the view in place and the loading flag down, so the hook may use view() freely.
    viewDidLoad();
    return view_;
}

void ViewController::loadView() {
    setView(View::create(Screen::mainScreen().bounds()));
}

// --- Title and bars ---

void ViewController::setTitle(const std::string& title) {
    title_ = title;
    navigationItem_->setTitle(title);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    const ViewController* child = this;
    for (auto parent = parent_.lock(); parent; child = parent.get(), parent = parent->parent_.lock()) {
        // Tested at each level before the parent is looked at: a screen that has left its stack
        // can still have a parent link, and must not find the navigation controller through it.
        if (child->leftNavigationStack_) {
            child->reportLeftNavigationStack("asked for its navigation controller");
            return nullptr;
        }
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parent)) return navigation;
    }
    return nullptr;
}

bool ViewController::hasLeftNavigationStack() const {
    if (leftNavigationStack_) return true;
    for (auto parent = parent_.lock(); parent; parent = parent->parent_.lock()) {
        if (parent->leftNavigationStack_) return true;
    }
    return false;
}

void ViewController::reportLeftNavigationStack([[maybe_unused]] const char* attempt) const {
#ifndef NDEBUG
    // Reports once for each screen, however many attempts follow, and only in builds without
    // NDEBUG.
    if (reportedLeftNavigationStack_) return;
    reportedLeftNavigationStack_ = true;
    std::fprintf(stderr, "VyxLive: %s %s after leaving its navigation stack; it pushes and presents nothing\n",
                 className().c_str(), attempt);
#endif
}

// --- Appearance ---

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    bool showing = appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared;
    // Compares directions, not finished states. Beginning to appear while Appearing or Appeared
    // does nothing, but beginning to disappear while Appearing is accepted and turns the
    // transition round.
    if (isAppearing == showing) return;
    // A hook may drop the last outside reference to this screen; this one lasts until the children
    // have been told.
    auto keep = self<ViewController>();
    appearanceAnimated_ = animated;
    if (isAppearing) {
        // Loads the view first, so that viewDidLoad comes before viewWillAppear.
        view();
        appearance_ = AppearanceState::Appearing;
        viewWillAppear(animated);
    } else {
        appearance_ = AppearanceState::Disappearing;
        viewWillDisappear(animated);
    }
    forwardAppearanceBegin(isAppearing, animated);
}

void ViewController::endAppearanceTransition() {
    auto keep = self<ViewController>();
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // Without a transition under way nothing is passed on to the children either, so a surplus
        // end call has no effect.
        return;
    }
    forwardAppearanceEnd();
}

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() const {
    std::vector<std::shared_ptr<ViewController>> inside;
    if (!view_) return inside;
    for (const auto& child : children_) {
        // Reads view_ directly, because calling view() would load the view of a child that has not
        // been shown yet.
        if (child->view_ && child->view_->isDescendantOfView(view_.get())) inside.push_back(child);
    }
    return inside;
}

void ViewController::forwardAppearanceBegin(bool isAppearing, bool animated) {
    for (const auto& child : appearanceChildren()) child->beginAppearanceTransition(isAppearing, animated);
}

void ViewController::forwardAppearanceEnd() {
    // Children that began with this screen end with it, wherever their views went since.
    auto children = children_;
    // A child that is not in a transition returns at once, so it does no harm to tell them all.
    // The copy lets a hook change children_ during the loop.
    for (const auto& child : children) child->endAppearanceTransition();
}

// --- Children ---

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this || child->parent_.lock().get() == this) return;
    // Refuses one of its own ancestors as a child; the resulting loop would keep host() climbing
    // for ever.
    for (auto ancestor = parent_.lock(); ancestor; ancestor = ancestor->parent_.lock()) {
        if (ancestor == child) return;
    }
    if (child->parent_.lock()) child->removeFromParentViewController();
    // Runs before the child is listed and linked, so the hook still finds it without a parent.
    child->willMoveToParentViewController(self<ViewController>());
    children_.push_back(child);
    child->parent_ = self<ViewController>();
}

void ViewController::removeFromParentViewController() {
    if (!parent_.lock()) return;
    // The parent's list may hold the last reference, and didMoveToParentViewController still has
    // to run after the erase.
    auto keep = self<ViewController>();
    detachFromParent();
    didMoveToParentViewController(nullptr);
}

void ViewController::detachFromParent() {
    auto parent = parent_.lock();
    parent_.reset();
    leftNavigationStack_ = false;
    // Stands last because it may release the final reference to this screen, after which no member
    // may be touched.
    if (parent) std::erase_if(parent->children_, [this](const auto& child) { return child.get() == this; });
}

// --- Presentation ---

std::shared_ptr<ViewController> ViewController::host() const {
    auto top = std::const_pointer_cast<ViewController>(std::static_pointer_cast<const ViewController>(shared_from_this()));
    while (auto parent = top->parent_.lock()) top = parent;
    return top;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    return host()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return host()->presenting_.lock();
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           Completion completion) {
    core::checkMainThread("a screen");
    if (hasLeftNavigationStack()) return reportLeftNavigationStack("tried to present a screen");
    auto host = this->host();
    // A host carries one presentation at a time, and the new screen must be free: nobody's child,
    // not presented and presenting nothing itself.
    if (!controller || controller == host || host->presented_ || controller->parent_.lock() ||
        controller->presenting_.lock() || controller->presented_)
        return;
    // A host whose view is not loaded or not in a window cannot present; asking through view_
    // avoids loading it just to find out.
    auto window = host->view_ ? host->view_->window() : nullptr;
    if (!window) return;

    host->presented_ = controller;
    controller->presenting_ = host;
    // Kept on the presented screen so that its dismissal knows whether to bring the host back. A
    // host that had already disappeared gets no appearance calls now or later.
    controller->presentationCoversHost_ = controller->modalPresentationStyle_ == ModalPresentationStyle::FullScreen &&
                                          host->appearance_ != AppearanceState::Disappeared;
    controller->view()->setFrame(window->bounds());
    window->addSubview(controller->view());

    if (controller->presentationCoversHost_) host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    // The closure goes to the host's own transition, so it refers to the host weakly. If the host
    // is gone by the end, the completion does not run.
    std::weak_ptr<ViewController> weakHost = host;
    host->presentationTransition_.start(animated, [weakHost, controller, completion = std::move(completion)] {
        auto host = weakHost.lock();
        if (!host) return;
        if (controller->presentationCoversHost_) host->endAppearanceTransition();
        controller->endAppearanceTransition();
        if (completion) completion();
    });
}

std::vector<std::shared_ptr<ViewController>> ViewController::presentedChain() const {
    std::vector<std::shared_ptr<ViewController>> chain;
    for (auto next = presented_; next; next = next->presented_) chain.push_back(next);
    return chain;
}

void ViewController::dismissViewController(bool animated, Completion completion) {
    core::checkMainThread("a screen");
    auto presenter = host();
    // A screen that presents something dismisses what is above it; otherwise it is dismissed
    // itself. When a presents b and b presents c, calling this on a removes b and c, while calling
    // it on b or on c removes c alone.
    if (!presenter->presented_) presenter = presenter->presenting_.lock();
    if (!presenter) return;
    // Ends a running transition first, so its closure can complete the earlier begin calls. That
    // closure may itself be a dismissal, which is why the chain is read afterwards and may be
    // empty.
    presenter->presentationTransition_.finishNow();
    auto chain = presenter->presentedChain();
    if (chain.empty()) return;

    bool restoreHost = chain.front()->presentationCoversHost_;
    // Goes from the topmost screen down, and the presenter begins to appear after them.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, animated);
    if (restoreHost) presenter->beginAppearanceTransition(true, animated);
    std::weak_ptr<ViewController> weakPresenter = presenter;
    presenter->presentationTransition_.start(
        animated, [weakPresenter, chain, restoreHost, completion = std::move(completion)] {
            auto presenter = weakPresenter.lock();
            if (!presenter) return;
            presenter->finishDismissal(chain, restoreHost);
            if (completion) completion();
        });
}

// Views and links go first and the end calls follow, so viewDidDisappear already finds the screen
// out of the window and no longer presented. The chain keeps the screens alive after their links
// are cut.
void ViewController::finishDismissal(const std::vector<std::shared_ptr<ViewController>>& chain, bool restoreHost) {
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto& gone = *it;
        if (gone->view_) gone->view_->removeFromSuperview();
        gone->presenting_.reset();
        gone->presented_.reset();
    }
    presented_.reset();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->endAppearanceTransition();
    if (restoreHost) endAppearanceTransition();
}

void ViewController::dropPresentations() {
    presentationTransition_.finishNow();
    auto chain = presentedChain();
    if (chain.empty()) return;
    // Passes through both halves in one go, without animation. The host is not told to appear
    // again, even if it had been covered.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, false);
    finishDismissal(chain, false);
}

}  // namespace vyx::ui
