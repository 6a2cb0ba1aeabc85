#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/AnimatedGif.h"

// Opens the GIF as the launch advertisement does (every frame decoded once), then decodes
// its first cycle again as playing would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoder = vyx::ui::AnimatedGifDecoder::open(std::string(reinterpret_cast<const char*>(data), size));
    if (!decoder) return 0;
    for (size_t frame = 0; frame < decoder->frameCount(); ++frame) decoder->nextFrame();
    return 0;
}
