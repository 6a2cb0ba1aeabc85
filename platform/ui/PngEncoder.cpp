/*
 * Builds a PNG in memory from RGBA rows. encodePng filters the rows, deflates them into one
 * buffer, and then appends the signature and the header, data and end chunks in the order the
 * format requires. Bad sizes, a null pointer or a zlib failure give an empty string.
 */
#include "platform/ui/PngEncoder.h"

#include <zlib.h>

#include <vector>

namespace vyx::ui {
namespace png_encoder_cpp {

constexpr std::uint8_t kSubFilter = 1;
constexpr int kChannels = 4;

void appendBigEndian(std::string& out, std::uint32_t value) {
    // Highest byte first: 375 is 0x177 and is written as 00 00 01 77.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum below covers the four type bytes as
    // well.
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    appendBigEndian(out, static_cast<std::uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Each row starts with its filter byte; a byte holds its difference from the same channel of
// the pixel to its left.
std::vector<std::uint8_t> subFilteredRows(int width, int height, const std::uint8_t* rgba) {
    const std::size_t stride = std::size_t(width) * kChannels;
    // One extra byte a row holds the filter: 2 by 3 pixels take (8 + 1) * 3 = 27 bytes.
    std::vector<std::uint8_t> rows((stride + 1) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = rgba + stride * y;
        std::uint8_t* row = rows.data() + (stride + 1) * y;
        row[0] = kSubFilter;
        // The first pixel has no left neighbour and is stored as it is. Differences wrap modulo
        // 256: 10 after 250 is stored as 16.
        for (std::size_t i = 0; i < stride; ++i)
            row[i + 1] = static_cast<std::uint8_t>(source[i] - (i >= kChannels ? source[i - kChannels] : 0));
    }
    return rows;
}

}  // namespace png_encoder_cpp

std::string encodePng(int width, int height, const std::uint8_t* rgba) {
    using namespace png_encoder_cpp;
    if (width <= 0 || height <= 0 || !rgba) return {};
    std::vector<std::uint8_t> rows = subFilteredRows(width, height, rgba);
    // Starts as the worst-case size; compress2 replaces it with the real one, to which the string
    // is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
    std::string out("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

}  // namespace vyx::ui
