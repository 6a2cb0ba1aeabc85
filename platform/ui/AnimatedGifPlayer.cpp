/*
 * Splits playback between two threads around one shared Buffer. A worker on the global queue
 * decodes frames into a bounded deque, while the main thread takes one per step, shows it and
 * schedules the next step after that frame's delay. Taking a frame asks for a refill, so decoding
 * pauses at capacity and resumes as frames are shown. Stopping marks the buffer and advances run_,
 * which turns steps already scheduled into no-ops.
 */
#include "platform/ui/AnimatedGifPlayer.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/core/Queues.h"

namespace vyx::ui {

// What the main thread and the decoding worker share. One worker fills at a time, and only
// it touches the decoder.
struct AnimatedGifPlayer::Buffer {
    std::mutex mutex;
    AnimatedGifDecoder decoder;
    std::deque<ImagePtr> ready;
    std::size_t capacity = 1;
    bool filling = false;
    bool stopped = false;

    static void fill(const std::shared_ptr<Buffer>& buffer) {
        for (;;) {
            {
                std::lock_guard lock(buffer->mutex);
                // The main thread can only take frames out, so a slot seen free here is still free
                // at the push below.
                if (buffer->stopped || buffer->ready.size() >= buffer->capacity) {
                    // Cleared under the same lock as the check, so a request made after a frame is
                    // taken either finds a worker that will see the free slot or starts a new one.
                    buffer->filling = false;
                    return;
                }
            }
            // Decoded outside the lock, so the main thread need not wait for a decode to take a
            // ready frame.
            auto frame = buffer->decoder.nextFrame();
            std::lock_guard lock(buffer->mutex);
            buffer->ready.push_back(std::move(frame));
        }
    }

    static void requestFill(const std::shared_ptr<Buffer>& buffer) {
        {
            std::lock_guard lock(buffer->mutex);
            if (buffer->filling || buffer->stopped || buffer->ready.size() >= buffer->capacity) return;
            buffer->filling = true;
        }
        // The task's own reference keeps the buffer and decoder alive if the player goes during a
        // decode.
        core::globalQueue().async([buffer] { fill(buffer); });
    }
};

namespace animated_gif_player_cpp {

// How soon a frame whose time has come is looked for again while the worker decodes it.
constexpr double kWaitForFrameSeconds = 1.0 / 60;

}  // namespace animated_gif_player_cpp

std::shared_ptr<AnimatedGifPlayer> AnimatedGifPlayer::create(AnimatedGifDecoder decoder) {
    auto player = std::make_shared<AnimatedGifPlayer>();
    player->cycleSeconds_ = decoder.cycleSeconds();
    for (std::size_t index = 0; index < decoder.frameCount(); ++index) player->delays_.push_back(decoder.delaySeconds(index));
    // Taken before the decoder moves into the buffer, so the worker begins with the second frame.
    player->first_ = decoder.nextFrame();
    // Four bytes a pixel, and at least 1 to keep the division valid. A 1000 x 1000 picture takes
    // 4,000,000 bytes: 33,554,432 / 4,000,000 gives 8 frames, so 7 may wait beside the one on
    // show.
    const std::size_t frameBytes =
        std::max<std::size_t>(1, std::size_t(decoder.pixelWidth()) * std::size_t(decoder.pixelHeight()) * 4);
    player->buffer_ = std::make_shared<Buffer>();
    player->buffer_->decoder = std::move(decoder);
    // The frame on show counts too; one frame ahead at the least, so playing can go on.
    player->buffer_->capacity = std::max<std::size_t>(1, kMaxBufferedBytes / frameBytes - 1);
    return player;
}

AnimatedGifPlayer::~AnimatedGifPlayer() { stop(); }

std::size_t AnimatedGifPlayer::bufferedFrames() const {
    std::lock_guard lock(buffer_->mutex);
    return buffer_->ready.size();
}

std::size_t AnimatedGifPlayer::bufferCapacity() const { return buffer_->capacity; }

void AnimatedGifPlayer::play(const std::shared_ptr<ImageView>& view, int cycles) {
    if (played_ || !first_ || delays_.empty()) return;
    played_ = true;
    playing_ = true;
    view_ = view;
    cycles_ = cycles;
    ++run_;
    Buffer::requestFill(buffer_);
    show(std::move(first_));
}

void AnimatedGifPlayer::stop() {
    playing_ = false;
    ++run_;
    // A player made without create has no buffer, and the destructor comes through here too.
    if (!buffer_) return;
    std::lock_guard lock(buffer_->mutex);
    buffer_->stopped = true;
    buffer_->ready.clear();
}

void AnimatedGifPlayer::showNext() {
    ImagePtr frame;
    {
        std::lock_guard lock(buffer_->mutex);
        if (!buffer_->ready.empty()) {
            frame = std::move(buffer_->ready.front());
            buffer_->ready.pop_front();
        }
    }
    Buffer::requestFill(buffer_);
    // Looks again without touching framesShown_, so a late frame delays the ones after it.
    if (!frame) return scheduleNext(animated_gif_player_cpp::kWaitForFrameSeconds);
    show(std::move(frame));
}

void AnimatedGifPlayer::show(ImagePtr frame) {
    auto view = view_.lock();
    if (!playing_ || !view) return stop();
    // The view lets the frame it showed go.
    view->setImage(std::move(frame));
    // With 3 frames, a count of 4 gives index 1, the second frame of the second cycle.
    const std::size_t shown = framesShown_++ % delays_.size();
    // The last cycle ends as soon as its last frame is set, without waiting for that frame's
    // delay.
    if (shown + 1 == delays_.size() && cycles_ > 0 && ++cyclesDone_ >= cycles_) return stop();
    scheduleNext(delays_[shown]);
}

void AnimatedGifPlayer::scheduleNext(double seconds) {
    // The weak reference lets the player go while a step is pending, and the captured run makes a
    // step from before stop do nothing.
    core::mainQueue().after(seconds, [weak = weakSelf<AnimatedGifPlayer>(), run = run_] {
        auto self = weak.lock();
        if (self && self->run_ == run) self->showNext();
    });
}

}  // namespace vyx::ui
