#pragma once
// Images: decoded pixels (PNG, JPEG or GIF files and bytes, canvases) or named stand-ins for
// the app's assets. A named image has a name and, once registered, a size, but no pixels:
// views show it by name and tests read the name back. Images are immutable and shared.
//
//   Image::registerNamed("liveRoom_icon_host", {30, 14});
//   auto host = Image::named("liveRoom_icon_host");   // size {30, 14}, no pixels
//   auto photo = Image::fromData(bytes);               // nullptr when not a readable image
//   std::string jpeg = photo->jpegData(0.5);
//
// Sizes are in points: pixels divided by the scale.
//
// Threading: an Image is immutable and may be shared across threads; the named-image
// registry is locked.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"

namespace vyx::ui {

class Image : public core::Object {
public:
    // Never null: an unknown name gives an image of size zero that keeps the name.
    static std::shared_ptr<Image> named(const std::string& name);
    // A negative, non-finite or absurd (over 40 million points) size is ignored.
    static void registerNamed(const std::string& name, Size size);

    // PNG, JPEG or GIF (first frame); nullptr when the file or bytes are not one of them,
    // are truncated or damaged, or claim more than 40 million pixels.
    static std::shared_ptr<Image> fromFile(const std::string& path);
    static std::shared_ptr<Image> fromData(std::string_view bytes, double scale = 1);
    // Straight (not premultiplied) RGBA8, row by row; nullptr when the buffer does not match.
    static std::shared_ptr<Image> fromPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                                             double scale = 1);

    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }

    // Quality 0.0 (smallest) to 1.0 (best), clamped. Empty without pixels.
    std::string jpegData(double quality) const;
    std::string pngData() const;

    // The part of the image inside a rectangle in pixels, clamped to the image (its edges
    // rounded outwards), at scale 1; nullptr when nothing is left. A named stand-in gives a
    // stand-in of the cropped size with the same name.
    std::shared_ptr<Image> cropped(const Rect& pixelRect) const;

private:
    Image(std::string name, Size size, int pixelWidth, int pixelHeight, double scale,
          std::vector<std::uint8_t> pixels);

    std::string name_;
    Size size_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double scale_ = 1;
    std::vector<std::uint8_t> pixels_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace vyx::ui
