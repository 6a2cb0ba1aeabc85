#pragma once
// Stands in for the system's video player: an item for a movie URL, a player that plays one
// item, and a view that shows the player's picture (aspect-fit). Time follows the run loop's
// clock while playing; when it reaches the item's duration (read from the movie, MediaAsset.h)
// the item posts kVideoPlayerItemDidPlayToEndTime with itself as the object. An item whose
// movie cannot be read (no web address, not a movie) fails. A seek completes
// on a later turn of the run loop. Tests raise the end or a failure at once with
// simulatePlayToEnd and simulateFailed.
//
//   auto item = kits::VideoPlayerItem::create(url);
//   item->seekToTime(0, {});
//   auto player = kits::VideoPlayer::create(item);
//   player->play();
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

namespace vyx::kits {

inline constexpr const char* kVideoPlayerItemDidPlayToEndTime = "VideoPlayerItemDidPlayToEndTime";

class VideoPlayer;

class VideoPlayerItem : public core::Object {
public:
    enum class Status { Unknown, ReadyToPlay, Failed };

    static std::shared_ptr<VideoPlayerItem> create(std::string url);

    const std::string& url() const { return url_; }
    Status status() const { return status_; }
    // Seconds, none while the movie has not been read.
    std::optional<double> duration() const { return duration_; }
    double currentTime() const { return time_; }
    // How far through the movie its last end was reached from where playing last started:
    // 0 when it ended without playing any time (a movie of no length).
    double secondsPlayedToEnd() const { return secondsPlayedToEnd_; }
    int seeks() const { return seeks_; }
    // The completion runs on a later turn of the run loop, with true once the seek is done.
    void seekToTime(double seconds, std::function<void(bool finished)> completion);

    void simulatePlayToEnd();
    void simulateFailed();

private:
    friend class VideoPlayer;
    // Reaches the end from `from` and posts it.
    void endFrom(double from);

    std::string url_;
    std::weak_ptr<VideoPlayer> player_;
    Status status_ = Status::Unknown;
    std::optional<double> duration_;
    double time_ = 0;
    double secondsPlayedToEnd_ = 0;
    int seeks_ = 0;
};

class VideoPlayer : public core::Object {
public:
    static std::shared_ptr<VideoPlayer> create(std::shared_ptr<VideoPlayerItem> item);
    ~VideoPlayer() override;

    const std::shared_ptr<VideoPlayerItem>& currentItem() const { return item_; }
    double rate() const { return playing_ ? 1.0 : 0.0; }
    bool isPlaying() const { return playing_; }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    int plays() const { return plays_; }
    void play();
    void pause();

private:
    friend class VideoPlayerItem;
    // Plans the end of the item while playing, from where it is now.
    void scheduleEnd();
    void reachedEnd();

    std::shared_ptr<VideoPlayerItem> item_;
    bool playing_ = false;
    float volume_ = 1;
    int plays_ = 0;
    double startedAt_ = 0;   // uptime when playing last (re)started
    double startedFrom_ = 0; // the item's time then
    std::shared_ptr<core::Timer> endTimer_;
};

// The player's picture, letterboxed to fit.
class VideoPlayerLayerView : public ui::View {
public:
    enum class Gravity { ResizeAspect, ResizeAspectFill, Resize };
    static std::shared_ptr<VideoPlayerLayerView> create(std::shared_ptr<VideoPlayer> player, const ui::Rect& frame);
    using ui::View::View;

    const std::shared_ptr<VideoPlayer>& player() const { return player_; }
    Gravity videoGravity() const { return gravity_; }
    void setVideoGravity(Gravity gravity) { gravity_ = gravity; }

private:
    std::shared_ptr<VideoPlayer> player_;
    Gravity gravity_ = Gravity::ResizeAspect;
};

}  // namespace vyx::kits
