#pragma once
// Plays an animated GIF in an image view without holding all its frames: a worker decodes the
// frames in order into a small buffer (at most kMaxBufferedBytes of decoded frames, the one on
// show included), and the main thread shows each for its delay on the run loop's clock. A
// frame not decoded yet when its time comes is shown as soon as it is; none is skipped.
//
//   auto player = ui::AnimatedGifPlayer::create(std::move(*decoder));   // AnimatedGif.h
//   player->play(imageView, 0);   // cycles without end; 1: once, ending on the last frame
//   ...
//   player->stop();               // the view keeps the frame it shows
//
// A player plays once: play after stop does nothing. It holds the view weakly; the caller
// holds the player while it plays.
//
// Threading: create anywhere (it decodes the first frame there); play and stop on the main
// thread; the other frames are decoded on core::globalQueue().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/AnimatedGif.h"
#include "platform/ui/ImageView.h"

namespace vyx::ui {

class AnimatedGifPlayer : public core::Object {
public:
    static constexpr std::size_t kMaxBufferedBytes = 32u << 20;

    static std::shared_ptr<AnimatedGifPlayer> create(AnimatedGifDecoder decoder);
    AnimatedGifPlayer() = default;
    ~AnimatedGifPlayer() override;

    std::size_t frameCount() const { return delays_.size(); }
    double cycleSeconds() const { return cycleSeconds_; }
    // Decoded frames waiting to be shown; at most bufferCapacity().
    std::size_t bufferedFrames() const;
    std::size_t bufferCapacity() const;

    // Shows the first frame at once; `cycles` 0 plays without end.
    void play(const std::shared_ptr<ImageView>& view, int cycles);
    void stop();
    bool isPlaying() const { return playing_; }
    // Frames shown since play, counting each cycle's.
    std::uint64_t framesShown() const { return framesShown_; }

private:
    struct Buffer;

    void showNext();
    void show(ImagePtr frame);
    void scheduleNext(double seconds);

    std::shared_ptr<Buffer> buffer_;
    std::weak_ptr<ImageView> view_;
    ImagePtr first_;
    double cycleSeconds_ = 0;
    std::vector<double> delays_;
    int cycles_ = 0;
    int cyclesDone_ = 0;
    bool playing_ = false;
    bool played_ = false;
    std::uint64_t run_ = 0;  // which play a pending step belongs to
    std::uint64_t framesShown_ = 0;
};

}  // namespace vyx::ui
