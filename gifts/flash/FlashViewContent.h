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
// together claim more than EffectFiles::kMaxDecodedPixels. A texture whose picture is missing
// or does not decode is left out, as the player expects.
//
// Threading: plain values; load blocks on the disk and the decoding, from any thread.

#include <filesystem>
#include <optional>
#include <string>

#include "gifts/effect/EffectFiles.h"
#include "gifts/flash/FlashFile.h"
#include "gifts/flash/FlashViewSource.h"

namespace vyx {

struct FlashViewContent {
    using Images = EffectFiles::Pictures;

    std::string name;
    std::filesystem::path animDir;
    FlashViewSource source;
    FlashFile file;
    Images images;

    static std::optional<FlashViewContent> load(const std::string& name, const std::filesystem::path& animDir);
};

}  // namespace vyx
