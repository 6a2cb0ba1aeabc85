#include "gifts/effect/EffectFiles.h"

#include <fstream>
#include <set>
#include <system_error>

#include "platform/ui/ImageHeader.h"

namespace vyx::EffectFiles {

std::optional<std::string> read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Sized once: a string grown while reading would hold up to twice the file for a moment.
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    if (in.gcount() != std::streamsize(size)) return std::nullopt;
    return bytes;
}

std::optional<Pictures> decodePictures(const std::vector<std::string>& names, const ReadBytes& read,
                                       std::uint64_t maxPixels) {
    std::vector<std::string> distinct;
    std::set<std::string> seen;
    for (const auto& name : names)
        if (seen.insert(name).second) distinct.push_back(name);
    // The budget is judged on every header before anything decodes, so a list over it costs
    // no decoding; the files are read again to decode, and judged again as they are.
    const auto pixelsOf = [&read](const std::string& name, std::optional<std::string>& bytes) -> std::uint64_t {
        bytes = read(name);
        const auto header = bytes ? ui::ImageHeader::read(*bytes) : std::nullopt;
        return header ? std::uint64_t(header->pixelWidth) * std::uint64_t(header->pixelHeight) : 0;
    };
    std::optional<std::string> bytes;
    std::uint64_t claimed = 0;
    for (const auto& name : distinct) {
        claimed += pixelsOf(name, bytes);
        if (claimed > maxPixels) return std::nullopt;
    }
    Pictures pictures;
    std::uint64_t decoded = 0;
    for (const auto& name : distinct) {
        decoded += pixelsOf(name, bytes);
        if (decoded > maxPixels) return std::nullopt;
        if (auto picture = bytes ? ui::Image::fromData(*bytes) : nullptr) pictures.emplace(name, std::move(picture));
    }
    return pictures;
}

}  // namespace vyx::EffectFiles
