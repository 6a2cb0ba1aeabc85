/*
 * Models playback without decoding: an item holds the movie's time and duration, and its player
 * turns the time left into a timer. The two are linked both ways, strongly from player to item and
 * weakly back, so a seek, a loaded duration or a failure on the item can replan or stop the
 * player. While playing, the item's stored time is not updated; it is worked out on a pause or set
 * at the end.
 */
#include "platform/kits/VideoPlayer.h"

#include <algorithm>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/kits/MediaAsset.h"

namespace vyx::kits {

std::shared_ptr<VideoPlayerItem> VideoPlayerItem::create(std::string url) {
    auto item = std::shared_ptr<VideoPlayerItem>(new VideoPlayerItem());
    item->url_ = std::move(url);
    // The weak reference lets an item go while its movie is still being read. An item that has
    // failed meanwhile stays failed, even if the read succeeds.
    MediaAsset::loadDuration(item->url_, [weak = item->weakSelf<VideoPlayerItem>()](std::optional<MovieDuration> read) {
        auto self = weak.lock();
        if (!self || self->status_ == Status::Failed) return;
        if (!read) return self->simulateFailed();
        self->duration_ = static_cast<double>(read->value) / read->timescale;
        self->status_ = Status::ReadyToPlay;
        // Playing may have begun before the duration was known, when no end could be planned.
        if (auto player = self->player_.lock()) player->scheduleEnd();
    });
    return item;
}

void VideoPlayerItem::seekToTime(double seconds, std::function<void(bool)> completion) {
    ++seeks_;
    // With a duration of 7, a seek to 9 lands on 7 and one to -1 on 0; before the duration is
    // known only the lower limit holds.
    time_ = std::max(0.0, duration_ ? std::min(seconds, *duration_) : seconds);
    if (auto player = player_.lock()) player->scheduleEnd();
    core::mainQueue().async([completion = std::move(completion)] {
        if (completion) completion(true);
    });
}

void VideoPlayerItem::simulatePlayToEnd() {
    if (auto player = player_.lock()) return player->reachedEnd();
    endFrom(time_);
}

void VideoPlayerItem::simulateFailed() {
    status_ = Status::Failed;
    if (auto player = player_.lock()) player->pause();
}

void VideoPlayerItem::endFrom(double from) {
    // The time moves to the end before the post, so observers read the final values. Started from
    // 0 in a 7 second movie this gives 7; started from 7 it gives 0.
    if (duration_) time_ = *duration_;
    secondsPlayedToEnd_ = std::max(0.0, time_ - from);
    core::NotificationCenter::defaultCenter().post(kVideoPlayerItemDidPlayToEndTime, self<VideoPlayerItem>());
}

std::shared_ptr<VideoPlayer> VideoPlayer::create(std::shared_ptr<VideoPlayerItem> item) {
    auto player = std::shared_ptr<VideoPlayer>(new VideoPlayer());
    player->item_ = std::move(item);
    if (player->item_) player->item_->player_ = player;
    return player;
}

VideoPlayer::~VideoPlayer() {
    if (endTimer_) endTimer_->invalidate();
}

void VideoPlayer::play() {
    ++plays_;
    if (!item_ || item_->status_ == VideoPlayerItem::Status::Failed) return;
    playing_ = true;
    scheduleEnd();
}

void VideoPlayer::pause() {
    // Must run before playing_ is cleared. Started from 0 and paused 3 seconds later, the item
    // stands at 3; a second pause leaves it there.
    if (playing_ && item_) item_->time_ = startedFrom_ + (core::Clock::uptime() - startedAt_);
    playing_ = false;
    if (endTimer_) endTimer_->invalidate();
    endTimer_.reset();
}

void VideoPlayer::scheduleEnd() {
    // The old timer goes first, so there is at most one planned end, even after several seeks.
    if (endTimer_) endTimer_->invalidate();
    endTimer_.reset();
    if (!playing_ || !item_) return;
    startedAt_ = core::Clock::uptime();
    startedFrom_ = item_->time_;
    if (!item_->duration_) return;
    const double remaining = std::max(0.0, *item_->duration_ - item_->time_);
    endTimer_ = core::Timer::scheduled(remaining, false, [weak = weakSelf<VideoPlayer>()](core::Timer&) {
        if (auto self = weak.lock()) self->reachedEnd();
    });
}

void VideoPlayer::reachedEnd() {
    if (!item_) return;
    // Read before playing_ is cleared: while playing, the start point counts; otherwise the item's
    // own time does.
    const double from = playing_ ? startedFrom_ : item_->time_;
    // Like the platform's player, it stops at the end until told to play again.
    playing_ = false;
    if (endTimer_) endTimer_->invalidate();
    endTimer_.reset();
    // Comes last, because an observer may call play() during the post, and the timer that plans
    // must not be cancelled here.
    item_->endFrom(from);
}

std::shared_ptr<VideoPlayerLayerView> VideoPlayerLayerView::create(std::shared_ptr<VideoPlayer> player, const ui::Rect& frame) {
    auto view = std::make_shared<VideoPlayerLayerView>(frame);
    view->player_ = std::move(player);
    view->setBackgroundColor(ui::Color::clear());
    return view;
}

}  // namespace vyx::kits
