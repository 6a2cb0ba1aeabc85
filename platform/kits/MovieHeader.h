#pragma once
// Finds a movie's duration in its MP4 / QuickTime boxes: the "mvhd" box inside the
// top-level "moov" box gives a time scale (units per second) and a duration in those units.
// The walk reads the file piece by piece, so a caller can feed it from range requests or
// from a file without holding the whole movie: it answers the duration, or the offset it
// needs bytes from next, or that the file has no readable duration.
//
//   MovieHeaderWalk walk;
//   auto step = walk.read(bytes, 0);      // bytes of the file from offset 0
//   while (step.needOffset) step = walk.read(fetch(*step.needOffset), *step.needOffset);
//
// Threading: a plain value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vyx::kits {

struct MovieDuration {
    uint64_t value = 0;
    uint32_t timescale = 0;
    bool operator==(const MovieDuration&) const = default;
};

class MovieHeaderWalk {
public:
    struct Step {
        std::optional<MovieDuration> duration;  // found
        std::optional<uint64_t> needOffset;     // read bytes from here next
        // Neither: the file has no readable duration (no moov, a broken box, a time scale of 0).
    };

    // `bytes` are the file's bytes from `offset` on, at least kMinPieceBytes of them unless
    // the file ends sooner (an empty piece says it ends at `offset`).
    static constexpr std::size_t kMinPieceBytes = 64;
    Step read(std::string_view bytes, uint64_t offset);

private:
    uint64_t next_ = 0;          // the next box to look at
    std::optional<uint64_t> moovEnd_;  // inside moov: where it ends
};

}  // namespace vyx::kits
