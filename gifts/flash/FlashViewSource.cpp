#include "gifts/flash/FlashViewSource.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/store/AppFolders.h"
#include "platform/store/PlainFileName.h"

namespace vyx {
namespace flash_view_source_cpp {

// Far above any real animation file (a few hundred KB), far below what would hurt.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace flash_view_source_cpp

std::optional<FlashViewSource> FlashViewSource::find(const std::string& name, const std::filesystem::path& animDir) {
    if (!store::isPlainFileName(name)) return std::nullopt;
    using Encoding = FlashFile::Encoding;
    struct Candidate {
        Place place;
        Encoding encoding;
        std::filesystem::path folder;
    };
    auto bundle = store::AppFolders::bundle();
    const Candidate candidates[] = {
        {Place::Bundle, Encoding::Json, bundle},
        {Place::Bundle, Encoding::Binary, bundle},
        {Place::Folder, Encoding::Json, animDir},
        {Place::Folder, Encoding::Binary, animDir},
    };
    for (const auto& candidate : candidates) {
        // An unset package or folder holds nothing (rather than the working folder).
        if (candidate.folder.empty()) continue;
        auto file = candidate.folder / (name + (candidate.encoding == Encoding::Json ? ".flajson" : ".flabin"));
        if (!flash_view_source_cpp::isFile(file)) continue;
        auto images = candidate.place == Place::Bundle ? bundle : animDir / name;
        return FlashViewSource{candidate.place, candidate.encoding, file, images};
    }
    return std::nullopt;
}

bool FlashViewSource::exists(const std::string& name, const std::filesystem::path& animDir) {
    return find(name, animDir).has_value();
}

std::optional<std::string> FlashViewSource::readData() const {
    return flash_view_source_cpp::readWhole(file);
}

std::optional<std::string> FlashViewSource::readImageBytes(const std::string& imageName) const {
    if (!store::isPlainFileName(imageName)) return std::nullopt;
    return flash_view_source_cpp::readWhole(imageFolder / imageName);
}

}  // namespace vyx
