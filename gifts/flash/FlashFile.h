#pragma once
// The content of one Flash-style animation file (`.flabin` or `.flajson`), parsed from its
// bytes and checked, before any node or image exists: the frame rate, the texture list and
// each animation's layers of key frames (topmost layer first). The player builds its node
// tree from it; the fuzz target and the benchmark call the same entry.
//
//   auto file = FlashFile::parse(bytes, FlashFile::Encoding::Binary);
//   if (!file) return false;   // damaged: no player
//
// Neither encoding carries a header or checksum, so the parse itself refuses what could be
// misread: a read past the end, a count larger than the bytes left can hold, a texture
// index outside the table, text that is not UTF-8, a float that is not finite, bytes after
// the last animation, a frame rate of 0 or above 1000 (frames shorter than a millisecond
// cannot be timed), and (JSON) a value of another type than the format
// lists or a whole number outside 0-65535. Key-frame runs are clipped to the animation's
// frame count. The key frames and the frames their clipped runs expand into count together
// against kMaxFrames: past it the file is refused (key frames as soon as they are counted,
// before they are stored), so a small file can neither fill memory with key frames that
// show nothing nor make the player build an enormous frame table.
//
// Threading: plain values; parse from any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gifts/flash/FlashViewFrameNode.h"

namespace vyx {

struct FlashFile {
    enum class Encoding { Json = 1, Binary = 2 };

    struct Layer {
        std::vector<FlashViewFrameNode> keyFrames;  // in file order
    };
    struct Anim {
        std::string animName;
        std::int32_t frameCount = 0;
        std::vector<Layer> layers;  // topmost first
    };

    // Key frames and expanded frames of the whole file together.
    static constexpr std::size_t kMaxFrames = 250'000;
    static constexpr std::uint16_t kMaxFrameRate = 1000;

    std::uint16_t frameRate = 0;
    std::vector<std::string> textures;
    std::vector<Anim> anims;

    static std::optional<FlashFile> parse(std::string_view bytes, Encoding encoding);
    static std::optional<FlashFile> parseBinary(std::string_view bytes);
    static std::optional<FlashFile> parseJson(std::string_view text);

    // Frames the key frames of one layer fill within the animation's frame count.
    static std::size_t expandedFrameCount(const std::vector<FlashViewFrameNode>& keyFrames, std::int32_t frameCount);

    // Counts key frames against kMaxFrames while a parse reads them; false once past it.
    class KeyFrameBudget {
    public:
        bool take(std::size_t keyFrames) {
            taken_ += keyFrames;
            return taken_ <= kMaxFrames;
        }

    private:
        std::size_t taken_ = 0;
    };

private:
    // The checks both encodings share, after their own parse.
    static std::optional<FlashFile> checked(FlashFile file);
};

}  // namespace vyx
