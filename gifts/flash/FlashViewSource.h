#pragma once
// Where a Flash-style animation file and its images lie. For base name N and animation
// folder D, the first that exists wins: the app package's N.flajson, its N.flabin, then
// D/N.flajson and D/N.flabin. Images of a file in the package are package resources by
// their file name; images of a file in D lie in the folder D/N. A base name or image name
// that is not a plain file name finds nothing, so no file name from a package's config
// reaches outside its folders.
//
//   auto source = FlashViewSource::find("rocket", folder);
//   auto bytes = source ? source->readData() : std::nullopt;
//
// Threading: plain values; the file reads block (FlashViewContent reads on a worker).

#include <filesystem>
#include <optional>
#include <string>

#include "gifts/flash/FlashFile.h"

namespace vyx {

struct FlashViewSource {
    enum class Place { Bundle = 1, Folder = 2 };

    Place place = Place::Folder;
    FlashFile::Encoding encoding = FlashFile::Encoding::Binary;
    std::filesystem::path file;
    std::filesystem::path imageFolder;

    static std::optional<FlashViewSource> find(const std::string& name, const std::filesystem::path& animDir);
    // True when find would find a file.
    static bool exists(const std::string& name, const std::filesystem::path& animDir);

    // The whole file; nothing when unreadable or larger than a file of this kind can sensibly be.
    std::optional<std::string> readData() const;
    // The bytes of the picture of that name in the image folder; nothing when missing,
    // unreadable, too large or not a plain file name.
    std::optional<std::string> readImageBytes(const std::string& imageName) const;
};

}  // namespace vyx
