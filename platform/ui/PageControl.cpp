/*
 * Keeps a current page index inside the page count and lets a tap step it by one; the count setter
 * and the tap handler both go through setCurrentPage, whose clamp holds the range.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/Touch.h"

namespace vyx::ui {

std::shared_ptr<PageControl> PageControl::create(const Rect& frame) {
    return std::make_shared<PageControl>(frame);
}

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(0, pages);
    // Clamps the index again for the new count: page 2 of 3 becomes 0 when one page is left.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs low
    // <= high.
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
}

bool PageControl::showsDots() const {
    return numberOfPages_ > 1 || (numberOfPages_ == 1 && !hidesForSinglePage_);
}

void PageControl::endTracking(const Touch& touch) {
    if (!isTouchInside()) return;
    int before = currentPage_;
    setCurrentPage(currentPage_ + (touch.locationIn(*this).x >= bounds().midX() ? 1 : -1));
    if (currentPage_ != before) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace vyx::ui
