#pragma once
// Decodes an animated GIF one frame at a time, each frame the whole picture as it shows at
// that step, drawn over what the earlier ones left (their place, transparency and disposal:
// keep, clear to transparent, or restore). Decoding needs one canvas and one frame's pixels,
// so a long or large animation never has to be held whole (AnimatedGifPlayer.h buffers a few
// frames ahead).
//
//   auto decoder = ui::AnimatedGifDecoder::open(std::move(bytes));   // decodes every frame once
//   if (decoder) view->setImage(decoder->nextFrame());   // frame 0, then 1, ... then 0 again
//
// open gives nothing for a GIF of one frame, for bytes that are not a well-formed GIF (the
// blocks are walked before anything is decoded), for a frame that is damaged or larger than
// the picture (open decodes each once to find out), and for a picture larger than
// kMaxAnimatedGifCanvasPixels; such a picture can still show as a still through
// Image::fromData.
//
// Threading: a decoder is used by one thread at a time (it moves, it does not copy). Decoding
// is slow: keep it off the main thread.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace vyx::ui {

namespace animated_gif_cpp {
struct Frame;
class Canvas;
}  // namespace animated_gif_cpp

// Above a tall phone's screen (1242 x 2688, 3.3 million pixels): 16 MB a frame at most.
inline constexpr double kMaxAnimatedGifCanvasPixels = 4.2e6;

class AnimatedGifDecoder {
public:
    // A frame without a delay shows for a thirtieth of a second.
    static constexpr double kDefaultDelaySeconds = 1.0 / 30;

    static std::optional<AnimatedGifDecoder> open(std::string bytes);
    AnimatedGifDecoder();
    AnimatedGifDecoder(AnimatedGifDecoder&&) noexcept;
    AnimatedGifDecoder& operator=(AnimatedGifDecoder&&) noexcept;
    ~AnimatedGifDecoder();

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    std::size_t frameCount() const;
    double delaySeconds(std::size_t index) const;
    double cycleSeconds() const { return cycleSeconds_; }

    // The next frame in order, from the first again after the last; null for a damaged frame
    // (never after a successful open).
    ImagePtr nextFrame();

private:
    std::string bytes_;
    std::vector<animated_gif_cpp::Frame> frames_;
    std::unique_ptr<animated_gif_cpp::Canvas> canvas_;
    int width_ = 0, height_ = 0;
    std::size_t next_ = 0;
    double cycleSeconds_ = 0;
};

}  // namespace vyx::ui
