/*
 * Draws into a buffer of premultiplied float pixels and converts it to an Image at the end. The
 * drawing calls describe their colour as a shader over points, some add a coverage function over
 * pixels, and all of them end in paint, which limits the work to the area and the clips and
 * composites source-over. Clips and opacity are state that affects later drawing and not what is
 * already in the buffer, so they must be set before the calls they should govern. save and restore
 * work as a stack around that state.
 */
#include "platform/ui/ImageCanvas.h"

#include <algorithm>
#include <cmath>

namespace vyx::ui {

namespace image_canvas_cpp {

// A pixel takes four floats, 16 bytes, so a canvas at this limit holds 640 MB.
constexpr double kMaxPixels = 40e6;
constexpr int kSamples = 4;  // per axis, for antialiased clip edges

float unit(double value) { return value >= 0 ? static_cast<float>(std::min(value, 1.0)) : 0.0f; }  // NaN -> 0

// Colour with alpha not multiplied in. Gradients interpolate in this form and premultiply
// afterwards.
struct Straight {
    float r, g, b, a;
};

Straight straight(const Color& c) { return {unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha)}; }

bool finite(const Rect& rect) {
    return std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.maxX()) &&
           std::isfinite(rect.maxY());
}

// Corners not in `corners` stay square.
bool insideRoundedRect(double x, double y, const Rect& rect, double radius, unsigned corners) {
    if (x < rect.minX() || x > rect.maxX() || y < rect.minY() || y > rect.maxY()) return false;
    bool left = x < rect.midX(), top = y < rect.midY();
    unsigned corner = top ? (left ? RectCornerTopLeft : RectCornerTopRight)
                          : (left ? RectCornerBottomLeft : RectCornerBottomRight);
    if (!(corners & corner)) return true;
    // Moves the point to the nearest spot in the rectangle inset by the radius, which near a
    // corner is the centre of its arc. With radius 10 and a corner at (0, 0), the centre is (10,
    // 10): point (2, 2) has squared distance 128 and is outside, (3, 3) has 98 and is inside. The
    // radius must come from usableRadius, or the bounds of the clamp could cross.
    double cx = std::clamp(x, rect.minX() + radius, rect.maxX() - radius);
    double cy = std::clamp(y, rect.minY() + radius, rect.maxY() - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

double usableRadius(const Rect& rect, double radius) {
    // Limits the radius to half the shorter side, so 20 on a 35 x 18 rectangle becomes 9.
    // Non-finite and negative radii give 0, and the max keeps the clamp's bounds in order when a
    // side is negative.
    return std::clamp(std::isfinite(radius) ? radius : 0.0, 0.0, std::max(0.0, std::min(rect.width(), rect.height()) / 2));
}

// How much of the pixel span [p, p + 1] lies within [from, to].
float overlap(int p, double from, double to) {
    // For a span from 2.25 to 5, pixel 2 gives 0.75, pixels 3 and 4 give 1, and pixel 1 comes out
    // negative and is clamped to 0.
    return static_cast<float>(std::clamp(std::min(to, p + 1.0) - std::max(from, double(p)), 0.0, 1.0));
}

// Rounds half up, as lround does for these non-negative values, without its cost per channel.
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(unit(value) * 255 + 0.5f); }

}  // namespace image_canvas_cpp

ImageCanvas::ImageCanvas(Size size, double scale, bool opaque) {
    scale_ = std::isfinite(scale) && scale > 0 ? scale : 1;
    double w = size.width * scale_;
    double h = size.height * scale_;
    // A size that fails this test leaves width and height at 0. The buffer is then empty, drawing
    // touches nothing and makeImage returns nullptr.
    if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && w * h <= image_canvas_cpp::kMaxPixels) {
        width_ = static_cast<int>(std::lround(w));
        height_ = static_cast<int>(std::lround(h));
    }
    std::size_t count = std::size_t(width_) * std::size_t(height_);
    pixels_.assign(count, opaque ? Pixel{0, 0, 0, 1} : Pixel{});
}

void ImageCanvas::clipToRoundedRect(const Rect& rect, double radius, unsigned corners) {
    // A non-finite rectangle adds no clip; the edge arithmetic in paint and makeClip relies on
    // finite rectangles.
    if (!image_canvas_cpp::finite(rect)) return;
    clips_.push_back(makeClip(rect, radius, corners));
}

