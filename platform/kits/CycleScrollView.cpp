/*
 * Holds the carousel's settings and turns a simulated tap into a delegate call when the index lies
 * within the address list.
 */
#include "platform/kits/CycleScrollView.h"

namespace vyx::kits {

std::shared_ptr<CycleScrollView> CycleScrollView::create(const ui::Rect& frame, ui::ImagePtr placeholderImage) {
    return std::make_shared<CycleScrollView>(frame, std::move(placeholderImage));
}

CycleScrollView::CycleScrollView(const ui::Rect& frame, ui::ImagePtr placeholderImage)
    : ui::View(frame), placeholderImage_(std::move(placeholderImage)) {}

void CycleScrollView::simulateTapItemAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(imageURLStringsGroup_.size())) return;
    // The delegate is held weakly, so a tap after it is gone does nothing.
    if (auto delegate = delegate_.lock()) delegate->cycleScrollViewDidSelectItemAtIndex(*this, index);
}

}  // namespace vyx::kits
