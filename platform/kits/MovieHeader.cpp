#include "platform/kits/MovieHeader.h"

#include <algorithm>
#include <limits>

namespace vyx::kits {
namespace movie_header_cpp {

uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// mvhd's body after its 8-byte header: version, flags, times, then scale and duration.
std::optional<MovieDuration> readMvhd(std::string_view body) {
    if (body.empty()) return std::nullopt;
    const bool wide = body[0] == 1;
    const std::size_t scaleAt = wide ? 4 + 16 : 4 + 8;
    const std::size_t durationWidth = wide ? 8 : 4;
    if (body.size() < scaleAt + 4 + durationWidth) return std::nullopt;
    MovieDuration duration{bigEndian(body, scaleAt + 4, durationWidth), static_cast<uint32_t>(bigEndian(body, scaleAt, 4))};
    if (duration.timescale == 0) return std::nullopt;
    return duration;
}

constexpr std::size_t kMvhdBodyBytes = 4 + 16 + 4 + 8;

}  // namespace movie_header_cpp

MovieHeaderWalk::Step MovieHeaderWalk::read(std::string_view bytes, uint64_t offset) {
    using namespace movie_header_cpp;
    if (next_ < offset) return {};  // a piece from past the box asked for: the source went wrong
    for (;;) {
        if (moovEnd_ && next_ >= *moovEnd_) return {};
        const uint64_t at = next_ - offset;
        // A piece that starts at the box and still holds too little: the file ends there.
        const Step more = at == 0 ? Step{} : Step{std::nullopt, next_};
        if (at >= bytes.size()) return bytes.empty() ? Step{} : more;
        const std::string_view rest = bytes.substr(static_cast<std::size_t>(at));
        if (rest.size() < 8) return more;
        uint64_t size = bigEndian(rest, 0, 4);
        uint64_t header = 8;
        if (size == 1) {
            if (rest.size() < 16) return more;
            size = bigEndian(rest, 8, 8);
            header = 16;
        }
        if (size < header) return {};  // 0 runs to the end of the file; less is broken
        if (size > std::numeric_limits<uint64_t>::max() - next_) return {};
        const std::string_view type = rest.substr(4, 4);
        if (!moovEnd_ && type == "moov") {
            moovEnd_ = next_ + size;
            next_ += header;
            continue;
        }
        if (moovEnd_ && type == "mvhd") {
            if (rest.size() < header + kMvhdBodyBytes && at != 0) return more;
            return {readMvhd(rest.substr(static_cast<std::size_t>(std::min<uint64_t>(header, rest.size())))),
                    std::nullopt};
        }
        next_ += size;
    }
}

}  // namespace vyx::kits
