#pragma once
// The frames of an animated GIF, each the whole picture as it shows at that step, with the time
// of one cycle through them: for pictures that play as animations (the launch advertisement).
// Frames are decoded one at a time and drawn over what the earlier ones left (their place,
// transparency and disposal: keep, clear to transparent, or restore), so decoding needs the
// frames' pixels and one canvas, no more.
//
//   auto gif = ui::decodeAnimatedGif(bytes);
//   if (!gif.frames.empty()) { view->setAnimationImages(gif.frames); view->setAnimationDuration(gif.cycleSeconds); }
//
// No frames come back for a GIF of one frame, for bytes that are not a well-formed GIF (the
// blocks are walked before anything is decoded), for a frame that is damaged or larger than the
// picture, and for a GIF whose frames together pass
// kMaxAnimatedGifPixels, so a hostile file cannot make the decoder allocate gigabytes; such a
// picture can still show as a still through Image::fromData.
//
// Threading: a pure function, safe on any thread; decoding is slow, so keep it off the main
// thread.

#include <string_view>
#include <vector>

#include "platform/ui/Image.h"

namespace vyx::ui {

// Sized for the largest picture the app animates, a full-screen launch advertisement: 750 x 1334
// pixels, 3 s at 25 frames per second, 75 frames (75 million pixels, 300 MB of frames), with a
// little room to spare.
inline constexpr double kMaxAnimatedGifPixels = 80e6;

struct AnimatedGif {
    std::vector<ImagePtr> frames;
    double cycleSeconds = 0;
};

AnimatedGif decodeAnimatedGif(std::string_view bytes);

}  // namespace vyx::ui
