/*
 * Writes four flat-coloured photos and one generated video into a folder. It carries on after a
 * failed file, and the result is true only when every write reported success.
 */
#include "devserver/PhotoLibrary.h"

#include <array>
#include <fstream>
#include <string>

#include "devserver/FeedVideos.h"
#include "devserver/Pictures.h"

namespace vyx::devserver::PhotoLibrary {
namespace photo_library_cpp {

constexpr int kPhotoSide = 480;
// Well under the picker's 500 s limit.
constexpr uint64_t kVideoSeconds = 15;

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace photo_library_cpp

bool write(const std::filesystem::path& folder) {
    using namespace photo_library_cpp;
    std::error_code ec;
    // The error code form does not throw. A folder that could not be made shows up as failed
    // writes below.
    std::filesystem::create_directories(folder, ec);
    bool written = true;
    const std::array<Pictures::Rgb, 4> colours = {{{230, 110, 90}, {90, 170, 230}, {120, 200, 120}, {240, 200, 80}}};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto name = "photo" + std::to_string(i + 1) + ".png";
        // &= has no short circuit, so the remaining files are still written after one fails. The +
        // 1 makes the names start at photo1.
        written &= writeFile(folder / name, Pictures::flatPng(kPhotoSide, kPhotoSide, colours[i]));
    }
    written &= writeFile(folder / "video1.mp4", FeedVideos::movie(kVideoSeconds, 1));
    return written;
}

}  // namespace vyx::devserver::PhotoLibrary