// The pixels wholly inside the rectangle's two bands that miss the corners' squares are
// wholly inside the shape whatever its corners.
ImageCanvas::Clip ImageCanvas::makeClip(const Rect& rect, double radius, unsigned corners) const {
    Clip clip{rect, image_canvas_cpp::usableRadius(rect, radius), corners, {}, {}};
    auto pixels = [this](double left, double top, double right, double bottom) {
        // Limits the value before the cast, because a very large rectangle would otherwise exceed
        // the range of int.
        auto edge = [](double v, auto round) { return static_cast<int>(std::clamp(round(v), -1e9, 1e9)); };
        auto up = [](double v) { return std::ceil(v); };
        auto down = [](double v) { return std::floor(v); };
        // Left and top round up, right and bottom round down, so pixels that are partly covered
        // stay out of the box. An edge at 10.2 pixels starts the box at 11.
        return PixelBox{edge(left * scale_, up), edge(top * scale_, up), edge(right * scale_, down),
                        edge(bottom * scale_, down)};
    };
    double r = clip.radius;
    // `wide` spans the full width between the corner rows and `tall` the full height between the
    // corner columns. A 40 x 20 rectangle at the origin with radius 5 and scale 1 gives x 0 to 40
    // by y 5 to 15, and x 5 to 35 by y 0 to 20. A box whose edges cross contains nothing.
    clip.wide = pixels(rect.minX(), rect.minY() + r, rect.maxX(), rect.maxY() - r);
    clip.tall = pixels(rect.minX() + r, rect.minY(), rect.maxX() - r, rect.maxY());
    return clip;
}

// Factors accumulate: 0.5 twice gives 0.25. NaN counts as 0, which hides later drawing until a
// restore.
void ImageCanvas::multiplyOpacity(double alpha) { opacity_ *= image_canvas_cpp::unit(alpha); }

// The number of clips is enough to save, because clips are only appended until a restore cuts the
// list back.
void ImageCanvas::save() { saved_.push_back({clips_.size(), opacity_}); }

void ImageCanvas::restore() {
    if (saved_.empty()) return;
    // The saved count cannot exceed the current one, so this resize drops the newest clips and
    // never adds default ones. A restore without a matching save does nothing.
    clips_.resize(saved_.back().clips);
    opacity_ = saved_.back().opacity;
    saved_.pop_back();
}

float ImageCanvas::clipCoverage(int x, int y) const {
    float coverage = 1;
    for (const Clip& clip : clips_) {
        // Coverages multiply, so a pixel half covered by each of two clips gets a quarter.
        coverage *= coverageOf(clip, x, y);
        if (coverage == 0) break;
    }
    return coverage;
}

// Pixels well inside the shape are covered and pixels outside it are not; only those on an
// edge or in a rounded corner are sampled.
float ImageCanvas::coverageOf(const Clip& clip, int x, int y) const {
    // The precomputed boxes settle most of a large shape with integer comparisons, before any
    // division or sampling.
    if (clip.wide.contains(x, y) || clip.tall.contains(x, y)) return 1;
    const Rect& r = clip.rect;
    double left = x / scale_, right = (x + 1) / scale_, top = y / scale_, bottom = (y + 1) / scale_;
    if (right <= r.minX() || left >= r.maxX() || bottom <= r.minY() || top >= r.maxY()) return 0;
    bool inside = left >= r.minX() && right <= r.maxX() && top >= r.minY() && bottom <= r.maxY();
    if (inside && clip.radius > 0) {
        double k = clip.radius;
        bool nearLeft = left < r.minX() + k, nearRight = right > r.maxX() - k;
        bool nearTop = top < r.minY() + k, nearBottom = bottom > r.maxY() - k;
        // A pixel inside the rectangle still needs sampling when it reaches into the square of a
        // corner that is rounded. At a square corner it stays fully covered.
        inside = !((nearTop && nearLeft && (clip.corners & RectCornerTopLeft)) ||
                   (nearTop && nearRight && (clip.corners & RectCornerTopRight)) ||
                   (nearBottom && nearLeft && (clip.corners & RectCornerBottomLeft)) ||
                   (nearBottom && nearRight && (clip.corners & RectCornerBottomRight)));
    }
    if (inside) return 1;
    constexpr int n = image_canvas_cpp::kSamples;
    int hits = 0;
    for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
            // pixel on each axis. Eight hits of the sixteen give a coverage of 0.5.
            double px = (x + (sx + 0.5) / n) / scale_;
            double py = (y + (sy + 0.5) / n) / scale_;
            hits += image_canvas_cpp::insideRoundedRect(px, py, r, clip.radius, clip.corners);
        }
    }
    return float(hits) / (n * n);
}

