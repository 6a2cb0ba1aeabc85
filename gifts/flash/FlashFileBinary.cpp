// The `.flabin` layout: u16 frame rate, the texture table (u16 count, strings), then u16
// count animation records, each a name, u16 frame count and u16 count layer records of u16
// count key-frame records. An empty key frame is three bytes: the flag and its frame index.
#include <cmath>

#include "gifts/flash/FlashFile.h"
#include "gifts/flash/FlashViewDataReader.h"

namespace vyx {
namespace flash_file_binary_cpp {

// The fewest bytes a record can take, to refuse a count the bytes left cannot hold before
// anything is allocated for it.
constexpr std::size_t kMinString = 2;
constexpr std::size_t kMinAnim = kMinString + 2 + 2;
constexpr std::size_t kMinLayer = 2;
constexpr std::size_t kMinKeyFrame = 3;

std::optional<std::uint16_t> readCount(FlashViewDataReader& reader, std::size_t minRecordBytes) {
    auto count = reader.readUShort();
    if (reader.failed() || std::size_t(count) * minRecordBytes > reader.bytesLeft()) return std::nullopt;
    return count;
}

bool readFinite(FlashViewDataReader& reader, float& value) {
    value = reader.readFloat();
    return std::isfinite(value);
}

// The texture table's names as every key frame that uses them shares them.
using SharedTextures = std::vector<FlashSharedText>;

std::optional<FlashViewFrameNode> readKeyFrame(FlashViewDataReader& reader, const SharedTextures& textures,
                                               FlashFile::Budget& budget) {
    FlashViewFrameNode frame;
    frame.isEmpty = reader.readBool();
    frame.frameIndex = reader.readUShort();
    if (frame.isEmpty) {
        frame.duration = 1;
        return reader.failed() ? std::nullopt : std::optional(frame);
    }
    frame.duration = reader.readUShort();
    frame.isTween = reader.readBool();
    auto textureIndex = reader.readUShort();
    frame.mark = reader.readNSString();
    frame.alpha = reader.readUChar();
    frame.r = reader.readUChar();
    frame.g = reader.readUChar();
    frame.b = reader.readUChar();
    frame.a = reader.readUChar();
    bool finite = readFinite(reader, frame.scaleX) && readFinite(reader, frame.scaleY) &&
                  readFinite(reader, frame.skewX) && readFinite(reader, frame.skewY) &&
                  readFinite(reader, frame.x) && readFinite(reader, frame.y);
    if (reader.failed() || !finite || textureIndex >= textures.size()) return std::nullopt;
    if (!budget.takeText(frame.mark.str().size())) return std::nullopt;
    frame.imageName = textures[textureIndex];
    return frame;
}

std::optional<FlashFile::Layer> readLayer(FlashViewDataReader& reader, const SharedTextures& textures,
                                         FlashFile::Budget& budget) {
    auto count = readCount(reader, kMinKeyFrame);
    if (!count || !budget.takeFrames(*count)) return std::nullopt;
    FlashFile::Layer layer;
    layer.keyFrames.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        auto frame = readKeyFrame(reader, textures, budget);
        if (!frame) return std::nullopt;
        layer.keyFrames.push_back(std::move(*frame));
    }
    return layer;
}

std::optional<FlashFile::Anim> readAnim(FlashViewDataReader& reader, const SharedTextures& textures,
                                       FlashFile::Budget& budget) {
    FlashFile::Anim anim;
    anim.animName = reader.readNSString();
    anim.frameCount = reader.readUShort();
    auto count = readCount(reader, kMinLayer);
    // The animation's node and its layers' nodes, before room is made for them.
    if (!count || !budget.takeText(anim.animName.size()) || !budget.takeNodes(1 + *count)) return std::nullopt;
    anim.layers.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        auto layer = readLayer(reader, textures, budget);
        if (!layer) return std::nullopt;
        anim.layers.push_back(std::move(*layer));
    }
    return anim;
}

}  // namespace flash_file_binary_cpp

std::optional<FlashFile> FlashFile::parseBinary(std::string_view bytes) {
    namespace detail = flash_file_binary_cpp;
    if (bytes.size() > kMaxBinaryBytes) return std::nullopt;
    FlashViewDataReader reader(bytes);
    FlashFile file;
    file.frameRate = reader.readUShort();
    auto textureCount = detail::readCount(reader, detail::kMinString);
    if (!textureCount) return std::nullopt;
    Budget budget;
    detail::SharedTextures textures;
    file.textures.reserve(*textureCount);
    textures.reserve(*textureCount);
    for (int i = 0; i < *textureCount; ++i) {
        file.textures.push_back(reader.readNSString());
        // Held twice: in the table and shared by the key frames.
        if (!budget.takeText(2 * file.textures.back().size())) return std::nullopt;
        textures.emplace_back(file.textures.back());
    }
    auto animCount = detail::readCount(reader, detail::kMinAnim);
    if (!animCount) return std::nullopt;
    file.anims.reserve(*animCount);
    for (int i = 0; i < *animCount; ++i) {
        auto anim = detail::readAnim(reader, textures, budget);
        if (!anim) return std::nullopt;
        file.anims.push_back(std::move(*anim));
    }
    if (reader.failed() || reader.bytesLeft() != 0) return std::nullopt;
    return checked(std::move(file), budget);
}

}  // namespace vyx
