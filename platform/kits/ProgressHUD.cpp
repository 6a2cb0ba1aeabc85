/*
 * Overlays a view with a centred bezel holding a spinner or custom view above two optional labels.
 * Changes of mode, margin or custom view request a new layout, and layoutSubviews measures the
 * items and sizes the bezel around them. Showing and hiding share showing_ and showCount_: the
 * count changes on each show and each effective hide, which lets a delayed hide notice that it is
 * out of date.
 */
#include "platform/kits/ProgressHUD.h"

#include <algorithm>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"

namespace vyx::kits {
namespace progress_hud_cpp {

constexpr double kItemSpacing = 4;
// The bezel's scale where a zoom-in starts and where a zoom-out ends.
constexpr double kZoomedOutScale = 0.5;
constexpr double kBezelCornerRadius = 5;

}  // namespace progress_hud_cpp

// Use this and not the constructor alone, which leaves the bezel, spinner and labels null while
// the other methods dereference them.
std::shared_ptr<ProgressHUD> ProgressHUD::create(const ui::Rect& frame) {
    auto hud = std::make_shared<ProgressHUD>(frame);
    hud->build();
    return hud;
}

// Takes the view's bounds as they are at the call. Returns null for a null view.
std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<ui::View>& view, bool animated) {
    if (!view) return nullptr;
    auto hud = create(view->bounds());
    view->addSubview(hud);
    hud->showAnimated(animated);
    return hud;
}

ProgressHUD::ProgressHUD(const ui::Rect& frame) : View(frame) {
    // Invisible until showAnimated raises it.
    setAlpha(0);
}

