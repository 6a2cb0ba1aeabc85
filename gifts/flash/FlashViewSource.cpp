/*
 * Locates an animation's file and reads it and its pictures from disk. find settles the place, the
 * encoding and both paths once, and the read methods work from that result alone, so a file
 * removed in between shows up only when it is read. Names are checked before they are joined to a
 * folder.
 */
#include "gifts/flash/FlashViewSource.h"

#include <system_error>

#include "gifts/effect/EffectFiles.h"
#include "platform/store/AppFolders.h"
#include "platform/store/PlainFileName.h"

namespace vyx {
namespace flash_view_source_cpp {

// With an error code passed in, a path that cannot be examined counts as no file instead of
// throwing.
bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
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
    // The array order is the precedence: with rocket.flabin in the package and rocket.flajson in
    // animDir, the second entry wins and the third is never tried.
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
        // The image folder is not checked here; a missing one shows only when a picture is read.
        auto images = candidate.place == Place::Bundle ? bundle : animDir / name;
        return FlashViewSource{candidate.place, candidate.encoding, file, images};
    }
    return std::nullopt;
}

bool FlashViewSource::exists(const std::string& name, const std::filesystem::path& animDir) {
    return find(name, animDir).has_value();
}

std::optional<std::string> FlashViewSource::readData() const {
    // The size limit depends on the encoding, so encoding must stay paired with the file it was
    // found for.
    return EffectFiles::read(file, FlashFile::maxBytes(encoding));
}

std::optional<std::string> FlashViewSource::readImageBytes(const std::string& imageName) const {
    if (!store::isPlainFileName(imageName)) return std::nullopt;
    return EffectFiles::read(imageFolder / imageName);
}

}  // namespace vyx
