/*
 * Lazily makes one content view and keeps it at the size of the blur view on each layout pass.
 */
#include "platform/ui/VisualEffectView.h"

namespace vyx::ui {

std::shared_ptr<VisualEffectView> VisualEffectView::create(std::optional<BlurEffectStyle> effect, const Rect& frame) {
    return std::make_shared<VisualEffectView>(effect, frame);
}

VisualEffectView::VisualEffectView(std::optional<BlurEffectStyle> effect, const Rect& frame)
    : View(frame), effect_(effect) {}

std::shared_ptr<View> VisualEffectView::contentView() {
    if (!contentView_) contentView_ = View::create(bounds());
    // A content view that was removed from its parent is put back here, as the same object.
    if (!contentView_->superview()) insertSubview(contentView_, 0);
    return contentView_;
}

void VisualEffectView::layoutSubviews() {
    if (contentView_) contentView_->setFrame(bounds());
}

}  // namespace vyx::ui