void ProgressHUD::build() {
    bezel_ = ui::View::create();
    bezel_->setBackgroundColor(ui::Color::white(0.8, 0.6));
    bezel_->layer()->setCornerRadius(progress_hud_cpp::kBezelCornerRadius);
    addSubview(bezel_);

    indicator_ = ui::ActivityIndicator::create(ui::ActivityIndicatorStyle::WhiteLarge);
    label_ = ui::Label::create();
    label_->setFont(ui::Font::boldSystemFont(16));
    label_->setTextAlignment(ui::TextAlignment::Center);
    detailsLabel_ = ui::Label::create();
    detailsLabel_->setFont(ui::Font::boldSystemFont(12));
    detailsLabel_->setTextAlignment(ui::TextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
    for (const auto& item : {std::static_pointer_cast<ui::View>(indicator_), std::static_pointer_cast<ui::View>(label_),
                             std::static_pointer_cast<ui::View>(detailsLabel_)}) {
        bezel_->addSubview(item);
    }
    refreshContent();
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
    mode_ = mode;
    refreshContent();
}

void ProgressHUD::setMargin(double margin) {
    margin_ = margin;
    setNeedsLayout();
}

void ProgressHUD::setCustomView(std::shared_ptr<ui::View> view) {
    // The old view has to go first, since refreshContent only knows the new one. Passing null just
    // clears it.
    if (customView_) customView_->removeFromSuperview();
    customView_ = std::move(view);
    refreshContent();
}

// Only the mode's own item sits in the bezel: the spinner, the custom view, or neither.
void ProgressHUD::refreshContent() {
    if (mode_ == ProgressHUDMode::Indeterminate) {
        indicator_->startAnimating();
    } else {
        indicator_->stopAnimating();
    }
    if (customView_) {
        if (mode_ == ProgressHUDMode::CustomView) {
            bezel_->insertSubview(customView_, 0);
        } else {
            customView_->removeFromSuperview();
        }
    }
    setNeedsLayout();
}

void ProgressHUD::showAnimated(bool animated) {
    // Makes any delayed hide from an earlier show stale.
    ++showCount_;
    showing_ = true;
    setNeedsLayout();
    if (!animated) {
        setAlpha(1);
        bezel_->setTransform(ui::AffineTransform::identity());
        return;
    }
    if (animationType_ == ProgressHUDAnimation::Zoom) {
        // Shrinks the bezel before the animation starts, so that it grows from half size to full
        // size.
        bezel_->setTransform(ui::AffineTransform::scale(progress_hud_cpp::kZoomedOutScale,
                                                        progress_hud_cpp::kZoomedOutScale));
    }
    ui::animate(kAnimationDuration, 0, ui::AnimationOptions::BeginFromCurrentState, [this] {
        setAlpha(1);
        bezel_->setTransform(ui::AffineTransform::identity());
    });
}

// A delayed hide acts only if the count is unchanged when the timer fires. If a show made it 1,
// the hide remembers 1; another show makes it 2, and the old timer then does nothing. The weak
// reference lets the HUD go away in the meantime.
void ProgressHUD::hideAnimated(bool animated, double delay) {
    if (delay <= 0) {
        hideNow(animated);
        return;
    }
    core::RunLoop::main().after(delay, [weak = weakSelf<ProgressHUD>(), animated, show = showCount_] {
        auto self = weak.lock();
        if (self && self->showCount_ == show) self->hideNow(animated);
    });
}

void ProgressHUD::hideNow(bool animated) {
    if (!showing_) return;
    showing_ = false;
    // Cancels other delayed hides that are still waiting, so they cannot cut short a later show.
    ++showCount_;
    auto finish = [weak = weakSelf<ProgressHUD>()](bool) {
        auto self = weak.lock();
        // Checks showing_ again because a show may arrive during the fade-out; the HUD must then
        // stay in its superview.
        if (self && !self->showing_ && self->removeFromSuperViewOnHide_) self->removeFromSuperview();
    };
    if (!animated) {
        setAlpha(0);
        finish(true);
        return;
    }
    ui::animate(kAnimationDuration, 0, ui::AnimationOptions::BeginFromCurrentState, [this] {
        setAlpha(0);
        if (animationType_ == ProgressHUDAnimation::Zoom) {
            bezel_->setTransform(ui::AffineTransform::scale(progress_hud_cpp::kZoomedOutScale,
                                                            progress_hud_cpp::kZoomedOutScale));
        }
    }, finish);
}

// The bezel wraps its items, stacked in the middle of the HUD, with the margin around them.
void ProgressHUD::layoutSubviews() {
    // Four margins: one on each side inside the bezel and one on each side outside it. With a
    // width of 320 and a margin of 20, items get at most 240, the bezel 280, and 20 stays free at
    // either side.
    const double maxWidth = std::max(0.0, bounds().width() - 4 * margin_);
    std::vector<std::shared_ptr<ui::View>> items;
    if (mode_ == ProgressHUDMode::Indeterminate) items.push_back(indicator_);
    if (mode_ == ProgressHUDMode::CustomView && customView_) items.push_back(customView_);
    if (!label_->text().empty()) items.push_back(label_);
    if (!detailsLabel_->text().empty()) items.push_back(detailsLabel_);

    std::vector<ui::Size> sizes;
    double width = 0;
    double height = 0;
    for (const auto& item : items) {
        // The huge height leaves the text free to grow downwards; only the width is limited.
        ui::Size size = item->sizeThatFits({maxWidth, 1e6});
        size.width = std::min(size.width, maxWidth);
        sizes.push_back(size);
        width = std::max(width, size.width);
        height += size.height;
    }
    // One gap fewer than items. The test also keeps size() - 1 from wrapping round when there are
    // none.
    if (items.size() > 1) height += progress_hud_cpp::kItemSpacing * double(items.size() - 1);

    const ui::Size bezelSize{width + 2 * margin_, height + 2 * margin_};
    // Bounds and centre rather than the frame, so a zoom under way keeps its scale.
    bezel_->setBounds({0, 0, bezelSize.width, bezelSize.height});
    bezel_->setCenter({bounds().midX(), bounds().midY()});
    // Items go from the top margin downwards. With a margin of 20 and heights 37, 20 and 15, the
    // bezel is 72 + 8 + 40 = 120 high, the items start at 20, 61 and 85, and the last ends at 100,
    // one margin above the bottom.
    double y = margin_;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setFrame({(bezelSize.width - sizes[i].width) / 2, y, sizes[i].width, sizes[i].height});
        y += sizes[i].height + progress_hud_cpp::kItemSpacing;
    }
}

}  // namespace vyx::kits
