/*
 * Reads the input as an image header and, when that succeeds, computes its oriented size too.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto header = vyx::ui::ImageHeader::read({reinterpret_cast<const char*>(data), size})) {
        header->orientedPixelSize();
    }
    return 0;
}
