#pragma once
// Stands in for the range-slider package: a track between `minValue` and `maxValue` with two
// handles that choose a sub-range. The user grabs the nearer handle (a touch that begins
// away from both is not tracked) and drags it; the lower handle cannot pass the upper one
// and the other way round. Each change made by a drag sends ValueChanged; setting the
// chosen ends from code sends nothing. A slider whose user interaction is off takes no
// touches at all.
//
//   auto ages = kits::RangeSlider::create({15, 300, 345, 40});
//   ages->setMinValue(0); ages->setMaxValue(100);
//   ages->addTarget(weakSelf(), [](auto& self, ui::Control& c) { ... }, ui::ControlEvent::ValueChanged);
//
// Threading: main thread only.

#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace vyx::kits {

class RangeSlider : public ui::Control {
public:
    static std::shared_ptr<RangeSlider> create(const ui::Rect& frame = {});
    explicit RangeSlider(const ui::Rect& frame = {});

    double minValue() const { return minValue_; }
    void setMinValue(double value);
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value);
    // The chosen range, kept inside [minValue, maxValue] with the minimum never above the
    // maximum.
    double selectedMinimum() const { return selectedMinimum_; }
    void setSelectedMinimum(double value);
    double selectedMaximum() const { return selectedMaximum_; }
    void setSelectedMaximum(double value);

    // The labels over the handles that show the chosen values.
    bool hideLabels() const { return hideLabels_; }
    void setHideLabels(bool hide) { hideLabels_ = hide; }
    const ui::ImagePtr& handleImage() const { return handleImage_; }
    void setHandleImage(ui::ImagePtr image) { handleImage_ = std::move(image); }
    double lineBorderWidth() const { return lineBorderWidth_; }
    void setLineBorderWidth(double width) { lineBorderWidth_ = width; }
    const std::optional<ui::Color>& lineBorderColor() const { return lineBorderColor_; }
    void setLineBorderColor(std::optional<ui::Color> color) { lineBorderColor_ = std::move(color); }

    // Where each handle is, in the slider's coordinates.
    ui::Rect minimumHandleRect() const { return handleRect(selectedMinimum_); }
    ui::Rect maximumHandleRect() const { return handleRect(selectedMaximum_); }

protected:
    bool beginTracking(const ui::Touch& touch) override;
    bool continueTracking(const ui::Touch& touch) override;
    void endTracking(const ui::Touch& touch) override;

private:
    enum class Handle { None, Minimum, Maximum };

    ui::Size handleSize() const;
    ui::Rect handleRect(double value) const;
    // The value under a handle centred at `x`, clamped to the range.
    double valueAt(double x) const;
    void clampSelection();

    double minValue_ = 0, maxValue_ = 100;
    double selectedMinimum_ = 10, selectedMaximum_ = 90;
    bool hideLabels_ = false;
    ui::ImagePtr handleImage_;
    double lineBorderWidth_ = 0;
    std::optional<ui::Color> lineBorderColor_;
    Handle tracked_ = Handle::None;
    double grabOffset_ = 0;  // finger x minus the grabbed handle's centre
};

}  // namespace vyx::kits
