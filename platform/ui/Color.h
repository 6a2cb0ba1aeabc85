#pragma once
// Colours as RGBA components in 0..1, or a pattern made from an image.
//
// Threading: plain values.

#include <memory>

namespace vyx::ui {

class Image;

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 0;
    std::shared_ptr<const Image> patternImage{};  // set for a pattern colour

    static Color rgba(double r, double g, double b, double a = 1.0);
    // Components in 0..255 as app code often writes them.
    static Color rgb255(double r, double g, double b, double a = 1.0);
    static Color white(double white, double alpha = 1.0);
    static Color clear();
    static Color black();
    static Color whiteColor();
    static Color pattern(std::shared_ptr<const Image> image);

    bool isClear() const { return alpha == 0 && !patternImage; }
    Color withAlpha(double alpha) const;
    bool operator==(const Color& other) const;
};

}  // namespace vyx::ui
