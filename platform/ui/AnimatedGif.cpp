#include "platform/ui/AnimatedGif.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <stb/stb_image.h>

#include "platform/ui/ImageHeader.h"

namespace vyx::ui {
namespace animated_gif_cpp {

constexpr std::size_t kScreenDescriptorEnd = 13;

// What the frame does to the picture once it has been shown.
enum class Disposal { Keep, Clear, Restore };

// One frame of the file: where its image block lies and how it is drawn.
struct Frame {
    std::size_t blockBegin = 0;  // the image descriptor's 0x2C
    std::size_t blockEnd = 0;    // after the data's terminating sub-block
    int left = 0, top = 0, width = 0, height = 0;
    Disposal disposal = Disposal::Keep;
    int delayHundredths = 0;
    std::optional<std::uint8_t> transparentIndex;
};

unsigned le16(std::string_view bytes, std::size_t pos) {
    return static_cast<unsigned char>(bytes[pos]) | (unsigned(static_cast<unsigned char>(bytes[pos + 1])) << 8);
}

// Skips a run of GIF data sub-blocks; false when the bytes end first.
bool skipSubBlocks(std::string_view bytes, std::size_t& pos) {
    while (pos < bytes.size()) {
        const auto length = static_cast<unsigned char>(bytes[pos++]);
        if (length == 0) return true;
        pos += length;
    }
    return false;
}

std::size_t colorTableBytes(unsigned char flags) {
    return (flags & 0x80) ? 3u * (2u << (flags & 0x07)) : 0;
}

// The frames of a well-formed GIF, walking its blocks without decoding them; nothing for
// truncated or malformed bytes.
std::optional<std::vector<Frame>> gifFrames(std::string_view bytes) {
    if (bytes.size() < kScreenDescriptorEnd) return std::nullopt;
    std::size_t pos = kScreenDescriptorEnd + colorTableBytes(static_cast<unsigned char>(bytes[10]));
    std::vector<Frame> frames;
    Frame next;  // a graphic control extension describes the frame after it
    while (pos < bytes.size()) {
        const std::size_t blockBegin = pos;
        const auto block = static_cast<unsigned char>(bytes[pos++]);
        if (block == 0x3B) return frames;  // trailer
        if (block == 0x21) {               // extension: label, then sub-blocks
            if (pos + 6 < bytes.size() && static_cast<unsigned char>(bytes[pos]) == 0xF9 && bytes[pos + 1] == 4) {
                const auto packed = static_cast<unsigned char>(bytes[pos + 2]);
                const unsigned method = (packed >> 2) & 0x07;
                next.disposal = method == 2 ? Disposal::Clear : method == 3 ? Disposal::Restore : Disposal::Keep;
                next.delayHundredths = int(le16(bytes, pos + 3));
                if (packed & 0x01) next.transparentIndex = static_cast<std::uint8_t>(bytes[pos + 5]);
            }
            ++pos;
            if (!skipSubBlocks(bytes, pos)) return std::nullopt;
        } else if (block == 0x2C) {  // image: descriptor, local colours, code size, data
            if (pos + 9 >= bytes.size()) return std::nullopt;
            next.left = int(le16(bytes, pos));
            next.top = int(le16(bytes, pos + 2));
            next.width = int(le16(bytes, pos + 4));
            next.height = int(le16(bytes, pos + 6));
            pos += 9 + colorTableBytes(static_cast<unsigned char>(bytes[pos + 8])) + 1;
            if (!skipSubBlocks(bytes, pos)) return std::nullopt;
            next.blockBegin = blockBegin;
            next.blockEnd = pos;
            frames.push_back(next);
            next = Frame();
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The frame alone as a GIF of its own size (the file's colours, its transparency), so that
// decoding it costs one frame's pixels, not the whole animation's.
std::string standaloneFrame(std::string_view bytes, const Frame& frame) {
    auto le16Text = [](int value) { return std::string{char(value & 0xFF), char((value >> 8) & 0xFF)}; };
    const auto flags = static_cast<unsigned char>(bytes[10]);
    std::string gif = "GIF89a" + le16Text(frame.width) + le16Text(frame.height);
    gif += {char(flags), '\0', '\0'};  // no background colour: what the frame leaves out stays clear
    gif.append(bytes.substr(kScreenDescriptorEnd, colorTableBytes(flags)));
    if (frame.transparentIndex) gif += {'\x21', '\xF9', '\x04', '\x01', '\0', '\0', char(*frame.transparentIndex), '\0'};
    std::string block(bytes.substr(frame.blockBegin, frame.blockEnd - frame.blockBegin));
    std::fill(block.begin() + 1, block.begin() + 5, '\0');  // drawn at its own origin
    gif += block;
    gif += '\x3B';
    return gif;
}

// The RGBA canvas the frames are drawn on, one after the other.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height * 4, 0) {}

    // Draws the decoded frame (its own size, RGBA) at its place; clear pixels leave what is below.
    void draw(const Frame& frame, const stbi_uc* rgba) {
        forEachPixel(frame, [&](std::size_t canvasAt, std::size_t frameAt) {
            if (rgba[frameAt + 3] != 0) std::copy(rgba + frameAt, rgba + frameAt + 4, pixels_.begin() + long(canvasAt));
        });
    }
    void clear(const Frame& frame) {
        forEachPixel(frame, [&](std::size_t canvasAt, std::size_t) {
            std::fill(pixels_.begin() + long(canvasAt), pixels_.begin() + long(canvasAt) + 4, 0);
        });
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void setPixels(std::vector<std::uint8_t> pixels) { pixels_ = std::move(pixels); }

private:
    // Visits the frame's pixels that fall on the canvas: (offset in the canvas, offset in the frame).
    template <class Visit>
    void forEachPixel(const Frame& frame, Visit visit) {
        const int right = std::min(frame.left + frame.width, width_);
        const int bottom = std::min(frame.top + frame.height, height_);
        for (int y = frame.top; y < bottom; ++y) {
            for (int x = frame.left; x < right; ++x) {
                visit((std::size_t(y) * width_ + x) * 4,
                      (std::size_t(y - frame.top) * frame.width + (x - frame.left)) * 4);
            }
        }
    }

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace animated_gif_cpp

std::optional<AnimatedGifDecoder> AnimatedGifDecoder::open(std::string bytes) {
    using namespace animated_gif_cpp;
    const auto header = ImageHeader::read(bytes);
    if (!header || header->format != ImageHeader::Format::Gif || bytes.size() > INT_MAX ||
        double(header->pixelWidth) * double(header->pixelHeight) > kMaxAnimatedGifCanvasPixels) {
        return std::nullopt;
    }
    auto frames = gifFrames(bytes);
    if (!frames || frames->size() < 2) return std::nullopt;
    AnimatedGifDecoder decoder;
    decoder.bytes_ = std::move(bytes);
    decoder.frames_ = std::move(*frames);
    decoder.width_ = header->pixelWidth;
    decoder.height_ = header->pixelHeight;
    // Every frame once, so that playing never meets a damaged one; one frame's pixels at a time.
    for (std::size_t index = 0; index < decoder.frameCount(); ++index) {
        if (!decoder.nextFrame()) return std::nullopt;
        decoder.cycleSeconds_ += decoder.delaySeconds(index);
    }
    decoder.canvas_.reset();
    return decoder;
}

AnimatedGifDecoder::AnimatedGifDecoder() = default;
AnimatedGifDecoder::AnimatedGifDecoder(AnimatedGifDecoder&&) noexcept = default;
AnimatedGifDecoder& AnimatedGifDecoder::operator=(AnimatedGifDecoder&&) noexcept = default;
AnimatedGifDecoder::~AnimatedGifDecoder() = default;

std::size_t AnimatedGifDecoder::frameCount() const { return frames_.size(); }

double AnimatedGifDecoder::delaySeconds(std::size_t index) const {
    const int hundredths = frames_.at(index).delayHundredths;
    return hundredths > 0 ? hundredths / 100.0 : kDefaultDelaySeconds;
}

ImagePtr AnimatedGifDecoder::nextFrame() {
    using namespace animated_gif_cpp;
    if (frames_.empty()) return nullptr;
    if (next_ == 0 || !canvas_) canvas_ = std::make_unique<Canvas>(width_, height_);
    const Frame& frame = frames_[next_];
    next_ = (next_ + 1) % frames_.size();
    // A frame larger than the picture is no frame of it, and decoding it could cost gigabytes.
    if (double(frame.width) * double(frame.height) > double(width_) * double(height_)) return nullptr;
    const std::string alone = standaloneFrame(bytes_, frame);
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(alone.data()), int(alone.size()), &width,
                                          &height, &channels, 4);
    ImagePtr shown;
    if (rgba && width == frame.width && height == frame.height) {
        std::optional<std::vector<std::uint8_t>> before;
        if (frame.disposal == Disposal::Restore) before = canvas_->pixels();
        canvas_->draw(frame, rgba);
        shown = Image::fromPixels(width_, height_, canvas_->pixels());
        if (frame.disposal == Disposal::Clear) canvas_->clear(frame);
        if (before) canvas_->setPixels(std::move(*before));
    }
    stbi_image_free(rgba);
    return shown;
}

}  // namespace vyx::ui
