#pragma once
// Reads SVGA animation files, as the gift effects ship them, into movies (SvgaMovie.h):
// 2.x files (a zlib stream of a protobuf message) and 1.x files (a zip archive of PNG pictures
// and a JSON "movie.spec"). Anything else fails.
//
//   kits::SvgaReader::parse(std::move(bytes), prefix,
//       [weak](std::shared_ptr<const kits::SvgaMovie> movie) { ... play it ... },
//       [weak](const std::string& error) { ... end the effect ... });
//
// Every parse answers exactly once: with a movie or with a failure. The last few movies read
// are kept by cache key (the least recently used goes first); a parse under a key already
// kept answers with that movie without reading the bytes. An empty key keeps nothing.
//
// A movie needs a frame rate of 1 to 60, 1 to kMaxFrames frames, a positive view box and
// finite numbers throughout; files past the limits below fail. A picture whose bytes do not
// decode (SVGA files keep their sounds in the same map) leaves its key without a picture.
//
// Threading: parse may be called from any thread; the reading runs on core::globalQueue()
// and the answer comes on the main queue. read works on the calling thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kits/SvgaMovie.h"
#include "platform/kits/ZipArchive.h"

namespace vyx::kits {

class SvgaReader {
public:
    static constexpr uint64_t kMaxInflatedBytes = 64ull * 1024 * 1024;
    static constexpr ZipArchive::Limits kArchiveLimits{4096, 32ull * 1024 * 1024, 64ull * 1024 * 1024};
    static constexpr size_t kMaxSpecBytes = 2 * 1024 * 1024;
    // Sprites, frames, shapes and picture entries a movie may hold, counted before they are built.
    static constexpr size_t kMaxRecords = 500'000;
    static constexpr int kMaxFps = 60;
    static constexpr int kMaxFrames = 6000;
    static constexpr uint64_t kMaxSpriteFrames = 500'000;  // sprites × frames
    static constexpr uint64_t kMaxDecodedPixels = 32ull * 1024 * 1024;
    static constexpr size_t kCacheCapacity = 8;

    using Done = std::function<void(std::shared_ptr<const SvgaMovie> movie)>;
    using Failed = std::function<void(const std::string& error)>;

    struct Result {
        std::shared_ptr<const SvgaMovie> movie;  // null on failure
        std::string error;                        // why it failed; empty with a movie
    };

    static void parse(std::string bytes, const std::string& cacheKey, Done done, Failed failed);
    static Result read(std::string_view bytes);

};

}  // namespace vyx::kits
