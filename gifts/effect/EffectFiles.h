#pragma once
// Reading the files of a gift effect (an animation file, an atlas list and the pictures they
// name): each file whole within a size cap, and the pictures each decoded once however many
// entries name them, under one pixel budget for the whole effect. A package is outside
// input: a small list may name a picture of many megapixels, or one picture many times.
//
//   auto pictures = EffectFiles::decodePictures(names, [&](const std::string& name) {
//       return EffectFiles::read(folder / name, EffectFiles::kMaxPictureBytes);
//   });
//   if (!pictures) fail();   // over the budget: a damaged package
//
// Threading: plain functions; they block on the disk and the decoding, so effects call them
// on a worker.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/SvgaReader.h"
#include "platform/ui/Image.h"

namespace vyx::EffectFiles {

// The same budget as SVGA movies: 128 MB of decoded pictures.
inline constexpr std::uint64_t kMaxDecodedPixels = kits::SvgaReader::kMaxDecodedPixels;
// Far above any real effect file, far below what would hurt.
inline constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

using Pictures = std::map<std::string, ui::ImagePtr>;
// The bytes of a picture by name; nothing when it cannot be read.
using ReadBytes = std::function<std::optional<std::string>(const std::string& name)>;

// The whole regular file; nothing when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> read(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxFileBytes);

// Each distinct name decoded once, in list order; a picture that is missing or does not
// decode is left out. Nothing, and nothing decoded, when the pictures together claim more
// than maxPixels, judged from their headers before any is decoded.
std::optional<Pictures> decodePictures(const std::vector<std::string>& names, const ReadBytes& read,
                                       std::uint64_t maxPixels = kMaxDecodedPixels);

}  // namespace vyx::EffectFiles
