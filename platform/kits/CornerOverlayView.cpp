/*
 * Reuses the corner overlay found among a view's direct subviews, or makes one when there is none,
 * then gives it the new settings.
 */
#include "platform/kits/CornerOverlayView.h"

namespace vyx::kits {

std::shared_ptr<CornerOverlayView> CornerOverlayView::apply(const std::shared_ptr<ui::View>& view,
                                                            const RoundedCorners& corners) {
    if (!view) return nullptr;
    auto overlay = of(*view);
    if (!overlay) overlay = std::make_shared<CornerOverlayView>(view->bounds());
    // A reused overlay may still have its size from an earlier call, so both paths set the frame.
    overlay->setFrame(view->bounds());
    overlay->corners_ = corners;
    view->addSubview(overlay);
    return overlay;
}

std::shared_ptr<CornerOverlayView> CornerOverlayView::of(const ui::View& view) {
    for (const auto& subview : view.subviews()) {
        if (auto overlay = std::dynamic_pointer_cast<CornerOverlayView>(subview)) return overlay;
    }
    return nullptr;
}

CornerOverlayView::CornerOverlayView(const ui::Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

}  // namespace vyx::kits
