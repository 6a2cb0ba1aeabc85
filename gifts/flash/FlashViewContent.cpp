#include "gifts/flash/FlashViewContent.h"

#include <set>

#include "platform/ui/ImageHeader.h"

namespace vyx {

std::optional<FlashViewContent> FlashViewContent::load(const std::string& name, const std::filesystem::path& animDir) {
    auto source = FlashViewSource::find(name, animDir);
    auto bytes = source ? source->readData() : std::nullopt;
    auto file = bytes ? FlashFile::parse(*bytes, source->encoding) : std::nullopt;
    if (!file) return std::nullopt;
    auto images = decodeTextures(file->textures, [&](const std::string& texture) { return source->readImageBytes(texture); });
    if (!images) return std::nullopt;
    return FlashViewContent{name, animDir, std::move(*source), std::move(*file), std::move(*images)};
}

std::optional<FlashViewContent::Images> FlashViewContent::decodeTextures(const std::vector<std::string>& names,
                                                                         const ReadBytes& read, std::uint64_t maxPixels) {
    Images images;
    std::set<std::string> seen;
    std::uint64_t pixels = 0;
    for (const auto& name : names) {
        if (!seen.insert(name).second) continue;
        const auto bytes = read(name);
        const auto header = bytes ? ui::ImageHeader::read(*bytes) : std::nullopt;
        if (!header) continue;
        pixels += std::uint64_t(header->pixelWidth) * std::uint64_t(header->pixelHeight);
        if (pixels > maxPixels) return std::nullopt;
        if (auto image = ui::Image::fromData(*bytes)) images.emplace(name, std::move(image));
    }
    return images;
}

}  // namespace vyx
