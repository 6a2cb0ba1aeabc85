/*
 * Switches a page's back swipe and its navigation bar as a pair; the swipe setting is made even
 * when the page has no navigation controller.
 */
#include "liveroom/audience/ShowEndedPageBar.h"

#include <typeinfo>

#include "platform/kits/FullscreenPopGesture.h"

namespace vyx::ShowEndedPageBar {

void detail::hideBarAndSwipe(const std::shared_ptr<ui::ViewController>& page, bool animated) {
    kits::FullscreenPopGesture::setInteractivePopDisabled(page, true);
    if (auto navigation = page->navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void willDisappear(const std::shared_ptr<ui::ViewController>& page, bool animated) {
    kits::FullscreenPopGesture::setInteractivePopDisabled(page, false);
    if (auto navigation = page->navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void willShow(const ui::ViewController& page, ui::NavigationController& navigationController,
              const ui::ViewControllerPtr& shown, bool animated) {
    // Compares exact runtime classes, so a subclass of the page counts as another page. Null is
    // ruled out before the dereference and brings the bar back.
    const bool endedPage = shown && typeid(*shown) == typeid(page);
    navigationController.setNavigationBarHidden(endedPage, animated);
}

}  // namespace vyx::ShowEndedPageBar
