/*
 * Loads an animation in steps that each need the one before: find the source, read its bytes,
 * parse them, decode the pictures.
 */
#include "gifts/flash/FlashViewContent.h"

namespace vyx {

std::optional<FlashViewContent> FlashViewContent::load(const std::string& name, const std::filesystem::path& animDir) {
    auto source = FlashViewSource::find(name, animDir);
    auto bytes = source ? source->readData() : std::nullopt;
    // A step without input passes nothing on, so one check covers all three.
    auto file = bytes ? FlashFile::parse(*bytes, source->encoding) : std::nullopt;
    if (!file) return std::nullopt;
    bytes.reset();  // not held while the pictures decode
    // The callback reads through source, which is therefore moved from only in the return below.
    auto images = EffectFiles::decodePictures(file->textures,
                                              [&](const std::string& texture) { return source->readImageBytes(texture); });
    if (!images) return std::nullopt;
    return FlashViewContent{name, animDir, std::move(*source), std::move(*file), std::move(*images)};
}

}  // namespace vyx
