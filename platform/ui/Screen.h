#pragma once
// The phone's screen as the device profile of store::Settings describes it: bounds in
// points, scale, and the pixel size of its current mode. Read it when needed: tests change
// the profile through the settings.
//
//   auto bounds = Screen::mainScreen().bounds();   // {{0, 0}, {375, 667}} by default
//
// Threading: reads the current settings; safe wherever those are.

#include "platform/ui/Geometry.h"

namespace vyx::ui {

class Screen {
public:
    static Screen mainScreen();

    Rect bounds() const { return Rect{0, 0, width_, height_}; }
    double scale() const { return scale_; }
    // The current mode's size: points times the scale.
    Size pixelSize() const { return Size{width_ * scale_, height_ * scale_}; }

private:
    Screen(double width, double height, double scale) : width_(width), height_(height), scale_(scale) {}
    double width_;
    double height_;
    double scale_;
};

}  // namespace vyx::ui
