#pragma once
// Stands in for the live-streaming SDK's pusher: it previews the camera in a view, publishes
// to an RTMP address, publishes its pause picture while paused, switches camera, torch and
// mirror, and takes quality presets and settings (TXLivePushConfig). Before a frame is
// encoded it hands the camera texture to its video-process delegate, on its video thread.
// This stand-in keeps every setting, records every call in order, answers startPush with
// what a test set (0 by default), and lets a test raise push events, network reports and
// camera frames.
//
//   auto pusher = kits::TXLivePush::create(config);
//   pusher->setDelegate(listener);
//   pusher->startPreview(view);                 // the preview fills the view
//   pusher->startPush("rtmp://push.example/live/8801");
//
// Threading: main thread only. The video-process delegate is called on the pusher's video
// thread (simulateVideoFrame runs it there and waits for its answer).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/kits/TXLivePlayListener.h"
#include "platform/kits/TXLivePushConfig.h"
#include "platform/kits/TXLivePushListener.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace vyx::kits {

// Where the pusher draws the camera preview.
class TXPreviewView : public ui::View {
public:
    using ui::View::View;
};

class TXLivePush : public core::Object {
public:
    // initWithConfig.
    static std::shared_ptr<TXLivePush> create(const TXLivePushConfig& config);
    explicit TXLivePush(TXLivePushConfig config);

    void setDelegate(std::weak_ptr<TXLivePushListener> delegate);
    void setVideoProcessDelegate(std::weak_ptr<TXVideoCustomProcessDelegate> delegate);
    void setConfig(const TXLivePushConfig& config);
    TXLivePushConfig config() const { return config_; }  // a copy
    void setMicVolume(float volume);
    void setMirror(bool mirror);
    void showVideoDebugLog(bool show);
    void setLogViewMargin(const ui::EdgeInsets& margin);
    void setVideoQuality(int quality, bool adjustBitrate, bool adjustResolution);

    // Adds the preview to `view`, over its bounds; 0, or -1 without a view.
    int startPreview(const std::shared_ptr<ui::View>& view);
    // Publishes to `url` and answers the start result (startPushResult); a non-zero result
    // starts nothing.
    int startPush(const std::string& url);
    void stopPush();
    // Still publishing: the pause picture takes the camera's place until resumePush.
    void pausePush();
    void resumePush();
    void switchCamera();
    // True when the torch could be set (the back camera has one).
    bool toggleTorch(bool on);

    bool isPublishing() const { return publishing_; }
    const std::string& rtmpURL() const { return rtmpURL_; }
    bool frontCamera() const { return frontCamera_; }
    bool isPaused() const { return paused_; }
    // What goes out instead of the camera while paused: the config's pauseImg; "" otherwise.
    std::string publishedPausePicture() const { return paused_ ? config_.pauseImg : std::string(); }
    float micVolume() const { return micVolume_; }
    bool mirror() const { return mirror_; }
    bool torch() const { return torch_; }
    bool videoDebugLog() const { return videoDebugLog_; }
    const ui::EdgeInsets& logViewMargin() const { return logViewMargin_; }
    int videoQuality() const { return videoQuality_; }
    bool adjustBitrate() const { return adjustBitrate_; }
    bool adjustResolution() const { return adjustResolution_; }
    std::shared_ptr<TXLivePushListener> delegate() const { return delegate_.lock(); }
    std::shared_ptr<TXVideoCustomProcessDelegate> videoProcessDelegate() const { return videoProcessDelegate_.lock(); }
    const std::shared_ptr<TXPreviewView>& previewView() const { return previewView_; }
    // Every operation called, by name, in order.
    const std::vector<std::string>& calls() const { return calls_; }

    void setStartPushResult(int result) { startPushResult_ = result; }
    void simulatePushEvent(int eventId, const core::Json& param = core::Json::object());
    void simulateNetStatus(const core::Json& param);
    // A camera frame on the video thread: the video-process delegate's answer, or the
    // texture itself without one.
    uint32_t simulateVideoFrame(uint32_t texture, double width, double height);

private:
    TXLivePushConfig config_;
    std::weak_ptr<TXLivePushListener> delegate_;
    std::weak_ptr<TXVideoCustomProcessDelegate> videoProcessDelegate_;
    std::shared_ptr<TXPreviewView> previewView_;
    bool publishing_ = false;
    bool paused_ = false;
    bool frontCamera_ = true;
    bool mirror_ = false;
    bool torch_ = false;
    bool videoDebugLog_ = false;
    bool adjustBitrate_ = false;
    bool adjustResolution_ = false;
    int videoQuality_ = 0;
    int startPushResult_ = 0;
    float micVolume_ = 1.0f;
    ui::EdgeInsets logViewMargin_;
    std::string rtmpURL_;
    std::vector<std::string> calls_;
};

}  // namespace vyx::kits
