#pragma once
// Everything a Flash-style player loads from disk for one animation file: where it was found,
// the parsed file and its texture pictures, decoded once per distinct name under a pixel
// budget for the whole file. Reading it apart from the player lets an effect load on a
// worker and build the player on the main thread without touching the disk there.
//
//   core::globalQueue().async([name, folder, weak] {
//       auto content = FlashViewContent::load(name, folder);
//       core::mainQueue().async([weak, content = std::move(content)]() mutable { ... });
//   });
//
// A load fails (nothing) when no file is found, it does not parse, or its distinct textures
// together claim more than kMaxDecodedPixels. A texture whose picture is missing or does not
// decode is left out, as the player expects.
//
// Threading: plain values; load blocks on the disk and the decoding, from any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gifts/flash/FlashFile.h"
#include "gifts/flash/FlashViewSource.h"
#include "platform/ui/Image.h"

namespace vyx {

struct FlashViewContent {
    // The same budget as SVGA movies: 128 MB of decoded pictures.
    static constexpr std::uint64_t kMaxDecodedPixels = 32ull * 1024 * 1024;

    using Images = std::map<std::string, ui::ImagePtr>;
    // The bytes of a picture by texture name; nothing when it cannot be read.
    using ReadBytes = std::function<std::optional<std::string>(const std::string& name)>;

    std::string name;
    std::filesystem::path animDir;
    FlashViewSource source;
    FlashFile file;
    Images images;

    static std::optional<FlashViewContent> load(const std::string& name, const std::filesystem::path& animDir);
    // Each distinct name read and decoded once, in list order; nothing once the pictures
    // together claim more than the budget.
    static std::optional<Images> decodeTextures(const std::vector<std::string>& names, const ReadBytes& read,
                                                std::uint64_t maxPixels = kMaxDecodedPixels);
};

}  // namespace vyx
