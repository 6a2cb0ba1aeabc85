/*
 * Turns an in-memory animation spec into two file forms, one binary and one JSON. flabinBytes
 * walks the textures, then the animations with their layers and key frames, and sends the fields
 * through a FlabinWriter, whose calls append to one buffer and return the writer so that they
 * chain. flajsonDocument walks the same spec, so both forms can be made from one description and
 * compared. typicalGiftEffect builds a larger spec to feed to either.
 */
#include "testing/FlashFileWriter.h"

#include <algorithm>
#include <cstring>

namespace vyx::testing {

FlabinWriter& FlabinWriter::u8(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
}

// Low byte first, whatever the machine's own order: 300 goes out as 44, then 1.
FlabinWriter& FlabinWriter::u16(std::uint16_t value) {
    u8(value & 0xFF);
    return u8(value >> 8);
}

// Takes the float's bit pattern and shifts it out from the low end, so 1.0 becomes the bytes 00 00
// 80 3F.
FlabinWriter& FlabinWriter::f32(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 32; shift += 8) u8((bits >> shift) & 0xFF);
    return *this;
}

// The text has to stay within 65535 bytes for the 16-bit length in front to match what follows.
FlabinWriter& FlabinWriter::string(const std::string& text) {
    u16(static_cast<std::uint16_t>(text.size()));
    return raw(text);
}

FlabinWriter& FlabinWriter::raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
}

std::string flabinBytes(const FlashFileSpec& spec) {
    FlabinWriter out;
    out.u16(spec.frameRate).u16(static_cast<std::uint16_t>(spec.textures.size()));
    for (const auto& texture : spec.textures) out.string(texture);
    // Counts go out just ahead of their items, since nothing in the output marks where a list
    // ends.
    out.u16(static_cast<std::uint16_t>(spec.anims.size()));
    for (const auto& anim : spec.anims) {
        out.string(anim.animName).u16(anim.frameCount).u16(static_cast<std::uint16_t>(anim.layers.size()));
        for (const auto& layer : anim.layers) {
            out.u16(static_cast<std::uint16_t>(layer.keyFrames.size()));
            for (const auto& key : layer.keyFrames) {
                out.boolean(key.isEmpty).u16(key.frameIndex);
                // An empty key frame stops after its flag and index, 3 bytes in all; a full one
                // with an empty mark takes 39.
                if (key.isEmpty) continue;
                out.u16(key.duration).boolean(key.isTween).u16(key.textureIndex).string(key.mark);
                out.u8(key.alpha).u8(key.r).u8(key.g).u8(key.b).u8(key.a);
                out.f32(key.scaleX).f32(key.scaleY).f32(key.skewX).f32(key.skewY).f32(key.x).f32(key.y);
            }
        }
    }
    return out.bytes();
}

core::Json flajsonDocument(const FlashFileSpec& spec) {
    core::Json anims = core::Json::array();
    for (const auto& anim : spec.anims) {
        core::Json layers = core::Json::array();
        for (const auto& layer : anim.layers) {
            core::Json frames = core::Json::array();
            for (const auto& key : layer.keyFrames) {
                core::Json frame = {{"frameIndex", key.frameIndex}, {"isEmpty", key.isEmpty}};
                if (!key.isEmpty) {
                    // at() throws for an index outside the texture table, while flabinBytes writes
                    // such an index as it stands.
                    frame.update({{"duration", key.duration},
                                  {"isTween", key.isTween},
                                  {"texName", spec.textures.at(key.textureIndex)},
                                  {"x", key.x}, {"y", key.y},
                                  {"scaleX", key.scaleX}, {"scaleY", key.scaleY},
                                  {"skewX", key.skewX}, {"skewY", key.skewY},
                                  {"alpha", key.alpha},
                                  {"mark", key.mark},
                                  {"color", {{"r", key.r}, {"g", key.g}, {"b", key.b}, {"a", key.a}}}});
                }
                frames.push_back(std::move(frame));
            }
            layers.push_back({{"frames", std::move(frames)}});
        }
        anims.push_back({{"animName", anim.animName}, {"frameMaxNum", anim.frameCount}, {"layers", std::move(layers)}});
    }
    return {{"frameRate", spec.frameRate}, {"textures", spec.textures}, {"anims", std::move(anims)}};
}

FlashFileSpec typicalGiftEffect(std::uint16_t frames, std::uint16_t layers) {
    FlashFileSpec spec;
    spec.frameRate = 25;
    spec.anims.push_back({"anim", frames, {}});
    for (std::uint16_t layer = 0; layer < layers; ++layer) {
        spec.textures.push_back("layer" + std::to_string(layer) + ".png");
        FlashLayerSpec keys;
        // The last key frame is cut to fit: 25 frames give starts 0, 10 and 20 with durations 10,
        // 10 and 5.
        for (std::uint16_t start = 0; start < frames; start += 10) {
            FlashKeyFrameSpec key;
            key.frameIndex = start;
            key.duration = static_cast<std::uint16_t>(std::min(10, frames - start));
            key.isTween = true;
            // One texture is added per layer, so the layer's number is also its texture index.
            key.textureIndex = layer;
            // The remainder keeps alpha within 128 to 255, so the cast to a byte loses nothing.
            key.alpha = static_cast<std::uint8_t>(128 + start % 128);
            key.r = 200, key.g = 40, key.b = 90, key.a = 128;
            key.x = float(start * 3 + layer), key.y = float(layer * 10 - start);
            key.skewX = key.skewY = float(start % 360 - 180);
            keys.keyFrames.push_back(key);
        }
        spec.anims.back().layers.push_back(std::move(keys));
    }
    return spec;
}

}  // namespace vyx::testing
