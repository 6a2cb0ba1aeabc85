#pragma once
// Stands in for the media framework's asset, as far as the app asks it: a movie's duration
// (a value in units of a time scale), read for real from the movie's "mvhd" box
// (MovieHeader.h), over HTTP range requests of a few kilobytes, never the whole movie.
// Only web addresses (http, https) are read: movie addresses come from servers, and a path
// or a file URL answers none without anything being opened.
//
//   kits::MediaAsset::loadDuration(url, [weak](std::optional<kits::MovieDuration> duration) { ... });
//
// Bounded: at most kMaxReads pieces of kReadBytes each per movie. A movie that cannot be
// read (no server, not a movie, no moov box, a time scale of 0) answers none.
//
// Threading: call on the main thread. The reads run off it (the HTTP session's thread); the
// answer comes later on the main queue. Asking for a URL whose
// read still runs joins that read: one read per URL at a time.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/kits/MovieHeader.h"

namespace vyx::kits {

class MediaAsset {
public:
    static constexpr int kMaxReads = 16;
    static constexpr std::size_t kReadBytes = 16 * 1024;

    using DurationCompletion = std::function<void(std::optional<MovieDuration> duration)>;

    static void loadDuration(const std::string& url, DurationCompletion completion);
    // How many reads are running (for tests).
    static std::size_t readsInFlight();

    MediaAsset() = delete;
};

}  // namespace vyx::kits
