#pragma once
// A pixel canvas for the images the app generates (gradient fills, badges, placeholders):
// fill, clip to a rounded rectangle, paint linear gradients and draw images, then take the
// result as an Image. Coordinates are in points; the canvas has `size x scale` pixels and
// composites source-over with antialiased clip edges.
//
//   ImageCanvas canvas({35, 18}, 2);
//   canvas.clipToRoundedRect({0, 0, 35, 18}, 9);
//   canvas.fill(Color::rgb255(116, 185, 255));
//   auto badge = canvas.makeImage();
//
// Threading: one thread at a time per canvas.

#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace vyx::ui {

enum class ImageInterpolation { Nearest, Bilinear };

class ImageCanvas {
public:
    // Transparent, or opaque black when `opaque`.
    explicit ImageCanvas(Size size, double scale = 1, bool opaque = false);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Later drawing only shows inside the rounded rectangle (and inside earlier clips).
    void clipToRoundedRect(const Rect& rect, double radius);

    void fill(const Color& color);  // the whole clip
    void fillRect(const Rect& rect, const Color& color);
    // From `start` to `end` through the colours; `locations` (0 to 1, ascending) place the
    // stops, evenly spaced when empty. The end colours continue beyond both ends, so the
    // whole clip is painted. Fewer than two colours fill with the one (or do nothing).
    void drawLinearGradient(const std::vector<Color>& colors, const std::vector<double>& locations,
                            Point start, Point end);
    // The image scaled into `rect`; an image without pixels draws nothing.
    void drawImage(const Image& image, const Rect& rect,
                   ImageInterpolation interpolation = ImageInterpolation::Bilinear);

    std::shared_ptr<Image> makeImage() const;

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
    };
    template <class Shader>
    void paint(const Rect& area, Shader&& shader);

    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    std::vector<Pixel> pixels_;
    std::vector<float> clip_;  // coverage 0..1 per pixel
};

}  // namespace vyx::ui
