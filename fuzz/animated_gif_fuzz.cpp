#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/AnimatedGif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vyx::ui::decodeAnimatedGif({reinterpret_cast<const char*>(data), size});
    return 0;
}
