/*
 * Creates a uniquely named folder on first use and keeps it in a static whose destructor removes
 * it and its contents.
 */
#include "fuzz/FuzzTempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vyx::fuzz {
namespace fuzz_temp_folder_cpp {

struct OwnedFolder {
    std::filesystem::path path;

    OwnedFolder() {
        // mkdtemp overwrites the six X's in place, so the pattern must be a mutable string and
        // holds the real name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "vyx-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path = pattern;
    }
    ~OwnedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace fuzz_temp_folder_cpp

const std::filesystem::path& tempFolder() {
    static const fuzz_temp_folder_cpp::OwnedFolder folder;
    return folder.path;
}

std::filesystem::path writeInput(std::string_view name, const uint8_t* data, size_t size) {
    auto path = tempFolder() / name;
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path;
}

}  // namespace vyx::fuzz
