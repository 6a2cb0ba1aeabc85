/*
 * Tests the GIF decoder on files built in memory, so a case states just the frame positions,
 * colours and disposals it needs. gif() encodes a list of FrameSpec into a whole file,
 * AnimatedGifDecoder::open reads it, and pixelAt picks colours out of the composed picture. The
 * tests cover composition over two cycles, frame delays and input that must not open.
 */
#include "platform/ui/AnimatedGif.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vyx::ui::animated_gif_test {

using Rgba = std::array<std::uint8_t, 4>;
const Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
// Comparisons take in the colour channels too, so a transparent pixel must have them at zero.
const Rgba kClear{0, 0, 0, 0};

// One 1 x 1 pixel frame of the four-colour palette (0 white, 1 black, 2 red, 3 blue).
struct FrameSpec {
    int left, top;
    int colour;
    int disposal = 0;  // 1 keep, 2 clear, 3 restore
    // Palette index to treat as transparent; nullopt leaves the frame's transparency flag off.
    std::optional<int> transparent = std::nullopt;
    int delayHundredths = 10;
};

// Low byte first, as GIF stores its numbers: 300 is 0x012C and becomes 2C 01.
std::string le16(int value) { return {char(value & 0xFF), char((value >> 8) & 0xFF)}; }

std::string gif(int width, int height, const std::vector<FrameSpec>& frames) {
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    std::string bytes = "GIF89a" + le16(width) + le16(height) + std::string("\x81\x00\x00", 3);
    bytes += std::string("\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00\x00\x00\xFF", 12);
    for (const auto& f : frames) {
        // The disposal sits above the two lowest bits and the transparency flag in the lowest:
        // disposal 2 with a transparent index gives 2 << 2 | 1 = 9.
        const char packed = char((f.disposal << 2) | (f.transparent ? 1 : 0));
        bytes += std::string("\x21\xF9\x04", 3) + packed + le16(f.delayHundredths) + char(f.transparent.value_or(0)) + '\0';
        bytes += '\x2C' + le16(f.left) + le16(f.top) + le16(1) + le16(1) + '\0';
        // LZW, code size 2: clear, the colour, end (three bits each).
        bytes += std::string("\x02\x02", 2) + char(0x44 | (f.colour << 3)) + std::string("\x01\x00", 2);
    }
    return bytes + '\x3B';
}

Rgba pixelAt(const ImagePtr& image, int x, int y) {
    // Rows follow one another at four bytes a pixel: x 1, y 0 starts at byte 4. The caller keeps x
    // and y inside the picture.
    const auto at = (std::size_t(y) * image->pixelWidth() + x) * 4;
    const auto& p = image->pixels();
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

TEST(AnimatedGif, EachFrameShowsThePictureDrawnSoFar) {
    struct Case {
        const char* name;
        std::vector<FrameSpec> frames;
        Rgba left, right;  // the last frame's two pixels
    };
    // Frame values run left, top, colour, disposal, transparent index. In the restoring case blue
    // covers red at the left, and red comes back before white is drawn at the right.
    const std::vector<Case> cases = {
        {"a frame draws only its place", {{0, 0, 2}, {1, 0, 3}}, kRed, kBlue},
        {"a transparent pixel leaves what is below", {{0, 0, 2}, {1, 0, 1}, {0, 0, 0, 0, 0}}, kRed, kBlack},
        {"a cleared frame leaves its place transparent", {{0, 0, 2, 2}, {1, 0, 3}}, kClear, kBlue},
        {"a restoring frame puts back what was before it", {{0, 0, 2}, {0, 0, 3, 3}, {1, 0, 0}}, kRed, kWhite},
        {"a frame partly off the picture draws what is on it", {{0, 0, 2}, {2, 0, 3}}, kRed, kClear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoder = AnimatedGifDecoder::open(gif(2, 1, c.frames));
        ASSERT_TRUE(decoder);
        ASSERT_EQ(decoder->frameCount(), c.frames.size());
        // Each frame here keeps the default delay of 10 hundredths.
        EXPECT_DOUBLE_EQ(decoder->cycleSeconds(), 0.1 * double(c.frames.size()));
        // Twice round: the second cycle starts again from a clear picture.
        for (int cycle = 0; cycle < 2; ++cycle) {
            ImagePtr last;
            for (std::size_t frame = 0; frame < c.frames.size(); ++frame) last = decoder->nextFrame();
            ASSERT_TRUE(last);
            EXPECT_EQ(last->pixelWidth(), 2);
            EXPECT_EQ(last->pixelHeight(), 1);
            EXPECT_EQ(pixelAt(last, 0, 0), c.left) << "cycle " << cycle;
            EXPECT_EQ(pixelAt(last, 1, 0), c.right) << "cycle " << cycle;
        }
    }
}

TEST(AnimatedGif, AFrameWithoutADelayShowsForAThirtiethOfASecond) {
    // The first frame's delay of 0 selects the decoder's default, while the second's 10 hundredths
    // come back as 0.1.
    auto decoder = AnimatedGifDecoder::open(gif(2, 1, {{0, 0, 2, 0, std::nullopt, 0}, {1, 0, 3}}));
    ASSERT_TRUE(decoder);
    EXPECT_DOUBLE_EQ(decoder->delaySeconds(0), AnimatedGifDecoder::kDefaultDelaySeconds);
    EXPECT_DOUBLE_EQ(decoder->delaySeconds(1), 0.1);
}

TEST(AnimatedGif, PicturesThatCannotAnimateDoNotOpen) {
    std::string oversizedFrame = gif(2, 1, {{0, 0, 2}, {0, 0, 3}});
    // Width and height begin 5 bytes after the last frame's marker: one for the marker, two each
    // for left and top. The rest of the file stays valid.
    oversizedFrame.replace(oversizedFrame.rfind('\x2C') + 5, 4, le16(4000) + le16(4000));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cut at 60 falls inside the second frame, which takes bytes 48 to 70, so one whole frame
    // is left. The picture past the cap has two frames, so the one-frame rule cannot be what
    // refuses it.
    const std::vector<Case> cases = {
        {"one frame", gif(2, 1, {{0, 0, 2}})},
        {"cut short", gif(2, 1, {{0, 0, 2}, {1, 0, 3}}).substr(0, 60)},
        {"a frame larger than the picture", oversizedFrame},
        {"a picture past the cap", gif(2100, 2100, std::vector<FrameSpec>(2, {0, 0, 2}))},
        {"not a GIF", "\x89PNG\r\n\x1a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AnimatedGifDecoder::open(c.bytes));
    }
}

}  // namespace vyx::ui::animated_gif_test
