#pragma once
// A pixel canvas for the images the app generates (gradient fills, badges, placeholders)
// and for pictures of the screen: fill, clip to rounded rectangles, paint linear gradients,
// borders, images and glyph masks, then take the result as an Image. Coordinates are in
// points; the canvas has `size x scale` pixels and composites source-over with antialiased
// clip edges. save() and restore() bracket clips and opacity, as a view tree nests them.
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
#include "platform/ui/Layer.h"

namespace vyx::ui {

enum class ImageInterpolation { Nearest, Bilinear };

class ImageCanvas {
public:
    // Transparent, or opaque black when `opaque`.
    explicit ImageCanvas(Size size, double scale = 1, bool opaque = false);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    double scale() const { return scale_; }

    // Later drawing only shows inside the rounded rectangle (and inside earlier clips);
    // `corners` (RectCorner bits) says which corners are rounded.
    void clipToRoundedRect(const Rect& rect, double radius, unsigned corners = RectCornerAllCorners);
    // Later drawing is `alpha` times as opaque (0 to 1; it multiplies).
    void multiplyOpacity(double alpha);
    // Clips and opacity: save() remembers them, restore() returns to the last saved ones.
    void save();
    void restore();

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

    // The image repeated across the rectangle from its top left corner, at the image's size.
    void fillPattern(const Rect& rect, const Image& image);
    // A ring `width` wide along the inside edge of the rounded rectangle.
    void strokeRoundedRect(const Rect& rect, double radius, double width, const Color& color,
                           unsigned corners = RectCornerAllCorners);
    // A coverage mask (one byte a pixel, 0 to 255, row by row) painted in `color`, its top left
    // corner at a pixel of the canvas.
    void fillMask(int pixelX, int pixelY, int width, int height, const std::uint8_t* coverage, const Color& color);

    std::shared_ptr<Image> makeImage() const;

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
    };
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
        bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    };
    struct Clip {
        Rect rect;
        double radius = 0;
        unsigned corners = RectCornerAllCorners;
        PixelBox wide, tall;  // pixels wholly inside the shape, found without sampling
    };
    struct State {
        std::size_t clips = 0;
        float opacity = 1;
    };
    // Paints `shader` over the pixels of `area` (in points) that `coverage` (pixel x, y to
    // 0..1) and the clips let through.
    template <class Coverage, class Shader>
    void paint(const Rect& area, Coverage&& coverage, Shader&& shader);
    template <class Shader>
    void paint(const Rect& area, Shader&& shader);
    Clip makeClip(const Rect& rect, double radius, unsigned corners) const;
    static Pixel texelOf(const Image& image, int x, int y);
    static Pixel premultiplied(const Color& color);
    float clipCoverage(int x, int y) const;
    float coverageOf(const Clip& clip, int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    std::vector<Pixel> pixels_;
    std::vector<Clip> clips_;
    float opacity_ = 1;
    std::vector<State> saved_;
};

}  // namespace vyx::ui
