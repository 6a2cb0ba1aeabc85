#pragma once
// What both show-ended pages (the viewer's and the anchor's) do with their navigation
// controller: while shown the back swipe is off, the bar hidden and the page the
// controller's delegate (held weakly there); as they go the swipe and the bar come back;
// as the delegate, the bar hides over pages of the page's own class and shows over others.
//
//   void viewWillAppear(bool animated) override { BasisVC::viewWillAppear(animated); ShowEndedPageBar::willAppear(*this, animated); }
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace vyx::ShowEndedPageBar {

template <class Page>
void willAppear(Page& page, bool animated);
void willDisappear(const std::shared_ptr<ui::ViewController>& page, bool animated);
// The delegate's rule, for `page` as the delegate.
void willShow(const ui::ViewController& page, ui::NavigationController& navigationController,
              const ui::ViewControllerPtr& shown, bool animated);

namespace detail {
void hideBarAndSwipe(const std::shared_ptr<ui::ViewController>& page, bool animated);
}

template <class Page>
void willAppear(Page& page, bool animated) {
    detail::hideBarAndSwipe(page.template self<ui::ViewController>(), animated);
    if (auto navigation = page.navigationController()) navigation->setDelegate(page.template weakSelf<Page>());
}

}  // namespace vyx::ShowEndedPageBar
