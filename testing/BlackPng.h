#pragma once
// A PNG of any size whose file stays small (every row black, packed by zlib), for tests of
// picture bounds: a real decoder takes it whole, and makes its full size in pixels.
//
//   writeFile(home() / "large.png", testing::blackPng(5800, 5800));   // 100 kB, 33.6 Mpx
//
// Threading: pure function.

#include <zlib.h>

#include <cstdint>
#include <string>

namespace vyx::testing {

inline std::string blackPng(std::uint32_t width, std::uint32_t height) {
    const auto be32 = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const auto chunk = [&](const std::string& kind, const std::string& data) {
        const std::string body = kind + data;
        const auto crc = ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
        return be32(std::uint32_t(data.size())) + body + be32(std::uint32_t(crc));
    };
    // Each row: filter byte 0, then one grey byte per pixel.
    const std::string rows(std::size_t(width + 1) * height, '\0');
    uLongf packedSize = ::compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    ::compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                uLong(rows.size()), 1);
    packed.resize(packedSize);
    const std::string greyscale8("\x08\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", be32(width) + be32(height) + greyscale8) +
           chunk("IDAT", packed) + chunk("IEND", "");
}

}  // namespace vyx::testing
