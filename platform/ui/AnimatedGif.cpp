#include "platform/ui/AnimatedGif.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <stb/stb_image.h>

#include "platform/ui/ImageHeader.h"

namespace vyx::ui {
namespace animated_gif_cpp {

// Skips a run of GIF data sub-blocks; false when the bytes end first.
bool skipSubBlocks(std::string_view bytes, std::size_t& pos) {
    while (pos < bytes.size()) {
        const auto length = static_cast<unsigned char>(bytes[pos++]);
        if (length == 0) return true;
        pos += length;
    }
    return false;
}

std::size_t colorTableBytes(unsigned char flags) {
    return (flags & 0x80) ? 3u * (2u << (flags & 0x07)) : 0;
}

// The number of frames of a well-formed GIF, walking its blocks without decoding them;
// nothing for truncated or malformed bytes.
std::optional<std::size_t> gifFrameCount(std::string_view bytes) {
    constexpr std::size_t kScreenDescriptorEnd = 13;
    if (bytes.size() < kScreenDescriptorEnd) return std::nullopt;
    std::size_t pos = kScreenDescriptorEnd + colorTableBytes(static_cast<unsigned char>(bytes[10]));
    std::size_t frames = 0;
    while (pos < bytes.size()) {
        const auto block = static_cast<unsigned char>(bytes[pos++]);
        if (block == 0x3B) return frames;  // trailer
        if (block == 0x21) {               // extension: label, then sub-blocks
            ++pos;
            if (!skipSubBlocks(bytes, pos)) return std::nullopt;
        } else if (block == 0x2C) {        // image: descriptor, local colours, code size, data
            if (pos + 9 >= bytes.size()) return std::nullopt;
            pos += 9 + colorTableBytes(static_cast<unsigned char>(bytes[pos + 8])) + 1;
            if (!skipSubBlocks(bytes, pos)) return std::nullopt;
            ++frames;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace animated_gif_cpp

AnimatedGif decodeAnimatedGif(std::string_view bytes) {
    using namespace animated_gif_cpp;
    AnimatedGif picture;
    const auto header = ImageHeader::read(bytes);
    if (!header || header->format != ImageHeader::Format::Gif) return picture;
    const auto frameCount = gifFrameCount(bytes);
    if (!frameCount || *frameCount < 2 || bytes.size() > INT_MAX ||
        double(header->pixelWidth) * double(header->pixelHeight) * double(*frameCount) > kMaxAnimatedGifPixels) {
        return picture;
    }
    int* delays = nullptr;
    int width = 0, height = 0, count = 0, channels = 0;
    stbi_uc* decoded = stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                 static_cast<int>(bytes.size()), &delays, &width, &height, &count,
                                                 &channels, 4);
    if (decoded && count > 1) {
        const std::size_t frameBytes = std::size_t(width) * std::size_t(height) * 4;
        for (int i = 0; i < count; ++i) {
            const stbi_uc* start = decoded + frameBytes * std::size_t(i);
            picture.frames.push_back(
                Image::fromPixels(width, height, std::vector<std::uint8_t>(start, start + frameBytes)));
            if (delays) picture.cycleSeconds += delays[i] / 1000.0;
        }
    }
    stbi_image_free(decoded);
    std::free(delays);
    return picture;
}

}  // namespace vyx::ui