// `coverage` receives pixel indices, while `shader` receives the pixel's centre in points and must
// return a premultiplied colour.
template <class Coverage, class Shader>
void ImageCanvas::paint(const Rect& area, Coverage&& coverage, Shader&& shader) {
    if (!image_canvas_cpp::finite(area) || opacity_ <= 0) return;
    double left = area.minX() * scale_, right = area.maxX() * scale_;
    double top = area.minY() * scale_, bottom = area.maxY() * scale_;
    // Narrowing to the clips' bounds just saves work; clipCoverage still decides how much of each
    // remaining pixel shows.
    for (const Clip& clip : clips_) {
        left = std::max(left, clip.rect.minX() * scale_);
        right = std::min(right, clip.rect.maxX() * scale_);
        top = std::max(top, clip.rect.minY() * scale_);
        bottom = std::min(bottom, clip.rect.maxY() * scale_);
    }
    // Rounding outwards keeps the partly covered edge pixels, and clamping before the cast keeps
    // the indices inside the buffer. When clips do not meet, x1 can fall below x0; the loops then
    // do not run.
    int x0 = static_cast<int>(std::clamp(std::floor(left), 0.0, double(width_)));
    int x1 = static_cast<int>(std::clamp(std::ceil(right), 0.0, double(width_)));
    int y0 = static_cast<int>(std::clamp(std::floor(top), 0.0, double(height_)));
    int y1 = static_cast<int>(std::clamp(std::ceil(bottom), 0.0, double(height_)));
    // Horizontal coverage is the same for all rows, so it is computed once. It uses the edges of
    // `area` and not the clipped ones, as clipCoverage accounts for clip edges and they would
    // otherwise count twice.
    std::vector<float> columnCoverage(std::size_t(std::max(0, x1 - x0)));
    for (int x = x0; x < x1; ++x)
        columnCoverage[std::size_t(x - x0)] = image_canvas_cpp::overlap(x, area.minX() * scale_, area.maxX() * scale_);
    for (int y = y0; y < y1; ++y) {
        float rowCoverage = image_canvas_cpp::overlap(y, area.minY() * scale_, area.maxY() * scale_) * opacity_;
        for (int x = x0; x < x1; ++x) {
            // The factors run from cheap to costly, and a zero skips the rest, so clips are not
            // sampled and the shader is not run for pixels that would not change.
            float cover = rowCoverage * columnCoverage[std::size_t(x - x0)];
            if (cover <= 0) continue;
            cover *= coverage(x, y);
            if (cover <= 0) continue;
            cover *= clipCoverage(x, y);
            if (cover <= 0) continue;
            Pixel src = shader((x + 0.5) / scale_, (y + 0.5) / scale_);
            Pixel& dst = pixels_[std::size_t(y) * width_ + x];
            // Source-over with premultiplied colours: coverage scales the source, and the
            // destination keeps the remainder. Opaque white at coverage 0.25 over opaque black
            // gives 0.25 in the colour channels and 0.25 + 0.75 = 1 in alpha.
            float keep = 1 - src.a * cover;
            dst.r = src.r * cover + dst.r * keep;
            dst.g = src.g * cover + dst.g * keep;
            dst.b = src.b * cover + dst.b * keep;
            dst.a = src.a * cover + dst.a * keep;
        }
    }
}

template <class Shader>
void ImageCanvas::paint(const Rect& area, Shader&& shader) {
    // For shapes bounded by `area` alone, whose edges paint already antialiases.
    paint(area, [](int, int) { return 1.0f; }, std::forward<Shader>(shader));
}

void ImageCanvas::fill(const Color& color) {
    fillRect(Rect(0, 0, width_ / scale_, height_ / scale_), color);
}

void ImageCanvas::fillRect(const Rect& rect, const Color& color) {
    const Pixel p = premultiplied(color);
    paint(rect, [p](double, double) { return p; });
}

