#pragma once
// Loads a picture of the device's library (a file of the photo library folder) for the
// pickers: read and decoded off the main thread, one after the other, so the answers come
// on the main queue in the order asked. A file that cannot be read, is no picture, or holds
// a picture larger than the pixel budget of an effect's pictures (kMaxPixels, told by its
// header before anything is decoded) answers nothing.
//
//   LibraryPicture::load(path, [weak](ui::ImagePtr picture) { if (picture) ... });
//
// Threading: load from any thread; answers run on the main queue.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/kits/SvgaReader.h"
#include "platform/ui/Image.h"

namespace vyx::kits::LibraryPicture {

inline constexpr std::uint64_t kMaxPixels = SvgaReader::kMaxDecodedPixels;

void load(const std::filesystem::path& file, std::function<void(ui::ImagePtr picture)> answer);

}  // namespace vyx::kits::LibraryPicture
