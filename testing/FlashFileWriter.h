#pragma once
// Writes Flash-style animation files for tests, the fuzz corpus and benchmarks, from the
// file format's tables alone: a `.flabin` byte for byte, or the same content as a
// `.flajson` document. FlabinWriter puts single fields, for files a test damages on purpose.
//
//   FlashKeyFrameSpec key;
//   key.duration = 40;
//   FlashFileSpec spec{20, {"a.png"}, {{"gift", 40, {{{key}}}}}};
//   writeFile(folder / "gift.flabin", flabinBytes(spec));
//
// Threading: plain functions.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::testing {

struct FlashKeyFrameSpec {
    bool isEmpty = false;
    std::uint16_t frameIndex = 0;
    std::uint16_t duration = 1;
    bool isTween = false;
    std::uint16_t textureIndex = 0;
    std::string mark;
    std::uint8_t alpha = 255;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    float scaleX = 1, scaleY = 1, skewX = 0, skewY = 0, x = 0, y = 0;
};

struct FlashLayerSpec {
    std::vector<FlashKeyFrameSpec> keyFrames;
};

struct FlashAnimSpec {
    std::string animName;
    std::uint16_t frameCount = 0;
    std::vector<FlashLayerSpec> layers;  // topmost first
};

struct FlashFileSpec {
    std::uint16_t frameRate = 25;
    std::vector<std::string> textures;
    std::vector<FlashAnimSpec> anims;
};

class FlabinWriter {
public:
    FlabinWriter& u8(std::uint8_t value);
    FlabinWriter& boolean(bool value) { return u8(value ? 1 : 0); }
    FlabinWriter& u16(std::uint16_t value);
    FlabinWriter& f32(float value);
    FlabinWriter& string(const std::string& text);  // u16 byte length, then the bytes
    FlabinWriter& raw(const std::string& bytes);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

std::string flabinBytes(const FlashFileSpec& spec);
// "texName" is the texture table's entry at the key frame's texture index.
core::Json flajsonDocument(const FlashFileSpec& spec);

// Animation "anim" of `frames` frames and `layers` layers, each one tweened, tinted key frame
// every ten frames over its own texture: the shape of a typical gift effect.
FlashFileSpec typicalGiftEffect(std::uint16_t frames, std::uint16_t layers);

}  // namespace vyx::testing