void ImageCanvas::drawLinearGradient(const std::vector<Color>& colors, const std::vector<double>& locations,
                                     Point start, Point end) {
    if (colors.empty()) return;
    if (colors.size() == 1) return fill(colors.front());
    std::vector<image_canvas_cpp::Straight> stops;
    for (const Color& c : colors) stops.push_back(image_canvas_cpp::straight(c));
    std::vector<double> at(colors.size());
    for (std::size_t k = 0; k < at.size(); ++k) {
        // Locations count only when there is one for each colour; otherwise the stops are even, 0,
        // 0.5 and 1 for three colours. The early returns guarantee at least two, so the divisor is
        // not zero.
        at[k] = locations.size() == colors.size() ? locations[k] : double(k) / double(at.size() - 1);
    }
    double dx = end.x - start.x, dy = end.y - start.y;
    double length2 = dx * dx + dy * dy;
    auto shader = [&](double x, double y) {
        // Projects the point onto the line from start to end. From (0, 0) to (100, 0), x = 25
        // gives 0.25 whatever y is. If start and end coincide, t is 0 everywhere.
        double t = length2 > 0 && std::isfinite(length2) ? ((x - start.x) * dx + (y - start.y) * dy) / length2 : 0;
        // Finds the segment holding t, stopping at the last one so that k + 1 stays a valid stop.
        // With stops at 0, 0.5 and 1, t = 0.75 selects k = 1.
        std::size_t k = 0;
        while (k + 2 < at.size() && !(t < at[k + 1])) ++k;
        double span = at[k + 1] - at[k];
        // The clamp extends the end colours beyond the stops. Two stops at one location form a
        // hard edge, with the later colour starting exactly there.
        float f = static_cast<float>(span > 0 ? std::clamp((t - at[k]) / span, 0.0, 1.0) : (t < at[k] ? 0 : 1));
        const auto& a = stops[k];
        const auto& b = stops[k + 1];
        // Interpolates before premultiplying: halfway from opaque red to transparent blue, red and
        // blue are 0.5 and alpha is 0.5, so 0.25, 0.25 and 0.5 are stored.
        float alpha = a.a + (b.a - a.a) * f;
        return Pixel{(a.r + (b.r - a.r) * f) * alpha, (a.g + (b.g - a.g) * f) * alpha,
                     (a.b + (b.b - a.b) * f) * alpha, alpha};
    };
    paint(Rect(0, 0, width_ / scale_, height_ / scale_), shader);
}

