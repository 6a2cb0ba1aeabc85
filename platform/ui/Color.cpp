/*
 * Makes colour values from components or an image; the named colours and the 0..255 form all go
 * through rgba, which stores what it is given without clamping.
 */
#include "platform/ui/Color.h"

namespace vyx::ui {

Color Color::rgba(double r, double g, double b, double a) {
    Color c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = a;
    return c;
}

// Alpha is not scaled: rgb255(255, 51, 0, 0.5) gives red 1, green 0.2 and alpha 0.5.
Color Color::rgb255(double r, double g, double b, double a) { return rgba(r / 255, g / 255, b / 255, a); }

Color Color::white(double white, double alpha) { return rgba(white, white, white, alpha); }

Color Color::clear() { return rgba(0, 0, 0, 0); }

Color Color::black() { return rgba(0, 0, 0, 1); }

Color Color::whiteColor() { return rgba(1, 1, 1, 1); }

Color Color::pattern(std::shared_ptr<const Image> image) {
    // A pattern paints the image's own pixels, so it is opaque as far as the colour goes.
    Color c = rgba(0, 0, 0, 1);
    c.patternImage = std::move(image);
    return c;
}

Color Color::withAlpha(double newAlpha) const {
    Color c = *this;
    c.alpha = newAlpha;
    return c;
}

// Components must match exactly, and patterns must share the same image object.
bool Color::operator==(const Color& other) const {
    return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha &&
           patternImage == other.patternImage;
}

}  // namespace vyx::ui
