/*
 * Builds immutable images and turns them back into JPEG, PNG or crops. File bytes pass a header
 * check and the stb decoder, and the RGBA buffer that results is checked against its dimensions
 * before an image takes it over. Named images go another way: they copy a size from a locked
 * registry and hold no pixels, so encoding them gives an empty string. A name has to be registered
 * before it is looked up, because images already made keep the size they copied.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <utility>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/core/SharedInstances.h"
#include "platform/ui/ImageHeader.h"
#include "platform/ui/PngEncoder.h"

namespace vyx::ui {

namespace image_cpp {

// Beyond this a hostile header could make the decoder allocate gigabytes.
constexpr double kMaxPixels = 40e6;

struct NamedRegistry {
    std::mutex mutex;
    std::unordered_map<std::string, Size> sizes;

    static NamedRegistry& shared() {
        static NamedRegistry registry;
        // The callback takes the mutex because it clears the same map that named and registerNamed
        // use. Both go through the reference returned here, so they agree on one map and one lock.
        static NamedRegistry& enrolled = core::enrolShared(registry, [](NamedRegistry& shared) {
            std::lock_guard lock(shared.mutex);
            shared.sizes.clear();
        });
        return enrolled;
    }
};

// Point sizes are pixels divided by the scale, so zero, negative, infinite and NaN scales become 1
// before they can reach that division.
double validScale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1; }

// stb hands over the encoded file in pieces, in order, so each call appends to the string behind
// `context`.
void appendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace image_cpp

Image::Image(std::string name, Size size, int pixelWidth, int pixelHeight, double scale,
             std::vector<std::uint8_t> pixels)
    : name_(std::move(name)),
      size_(size),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      scale_(scale),
      pixels_(std::move(pixels)) {}

std::shared_ptr<Image> Image::named(const std::string& name) {
    auto& registry = image_cpp::NamedRegistry::shared();
    Size size;
    {
        std::lock_guard lock(registry.mutex);
        if (auto it = registry.sizes.find(name); it != registry.sizes.end()) size = it->second;
    }
    // A plain `new` is needed because make_shared cannot reach the private constructor. An
    // unregistered name leaves `size` at its default.
    return std::shared_ptr<Image>(new Image(name, size, static_cast<int>(std::lround(size.width)),
                                            static_cast<int>(std::lround(size.height)), 1, {}));
}

void Image::registerNamed(const std::string& name, Size size) {
    // The finite tests come first because NaN would slip through the comparisons. Zero sizes are
    // accepted, and registering a name again replaces its size.
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 || size.height < 0 ||
        size.width * size.height > image_cpp::kMaxPixels) {
        return;
    }
    auto& registry = image_cpp::NamedRegistry::shared();
    std::lock_guard lock(registry.mutex);
    registry.sizes[name] = size;
}

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    // Reading a folder through a stream throws inside the library; only regular files are read.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return nullptr;
    return fromData(bytes.str());
}

std::shared_ptr<Image> Image::fromData(std::string_view bytes, double scale) {
    // Only the formats we recognise reach the decoder: it would take some random bytes for
    // a headerless format and "decode" them.
    auto header = ImageHeader::read(bytes);
    // The product is taken in double so that large header dimensions cannot overflow; 8000 x 5000
    // is exactly the limit and still passes. stb takes the length as an int, hence INT_MAX.
    if (!header || bytes.size() > INT_MAX ||
        double(header->pixelWidth) * double(header->pixelHeight) > image_cpp::kMaxPixels) {
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the source holds; `channels` receives the
    // source's own count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) return nullptr;
    std::vector<std::uint8_t> pixels(decoded, decoded + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(decoded);
    return fromPixels(width, height, std::move(pixels), scale);
}

std::shared_ptr<Image> Image::fromPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                                         double scale) {
    // The signs are tested before the casts, since a negative int would become a huge size_t. A 3
    // x 2 image needs exactly 24 bytes.
    if (pixelWidth <= 0 || pixelHeight <= 0 ||
        rgba.size() != std::size_t(pixelWidth) * std::size_t(pixelHeight) * 4) {
        return nullptr;
    }
    scale = image_cpp::validScale(scale);
    Size size{pixelWidth / scale, pixelHeight / scale};
    return std::shared_ptr<Image>(new Image({}, size, pixelWidth, pixelHeight, scale, std::move(rgba)));
}

std::string Image::jpegData(double quality) const {
    if (!hasPixels()) return {};
    // stb takes 1 to 100; 0 is not a valid quality there.
    int stbQuality = std::isfinite(quality) ? std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100) : 1;
    std::string out;
    // stb ignores the alpha channel for JPEG, so transparent pixels are written with their stored
    // colour.
    if (!stbi_write_jpg_to_func(image_cpp::appendToString, &out, pixelWidth_, pixelHeight_, 4, pixels_.data(),
                                stbQuality)) {
        return {};
    }
    return out;
}

std::string Image::pngData() const {
    if (!hasPixels()) return {};
    return encodePng(pixelWidth_, pixelHeight_, pixels_.data());
}

std::shared_ptr<Image> Image::cropped(const Rect& pixelRect) const {
    if (!std::isfinite(pixelRect.minX()) || !std::isfinite(pixelRect.minY()) || !std::isfinite(pixelRect.maxX()) ||
        !std::isfinite(pixelRect.maxY())) {
        return nullptr;
    }
    auto clampTo = [](double value, int limit) { return static_cast<int>(std::clamp(value, 0.0, double(limit))); };
    // Clamping comes before the cast to int. In an image 100 pixels wide, edges at 10.2 and 20.5
    // become 10 and 21, giving a crop 11 wide.
    int left = clampTo(std::floor(pixelRect.minX()), pixelWidth_);
    int top = clampTo(std::floor(pixelRect.minY()), pixelHeight_);
    int right = clampTo(std::ceil(pixelRect.maxX()), pixelWidth_);
    int bottom = clampTo(std::ceil(pixelRect.maxY()), pixelHeight_);
    if (right <= left || bottom <= top) return nullptr;
    int width = right - left;
    int height = bottom - top;
    if (!hasPixels()) {
        return std::shared_ptr<Image>(new Image(name_, Size{double(width), double(height)}, width, height, 1, {}));
    }
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Rows are stored without padding, so a row starts at (y * pixelWidth_ + left) * 4 bytes;
        // widening to ptrdiff_t keeps the product out of int.
        auto row = pixels_.begin() + (std::ptrdiff_t(top + y) * pixelWidth_ + left) * 4;
        std::copy(row, row + std::ptrdiff_t(width) * 4, out.begin() + std::ptrdiff_t(y) * width * 4);
    }
    return fromPixels(width, height, std::move(out), 1);
}

}  // namespace vyx::ui