void ImageCanvas::drawImage(const Image& image, const Rect& rect, ImageInterpolation interpolation) {
    if (!image.hasPixels() || rect.isEmpty()) return;
    int w = image.pixelWidth(), h = image.pixelHeight();
    auto texel = [&image](int x, int y) { return texelOf(image, x, y); };
    auto shader = [&](double x, double y) {
        // Clamped before any cast: a tiny rect would stretch the coordinates past int.
        double u = std::clamp((x - rect.minX()) / rect.width() * w, -1.0, double(w));
        double v = std::clamp((y - rect.minY()) / rect.height() * h, -1.0, double(h));
        if (interpolation == ImageInterpolation::Nearest) {
            return texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
        }
        // Texel centres lie at half coordinates, so the shift makes whole numbers fall on centres.
        // For 2 texels drawn across 4 pixels, the centre at 1.5 gives u = 0.75, then 0.25: three
        // quarters of texel 0 and one quarter of texel 1.
        u -= 0.5;
        v -= 0.5;
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        float fx = static_cast<float>(u - x0), fy = static_cast<float>(v - y0);
        // Neighbours past the border repeat the edge texel through texelOf, so the image does not
        // fade there. Mixing premultiplied values keeps the colour of transparent texels from
        // bleeding in.
        Pixel p00 = texel(x0, y0), p10 = texel(x0 + 1, y0), p01 = texel(x0, y0 + 1), p11 = texel(x0 + 1, y0 + 1);
        auto mix = [&](float a, float b, float c, float d) {
            return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
        };
        return Pixel{mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
                     mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
    };
    paint(rect, shader);
}

void ImageCanvas::strokeRoundedRect(const Rect& rect, double radius, double width, const Color& color,
                                    unsigned corners) {
    if (!image_canvas_cpp::finite(rect) || !(width > 0) || !std::isfinite(width)) return;
    Clip outer = makeClip(rect, radius, corners);
    Rect innerRect(rect.minX() + width, rect.minY() + width, rect.width() - 2 * width, rect.height() - 2 * width);
    // Reducing the radius by the width keeps both arcs on the same centre: radius 9 and width 2
    // give an inner radius of 7.
    Clip inner = makeClip(innerRect, std::max(0.0, radius - width), corners);
    // A border that meets itself leaves no hole, as with width 10 on a 20 x 20 rectangle, and the
    // whole shape is painted.
    bool hollow = innerRect.width() > 0 && innerRect.height() > 0;
    auto ring = [&](int x, int y) {
        return std::max(0.0f, coverageOf(outer, x, y) - (hollow ? coverageOf(inner, x, y) : 0.0f));
    };
    const Pixel p = premultiplied(color);
    paint(rect, ring, [p](double, double) { return p; });
}

void ImageCanvas::fillMask(int pixelX, int pixelY, int width, int height, const std::uint8_t* coverage,
                           const Color& color) {
    // The mask is read during the call and not kept; it must hold width * height bytes.
    if (!coverage || width <= 0 || height <= 0) return;
    Rect area(pixelX / scale_, pixelY / scale_, width / scale_, height / scale_);
    auto mask = [&](int x, int y) {
        int mx = x - pixelX, my = y - pixelY;
        // Dividing by the scale and multiplying back in paint can move an edge slightly off a
        // whole pixel and bring in a neighbour, which must not index outside the mask.
        if (mx < 0 || my < 0 || mx >= width || my >= height) return 0.0f;
        return coverage[std::size_t(my) * width + mx] / 255.0f;
    };
    const Pixel p = premultiplied(color);
    paint(area, mask, [p](double, double) { return p; });
}

ImageCanvas::Pixel ImageCanvas::premultiplied(const Color& color) {
    auto c = image_canvas_cpp::straight(color);
    return Pixel{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Premultiplied, with coordinates clamped to the image.
ImageCanvas::Pixel ImageCanvas::texelOf(const Image& image, int x, int y) {
    int w = image.pixelWidth(), h = image.pixelHeight();
    // The image must have pixels, as both callers check; with none, the upper bounds would be -1.
    const std::uint8_t* p = &image.pixels()[(std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 4];
    float a = p[3] / 255.0f;
    return Pixel{p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

void ImageCanvas::fillPattern(const Rect& rect, const Image& image) {
    Size tile = image.size();
    if (!image.hasPixels() || !(tile.width > 0) || !(tile.height > 0)) return;
    auto wrap = [](double offset, double period) {
        // fmod keeps the sign of the offset, and a partly covered edge pixel can have its centre
        // left of or above the rectangle. With the rectangle at 10.75 and a centre at 10.5, the
        // offset -0.25 wraps to 7.75 in a tile 8 points wide.
        double r = std::fmod(offset, period);
        return r < 0 ? r + period : r;
    };
    paint(rect, [&](double x, double y) {
        double u = wrap(x - rect.minX(), tile.width) / tile.width * image.pixelWidth();
        double v = wrap(y - rect.minY(), tile.height) / tile.height * image.pixelHeight();
        return texelOf(image, static_cast<int>(u), static_cast<int>(v));
    });
}

std::shared_ptr<Image> ImageCanvas::makeImage() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Pixel& p = pixels_[i];
        // A fully transparent pixel divides by 1 instead of 0. A stored red of 0.25 at alpha 0.5
        // returns to 0.5 and is written as 128.
        float a = p.a > 0 ? p.a : 1;  // undo the premultiplication
        out[i * 4 + 0] = image_canvas_cpp::toByte(p.r / a);
        out[i * 4 + 1] = image_canvas_cpp::toByte(p.g / a);
        out[i * 4 + 2] = image_canvas_cpp::toByte(p.b / a);
        out[i * 4 + 3] = image_canvas_cpp::toByte(p.a);
    }
    // Passing the scale on restores the size in points: 70 x 36 pixels at scale 2 is an image of
    // 35 x 18.
    return Image::fromPixels(width_, height_, std::move(out), scale_);
}

}  // namespace vyx::ui
