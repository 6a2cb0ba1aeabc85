#pragma once
// Encodes straight RGBA8 pixels as a PNG file: one IDAT chunk, every row with the "Sub"
// filter, deflated by zlib. Deterministic (the same pixels give the same bytes) and quick
// on the large flat areas of a screen picture.
//
//   std::string png = encodePng(width, height, pixels.data());
//
// Threading: any thread.

#include <cstdint>
#include <string>

namespace vyx::ui {

// Empty when the size is not positive or zlib fails.
std::string encodePng(int width, int height, const std::uint8_t* rgba);

}  // namespace vyx::ui
