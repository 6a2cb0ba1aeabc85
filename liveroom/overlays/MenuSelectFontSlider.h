#pragma once
// The room menu's font chooser: a bar with a fixed number of positions and a thumb that snaps
// to the nearest one when let go. A touch that starts on the bar picks the nearest position at
// once, a drag carries the thumb along, and every release sends ValueChanged, also when the
// position did not change.
//
//   slider->setNumberOfPart(4);
//   slider->setLastIndex(storedIndex);      // where the thumb shows the first time
//   slider->addTarget(owner, onChange, ui::ControlEvent::ValueChanged);
//
// Geometry (frame width Wf, height Hf): b and c are the larger width and height of the thumb
// and the dot boxes, f = b / 2, g = f + sliderBarHeight / 2 and L = Wf - 2g - b. The bar runs
// from f + g to Wf - g - f on the line Hf / 2; position i is centred at f + g + L * i / (n - 1);
// a touch is tracked only when it starts inside sliderRect (g + partSize.width / 2,
// Hf / 2 - c / 2, b + L, c). The geometry is worked out on each layout pass (the bar, the dots
// and the thumb are subviews), the thumb put on lastIndex on the first one; a touch before
// the first layout pass is ignored.
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace vyx {

class MenuSelectFontSlider : public ui::Control {
public:
    static std::shared_ptr<MenuSelectFontSlider> create(const ui::Rect& frame = {});
    explicit MenuSelectFontSlider(const ui::Rect& frame = {});

    // The position of the last touch-down or release.
    int value() const { return value_; }
    int numberOfPart() const { return numberOfPart_; }
    // Fewer than 3 positions make 2.
    void setNumberOfPart(int numberOfPart);
    const ui::ImagePtr& thumbImage() const { return thumbImage_; }
    void setThumbImage(ui::ImagePtr image);
    double sliderBarHeight() const { return sliderBarHeight_; }
    void setSliderBarHeight(double height);
    const ui::Color& partColor() const { return partColor_; }
    void setPartColor(const ui::Color& color);
    const ui::Color& sliderColor() const { return sliderColor_; }
    void setSliderColor(const ui::Color& color);
    int lastIndex() const { return lastIndex_; }
    void setLastIndex(int index) { lastIndex_ = index; }
    ui::Size thumbSize() const { return thumbSize_; }
    void setThumbSize(ui::Size size);
    ui::Size partSize() const { return partSize_.value_or(thumbSize_); }
    void setPartSize(ui::Size size);

    bool isFirst() const { return isFirst_; }
    // The thumb box of each position, from the last layout pass.
    const std::vector<ui::Rect>& partRectArray() const { return partRectArray_; }
    const ui::Rect& thumbRect() const { return thumbRect_; }
    const ui::Rect& sliderRect() const { return sliderRect_; }
    // The centre of each position on the bar, from the last layout pass.
    std::vector<double> partCenters() const;

protected:
    void layoutSubviews() override;
    bool beginTracking(const ui::Touch& touch) override;
    bool continueTracking(const ui::Touch& touch) override;
    void endTracking(const ui::Touch& touch) override;

private:
    void makeParts();
    int nearestPart(double x) const;
    void showThumb();

    bool isFirst_ = false;
    int value_ = 0;
    int numberOfPart_ = 2;
    ui::ImagePtr thumbImage_;
    double sliderBarHeight_ = 20;
    ui::Color partColor_ = ui::Color::clear();
    ui::Color sliderColor_ = ui::Color::clear();
    int lastIndex_ = 0;
    ui::Size thumbSize_{20, 20};
    std::optional<ui::Size> partSize_;
    std::vector<ui::Rect> partRectArray_;
    ui::Rect thumbRect_;
    ui::Rect sliderRect_;
    double firstCenter_ = 0;
    double partSpacing_ = 0;

    std::shared_ptr<ui::View> bar_;
    std::vector<std::shared_ptr<ui::View>> dots_;
    std::shared_ptr<ui::ImageView> thumb_;
};

}  // namespace vyx
