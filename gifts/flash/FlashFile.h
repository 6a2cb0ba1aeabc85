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
// misread: a file over its encoding's size cap, a read past the end, a count larger than the
// bytes left can hold, a texture index outside the table, text that is not UTF-8, a float
// that is not finite, bytes after the last animation, a frame rate of 0 or above 1000
// (frames shorter than a millisecond cannot be timed), and (JSON) a value of another type
// than the format lists or a whole number outside 0-65535. Key-frame runs are clipped to the
// animation's frame count.
//
// What a file makes, parsed and as the player's node tree, counts against kMaxFrames frames'
// worth of memory: each key frame and each frame the clipped runs expand into counts one,
// each animation and each layer kNodeFrames (a node with its drawing state outweighs a
// frame, and a layer with no key frames costs two bytes of file), and each text kept (a
// texture name, an animation's name, a mark, a JSON image name) one per kTextBytesPerFrame
// bytes begun. Past the budget the file is refused, each part as soon as it is counted and
// before it is stored, so a small file can fill memory neither while it is parsed nor when
// the player builds its tree. Texts are held once: every layer shares its animation's name
// and every frame its key frame's image name and mark.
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

    // The whole file's frames' worth of memory (see above), about 50 MB.
    static constexpr std::size_t kMaxFrames = 250'000;
    static constexpr std::size_t kNodeFrames = 2;
    static constexpr std::size_t kTextBytesPerFrame = 256;
    static constexpr std::uint16_t kMaxFrameRate = 1000;
    // The largest file of each encoding, far above any real animation (a few hundred KB). A
    // JSON document is streamed, never held as a tree, but its reader still keeps the text of
    // a run of brackets for its error messages, twice the run's size while it grows: a lower
    // cap keeps that within a few tens of MiB.
    static constexpr std::size_t kMaxBinaryBytes = 64u << 20;
    static constexpr std::size_t kMaxJsonBytes = 8u << 20;
    static std::size_t maxBytes(Encoding encoding) {
        return encoding == Encoding::Json ? kMaxJsonBytes : kMaxBinaryBytes;
    }

    std::uint16_t frameRate = 0;
    std::vector<std::string> textures;
    std::vector<Anim> anims;

    static std::optional<FlashFile> parse(std::string_view bytes, Encoding encoding);
    static std::optional<FlashFile> parseBinary(std::string_view bytes);
    static std::optional<FlashFile> parseJson(std::string_view text);

    // Frames the key frames of one layer fill within the animation's frame count.
    static std::size_t expandedFrameCount(const std::vector<FlashViewFrameNode>& keyFrames, std::int32_t frameCount);

    // Counts what a parse reads against kMaxFrames; each take is false once past it.
    class Budget {
    public:
        bool takeFrames(std::size_t frames) {
            taken_ += frames;
            return taken_ <= kMaxFrames;
        }
        bool takeNodes(std::size_t nodes) { return takeFrames(nodes * kNodeFrames); }
        bool takeText(std::size_t bytes) { return takeFrames((bytes + kTextBytesPerFrame - 1) / kTextBytesPerFrame); }

    private:
        std::size_t taken_ = 0;
    };

private:
    // The checks both encodings share, after their own parse: the frame rate, and the frames
    // the key frames expand into, counted on top of what the parse took.
    static std::optional<FlashFile> checked(FlashFile file, Budget& budget);
};

}  // namespace vyx
