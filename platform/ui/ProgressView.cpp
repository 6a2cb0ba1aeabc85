/*
 * Stores the clamped progress and, for an animated change, first records the move on the layer.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>

namespace vyx::ui {

std::shared_ptr<ProgressView> ProgressView::create(const Rect& frame) {
    return std::make_shared<ProgressView>(frame);
}

ProgressView::ProgressView(const Rect& frame) : View(frame) {}

void ProgressView::setProgress(double progress, bool animated) {
    progress = std::clamp(progress, 0.0, 1.0);
    // Compared after clamping, and before progress_ is overwritten, because the animation starts
    // from the old value.
    if (animated && progress != progress_)
        layer()->addAnimation(LayerAnimation::basic("progress", progress_, progress, 0.25), "progress");
    progress_ = progress;
}

}  // namespace vyx::ui
