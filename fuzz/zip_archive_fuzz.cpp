#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "fuzz/FuzzTempFolder.h"
#include "platform/kits/ZipArchive.h"

// The seed archives are encrypted with this password (zip -P), so inputs near them reach
// the decryption, the inflation and the CRC check, not only the directory.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto archive = vyx::fuzz::writeInput("input.zip", data, size);
    const auto destination = vyx::fuzz::tempFolder() / "unpacked";
    vyx::kits::ZipArchive::Options options{.password = "fuzz-seed", .protectedNames = {"resources.json"}};
    vyx::kits::ZipArchive::unzipFileAtPath(archive, destination, options);
    std::error_code ignored;
    std::filesystem::remove_all(destination, ignored);
    return 0;
}
