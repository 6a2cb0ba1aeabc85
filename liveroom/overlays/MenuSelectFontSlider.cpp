/*
 * A control whose thumb rests on one of several evenly spaced positions. Setters that affect
 * geometry or colour store their value and request a layout pass, and layoutSubviews turns the
 * values into the positions that the tracking methods use. A touch snaps the thumb to the nearest
 * position, a drag moves it freely, and the release snaps it again and sends ValueChanged.
 */
#include "liveroom/overlays/MenuSelectFontSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Touch.h"

namespace vyx {

std::shared_ptr<MenuSelectFontSlider> MenuSelectFontSlider::create(const ui::Rect& frame) {
    auto slider = std::make_shared<MenuSelectFontSlider>(frame);
    slider->addSubview(slider->bar_);
    slider->addSubview(slider->thumb_);
    // The thumb must already be a subview, because makeParts inserts the dots below it.
    slider->makeParts();
    return slider;
}

MenuSelectFontSlider::MenuSelectFontSlider(const ui::Rect& frame)
    : ui::Control(frame), bar_(ui::View::create()), thumb_(ui::ImageView::create()) {
    // The bar, the thumb and the dots ignore touches, so that the control itself receives them for
    // tracking.
    bar_->setUserInteractionEnabled(false);
    thumb_->setUserInteractionEnabled(false);
}

void MenuSelectFontSlider::setNumberOfPart(int numberOfPart) {
    // At least two parts are kept, since the layout divides by the number of parts minus one.
    numberOfPart_ = numberOfPart < 3 ? 2 : numberOfPart;
    makeParts();
}

// The dots change only with their number: subviews added on a layout pass would ask for
// another pass.
void MenuSelectFontSlider::makeParts() {
    for (const auto& old : dots_) old->removeFromSuperview();
    dots_.clear();
    for (int i = 0; i < numberOfPart_; ++i) {
        auto part = ui::View::create();
        part->setUserInteractionEnabled(false);
        insertSubviewBelow(part, thumb_);
        dots_.push_back(part);
    }
    setNeedsLayout();
}

void MenuSelectFontSlider::setThumbImage(ui::ImagePtr image) {
    thumbImage_ = std::move(image);
    thumb_->setImage(thumbImage_);
}

void MenuSelectFontSlider::setSliderBarHeight(double height) {
    sliderBarHeight_ = height;
    setNeedsLayout();
}

void MenuSelectFontSlider::setPartColor(const ui::Color& color) {
    partColor_ = color;
    setNeedsLayout();
}

void MenuSelectFontSlider::setSliderColor(const ui::Color& color) {
    sliderColor_ = color;
    setNeedsLayout();
}

void MenuSelectFontSlider::setThumbSize(ui::Size size) {
    thumbSize_ = size;
    setNeedsLayout();
}

void MenuSelectFontSlider::setPartSize(ui::Size size) {
    partSize_ = size;
    setNeedsLayout();
}

// Empty until the first layout pass. The rectangles have the thumb's size but are centred on the
// dots, so their middles are the dot centres.
std::vector<double> MenuSelectFontSlider::partCenters() const {
    std::vector<double> centers;
    for (const auto& rect : partRectArray_) centers.push_back(rect.midX());
    return centers;
}

void MenuSelectFontSlider::layoutSubviews() {
    ui::Control::layoutSubviews();
    const double width = bounds().width();
    const double midY = bounds().height() / 2;
    const ui::Size dot = partSize();
    const double b = std::max(thumbSize_.width, dot.width);
    const double c = std::max(thumbSize_.height, dot.height);
    // With a width of 300, a 20-point thumb, 10-point dots, a 4-point bar and 5 parts: b = 20, f =
    // 10, g = 12 and length = 300 - 24 - 20 = 256. The first centre is then 22 and the spacing 256
    // / 4 = 64, giving 22, 86, 150, 214 and 278.
    const double f = b / 2;
    const double g = f + sliderBarHeight_ / 2;
    const double length = width - 2 * g - b;
    sliderRect_ = {g + dot.width / 2, midY - c / 2, b + length, c};
    firstCenter_ = f + g;
    partSpacing_ = length / (numberOfPart_ - 1);

    // The bar: a line with round caps, sliderBarHeight thick.
    const double barEnd = width - g - f;
    // The line reaches half its thickness past the outer centres to make room for the caps: in
    // that example it runs from 20 to 280.
    bar_->setFrame({firstCenter_ - sliderBarHeight_ / 2, midY - sliderBarHeight_ / 2,
                    barEnd - firstCenter_ + sliderBarHeight_, sliderBarHeight_});
    bar_->layer()->setCornerRadius(sliderBarHeight_ / 2);
    bar_->setBackgroundColor(sliderColor_);

    partRectArray_.clear();
    for (int i = 0; i < numberOfPart_; ++i) {
        const double x = firstCenter_ + partSpacing_ * i;
        const auto& part = dots_[i];
        part->setFrame({x - dot.width / 2, midY - dot.height / 2, dot.width, dot.height});
        part->layer()->setCornerRadius(std::min(dot.width, dot.height) / 2);
        part->setBackgroundColor(partColor_);
        partRectArray_.push_back({x - thumbSize_.width / 2, midY - thumbSize_.height / 2, thumbSize_.width,
                                  thumbSize_.height});
    }
    // Only the first pass places the thumb from lastIndex_, clamped so that 9 with five parts
    // means 4. Later passes leave thumbRect_ alone, so a layout during a drag does not throw the
    // thumb back.
    if (!isFirst_) {
        thumbRect_ = partRectArray_[std::clamp(lastIndex_, 0, numberOfPart_ - 1)];
        isFirst_ = true;
    }
    showThumb();
}

void MenuSelectFontSlider::showThumb() {
    thumb_->setFrame(thumbRect_);
}

// Among the positions of the last layout pass: the number of parts may have changed since,
// and the next pass has not placed the new ones yet.
int MenuSelectFontSlider::nearestPart(double x) const {
    // Written as a negation so that a NaN spacing is caught along with zero and negative ones.
    if (!(partSpacing_ > 0) || partRectArray_.empty()) return 0;
    // Halfway between two positions takes the higher one.
    const double index = std::trunc((x - firstCenter_) / partSpacing_ + 0.5);
    // Clamping before the cast keeps a finger far beyond either end on the first or last position.
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(partRectArray_.size() - 1)));
}

bool MenuSelectFontSlider::beginTracking(const ui::Touch& touch) {
    // isFirst_ turns true only after a layout pass has filled partRectArray_, so the index below
    // has a rectangle to refer to.
    if (!isFirst_) return false;
    const ui::Point point = touch.locationIn(*this);
    if (!sliderRect_.contains(point)) return false;
    value_ = nearestPart(point.x);
    thumbRect_ = partRectArray_[value_];
    showThumb();
    return true;
}

bool MenuSelectFontSlider::continueTracking(const ui::Touch& touch) {
    // The thumb's centre follows the finger in x only. value_ keeps the position from the start of
    // the touch until the release.
    thumbRect_.origin.x = touch.locationIn(*this).x - thumbSize_.width / 2;
    showThumb();
    return true;
}

void MenuSelectFontSlider::endTracking(const ui::Touch& touch) {
    value_ = nearestPart(touch.locationIn(*this).x);
    thumbRect_ = partRectArray_[value_];
    showThumb();
    // Sent after value_ is final, once per release, even if the thumb returned to where it was.
    // The jump at the start of a touch sends nothing.
    sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
}

}  // namespace vyx
