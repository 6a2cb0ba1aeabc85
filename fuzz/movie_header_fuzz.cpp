#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/kits/MediaAsset.h"
#include "platform/kits/MovieHeader.h"

// The input is a movie file read in pieces as the asset reader asks for them; the first byte
// picks the piece size, so box boundaries fall inside pieces as well as between them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = vyx::kits::MovieHeaderWalk::kMinPieceBytes + data[0];
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    vyx::kits::MovieHeaderWalk walk;
    auto step = walk.read(file.substr(0, piece), 0);
    for (int reads = 1; step.needOffset && reads < vyx::kits::MediaAsset::kMaxReads; ++reads) {
        const uint64_t offset = *step.needOffset;
        step = walk.read(offset < file.size() ? file.substr(static_cast<std::size_t>(offset), piece) : std::string_view(),
                         offset);
    }
    return 0;
}
