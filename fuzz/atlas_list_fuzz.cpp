#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "fuzz/FuzzTempFolder.h"
#include "gifts/atlas/ImageMap.h"
#include "gifts/atlas/ImageMapEntry.h"
#include "gifts/atlas/MyTextureAtlas.h"
#include "platform/ui/Image.h"

namespace vyx::fuzz::atlas_list_fuzz_cpp {

// The seeds' sheet, beside every input, so entries near the seeds are cut from a real texture.
bool writeSheet() {
    auto sheet = ui::Image::fromPixels(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 128));
    std::ofstream(tempFolder() / "sheet.png", std::ios::binary) << sheet->pngData();
    return true;
}

}  // namespace vyx::fuzz::atlas_list_fuzz_cpp

// The seeds are one atlas list in the XML and the binary form, with trimmed, rotated and
// "@2x" entries, so inputs near them reach both readers and every step of cutting a texture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sheetWritten = vyx::fuzz::atlas_list_fuzz_cpp::writeSheet();
    (void)sheetWritten;
    auto atlas = vyx::MyTextureAtlas::initWithFile(vyx::fuzz::writeInput("atlas.plist", data, size));
    for (const auto& sheet : atlas->images())
        for (const auto& entry : sheet->entries()) atlas->textureNamed(entry->name());
    return 0;
}
