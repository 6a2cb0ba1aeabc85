#pragma once
// Stands in for the progress-HUD library: a view laid over another view (as large as the
// host's bounds) with a small rounded bezel in its middle holding a spinner, a picture of
// the app's own or nothing, then a main label and a detail label. It appears and goes with
// a fade or a zoom of kAnimationDuration on the run loop's clock, can hide itself after a
// delay, and either stops every touch on the host (the default) or, with user interaction
// turned off, lets touches through to the views below.
//
//   auto hud = kits::ProgressHUD::showHUDAddedTo(window, true);
//   hud->setMode(kits::ProgressHUDMode::Text);
//   hud->detailsLabel()->setText("保存成功");
//   hud->hideAnimated(true, 1.0);          // goes 1 s later, then fades for 0.3 s
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace vyx::kits {

enum class ProgressHUDMode { Indeterminate, Text, CustomView };
enum class ProgressHUDAnimation { Fade, Zoom };

class ProgressHUD : public ui::View {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kDefaultMargin = 20;

    // A HUD over `frame`, not yet shown (transparent); showAnimated shows it.
    static std::shared_ptr<ProgressHUD> create(const ui::Rect& frame);
    // A HUD over the view's bounds, added on top of it and shown; nullptr without a view.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<ui::View>& view, bool animated);

    explicit ProgressHUD(const ui::Rect& frame);

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode mode);
    ProgressHUDAnimation animationType() const { return animationType_; }
    void setAnimationType(ProgressHUDAnimation type) { animationType_ = type; }
    // Space between the bezel's edge and what it holds.
    double margin() const { return margin_; }
    void setMargin(double margin);
    bool removeFromSuperViewOnHide() const { return removeFromSuperViewOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeFromSuperViewOnHide_ = remove; }

    const std::shared_ptr<ui::View>& bezelView() const { return bezel_; }
    const std::shared_ptr<ui::ActivityIndicator>& indicator() const { return indicator_; }
    const std::shared_ptr<ui::Label>& label() const { return label_; }
    const std::shared_ptr<ui::Label>& detailsLabel() const { return detailsLabel_; }
    // Shown in the CustomView mode in place of the spinner.
    const std::shared_ptr<ui::View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<ui::View> view);

    void showAnimated(bool animated);
    // Hides now, or `delay` seconds later on the run loop's clock (a show in between cancels
    // it); once hidden it leaves its superview when removeFromSuperViewOnHide is set.
    void hideAnimated(bool animated, double delay = 0);
    // Shown and not hidden since.
    bool isShowing() const { return showing_; }

protected:
    void layoutSubviews() override;

private:
    void build();
    void hideNow(bool animated);
    void refreshContent();

    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    ProgressHUDAnimation animationType_ = ProgressHUDAnimation::Fade;
    double margin_ = kDefaultMargin;
    bool removeFromSuperViewOnHide_ = false;
    bool showing_ = false;
    unsigned showCount_ = 0;  // a delayed hide belongs to the show it was asked in

    std::shared_ptr<ui::View> bezel_;
    std::shared_ptr<ui::ActivityIndicator> indicator_;
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::Label> detailsLabel_;
    std::shared_ptr<ui::View> customView_;
};

using ProgressHUDPtr = std::shared_ptr<ProgressHUD>;

}  // namespace vyx::kits
