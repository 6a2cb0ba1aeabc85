#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/kits/SvgaReader.h"

// The seeds are a 2.x movie (zlib over the protobuf message) and a 1.x archive (movie.spec
// and a PNG), so inputs near them reach the message, the archive and the JSON readers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vyx::kits::SvgaReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
