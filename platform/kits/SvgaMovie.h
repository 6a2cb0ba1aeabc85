#pragma once
// An SVGA animation as the SVGA reader hands it over: a view box, a frame rate and a frame
// count, the pictures by key, and the sprites, each with its picture key and its look in
// every frame (alpha, layout, transform, clip path and vector shapes). A movie is immutable
// once read and may be shared between players and threads.
//
//   for (const auto& sprite : movie->sprites) {
//       if (frame < sprite.frames.size()) place(movie->images.at(sprite.imageKey), sprite.frames[frame]);
//   }
//
// A sprite holds at most `frames` frames; a frame it lacks hides it. Clip paths and shapes
// are kept as read: nothing here draws them.
//
// Threading: immutable, shareable.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace vyx::kits {

struct SvgaColor {
    double r = 0, g = 0, b = 0, a = 0;  // 0 to 1
    bool operator==(const SvgaColor&) const = default;
};

struct SvgaShapeStyle {
    SvgaColor fill, stroke;
    double strokeWidth = 0;
    int lineCap = 0;   // 0 butt, 1 round, 2 square
    int lineJoin = 0;  // 0 miter, 1 round, 2 bevel
    double miterLimit = 0;
    std::array<double, 3> lineDash{};
    bool operator==(const SvgaShapeStyle&) const = default;
};

struct SvgaShape {
    // Keep: the shapes of the frame before stay.
    enum class Type { Shape = 0, Rect = 1, Ellipse = 2, Keep = 3 };

    Type type = Type::Shape;
    std::string d;        // a shape's SVG path data
    ui::Rect rect;        // a rect's frame, with its corner radius
    double cornerRadius = 0;
    ui::Point center;     // an ellipse's centre and radii
    double radiusX = 0, radiusY = 0;
    SvgaShapeStyle styles;
    ui::AffineTransform transform;
    bool operator==(const SvgaShape&) const = default;
};

struct SvgaFrame {
    double alpha = 0;
    ui::Rect layout;
    ui::AffineTransform transform;
    std::string clipPath;
    std::vector<SvgaShape> shapes;
    bool operator==(const SvgaFrame&) const = default;
};

struct SvgaSprite {
    std::string imageKey;
    std::vector<SvgaFrame> frames;
    bool operator==(const SvgaSprite&) const = default;
};

struct SvgaMovie {
    std::string version;
    double viewBoxWidth = 0, viewBoxHeight = 0;
    int fps = 0;
    int frames = 0;
    // Only keys whose bytes decoded as a picture.
    std::map<std::string, ui::ImagePtr> images;
    std::vector<SvgaSprite> sprites;
};

}  // namespace vyx::kits
