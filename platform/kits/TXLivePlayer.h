#pragma once
// Stands in for the live-streaming SDK's live player: it plays a stream address into a
// video view that it keeps inside a container view given once, and reports play events and
// network status to its listener. This stand-in keeps every setting, records every call in
// order, shows the address it plays as the video view's text (so a screen dump names the
// stream), and lets a test raise the events the real player would.
//
//   player->setConfig(config);
//   player->setupVideoWidget({}, container, 1);          // a zero frame fills the container
//   player->startPlay("rtmp://.../8801", kits::PLAY_TYPE_LIVE_RTMP_ACC);
//   player->stopPlay();
//   player->removeVideoWidget();                         // a later startPlay puts it back
//
// The container stays the video's: removeVideoWidget only takes the video view out of it,
// and every later startPlay shows the video there again, at the same index.
//
// Threading: main thread only; listener callbacks run on the main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/kits/TXLivePlayConfig.h"
#include "platform/kits/TXLivePlayListener.h"
#include "platform/ui/Label.h"

namespace vyx::kits {

enum TX_Enum_PlayType {
    PLAY_TYPE_LIVE_RTMP = 0,
    PLAY_TYPE_LIVE_FLV = 1,
    PLAY_TYPE_VOD_FLV = 2,
    PLAY_TYPE_VOD_HLS = 3,
    PLAY_TYPE_VOD_MP4 = 4,
    // Low-latency accelerated RTMP.
    PLAY_TYPE_LIVE_RTMP_ACC = 5,
    PLAY_TYPE_LOCAL_VIDEO = 6,
};

// The parameter key of a play event's message.
inline constexpr const char* EVT_MSG = "EVT_MSG";

// Where the player draws the video; its text is the address being played ("" while stopped).
class TXVideoView : public ui::Label {
public:
    using ui::Label::Label;
};

class TXLivePlayer : public core::Object {
public:
    static std::shared_ptr<TXLivePlayer> create() { return std::make_shared<TXLivePlayer>(); }
    TXLivePlayer();

    void setDelegate(std::weak_ptr<TXLivePlayListener> delegate);
    void setVideoProcessDelegate(std::weak_ptr<TXVideoCustomProcessDelegate> delegate);
    void setAudioRawDataDelegate(std::weak_ptr<TXAudioRawDataDelegate> delegate);
    void setEnableHWAcceleration(bool enable);
    void setConfig(std::shared_ptr<TXLivePlayConfig> config);

    // Puts the video view into `container` at `insertIndex` (clamped to its subviews); a
    // zero frame pins it to the container's edges.
    void setupVideoWidget(const ui::Rect& frame, const std::shared_ptr<ui::View>& container, int insertIndex);
    // Takes the video view out of its container, which stays the video's.
    void removeVideoWidget();

    // 0 when play starts (the video shows in its container again), -1 for an empty address,
    // which starts nothing.
    int startPlay(const std::string& url, TX_Enum_PlayType playType);
    int stopPlay();
    // Where the debug overlay keeps clear of the view's edges.
    void setLogViewMargin(const ui::EdgeInsets& margin);

    bool isPlaying() const { return playing_; }
    const std::string& playURL() const { return playURL_; }
    TX_Enum_PlayType playType() const { return playType_; }
    bool enableHWAcceleration() const { return enableHWAcceleration_; }
    const std::shared_ptr<TXLivePlayConfig>& config() const { return config_; }
    const ui::EdgeInsets& logViewMargin() const { return logViewMargin_; }
    std::shared_ptr<TXLivePlayListener> delegate() const { return delegate_.lock(); }
    std::shared_ptr<TXVideoCustomProcessDelegate> videoProcessDelegate() const { return videoProcessDelegate_.lock(); }
    std::shared_ptr<TXAudioRawDataDelegate> audioRawDataDelegate() const { return audioRawDataDelegate_.lock(); }
    const std::shared_ptr<TXVideoView>& videoView() const { return videoView_; }
    std::shared_ptr<ui::View> videoContainer() const { return container_.lock(); }
    // Every operation called, by name, in order.
    const std::vector<std::string>& calls() const { return calls_; }

    // The listener hears a play event (its parameters carry EVT_MSG) or a network report.
    void simulatePlayEvent(int eventId, const std::string& message, core::Json param = core::Json::object());
    void simulateNetStatus(const core::Json& param);

private:
    void showVideoInContainer();

    std::weak_ptr<TXLivePlayListener> delegate_;
    std::weak_ptr<TXVideoCustomProcessDelegate> videoProcessDelegate_;
    std::weak_ptr<TXAudioRawDataDelegate> audioRawDataDelegate_;
    std::shared_ptr<TXLivePlayConfig> config_;
    std::shared_ptr<TXVideoView> videoView_;
    std::weak_ptr<ui::View> container_;
    int insertIndex_ = 0;
    bool fillsContainer_ = false;
    bool pinned_ = false;
    bool enableHWAcceleration_ = false;
    bool playing_ = false;
    ui::EdgeInsets logViewMargin_;
    std::string playURL_;
    TX_Enum_PlayType playType_ = PLAY_TYPE_LIVE_RTMP;
    std::vector<std::string> calls_;
};

}  // namespace vyx::kits
