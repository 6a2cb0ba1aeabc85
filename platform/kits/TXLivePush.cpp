/*
 * Keeps the pusher's settings and publishing state in plain members and logs each operation by
 * name before acting on it, so refused calls show in the log too. Publishing and pausing are two
 * flags: a pause counts only during a push, and both a start and a stop clear it. Listener and
 * video hook are held weakly, and the simulate calls, which are not logged, deliver to them only
 * while they live.
 */
#include "platform/kits/TXLivePush.h"

#include <thread>

namespace vyx::kits {

std::shared_ptr<TXLivePush> TXLivePush::create(const TXLivePushConfig& config) {
    return std::make_shared<TXLivePush>(config);
}

// The camera is read from config_, not from the parameter, which has been moved from by then. This
// relies on config_ being declared before frontCamera_ in the class.
TXLivePush::TXLivePush(TXLivePushConfig config)
    : config_(std::move(config)), frontCamera_(config_.frontCamera) {
    calls_.push_back("initWithConfig");
}

void TXLivePush::setDelegate(std::weak_ptr<TXLivePushListener> delegate) {
    calls_.push_back("setDelegate");
    delegate_ = std::move(delegate);
}

void TXLivePush::setVideoProcessDelegate(std::weak_ptr<TXVideoCustomProcessDelegate> delegate) {
    calls_.push_back("setVideoProcessDelegate");
    videoProcessDelegate_ = std::move(delegate);
}

void TXLivePush::setConfig(const TXLivePushConfig& config) {
    calls_.push_back("setConfig");
    config_ = config;
}

void TXLivePush::setMicVolume(float volume) {
    calls_.push_back("setMicVolume");
    micVolume_ = volume;
}

void TXLivePush::setMirror(bool mirror) {
    calls_.push_back("setMirror");
    mirror_ = mirror;
}

void TXLivePush::showVideoDebugLog(bool show) {
    calls_.push_back("showVideoDebugLog");
    videoDebugLog_ = show;
}

void TXLivePush::setLogViewMargin(const ui::EdgeInsets& margin) {
    calls_.push_back("setLogViewMargin");
    logViewMargin_ = margin;
}

void TXLivePush::setVideoQuality(int quality, bool adjustBitrate, bool adjustResolution) {
    calls_.push_back("setVideoQuality");
    videoQuality_ = quality;
    adjustBitrate_ = adjustBitrate;
    adjustResolution_ = adjustResolution;
}

int TXLivePush::startPreview(const std::shared_ptr<ui::View>& view) {
    calls_.push_back("startPreview");
    if (!view) return -1;
    // A second start replaces the first preview, so at most one view made here stays on screen.
    if (previewView_) previewView_->removeFromSuperview();
    previewView_ = std::make_shared<TXPreviewView>();
    previewView_->setFrame(view->bounds());
    previewView_->setUserInteractionEnabled(false);
    view->addSubview(previewView_);
    return 0;
}

int TXLivePush::startPush(const std::string& url) {
    calls_.push_back("startPush");
    // A refused start leaves the flags and the last address as they were.
    if (startPushResult_ != 0) return startPushResult_;
    publishing_ = true;
    paused_ = false;
    rtmpURL_ = url;
    return 0;
}

void TXLivePush::stopPush() {
    calls_.push_back("stopPush");
    publishing_ = false;
    paused_ = false;
}

void TXLivePush::pausePush() {
    calls_.push_back("pausePush");
    // Ignored without a running push, so a paused pusher is also a publishing one.
    if (publishing_) paused_ = true;
}

void TXLivePush::resumePush() {
    calls_.push_back("resumePush");
    paused_ = false;
}

void TXLivePush::switchCamera() {
    calls_.push_back("switchCamera");
    frontCamera_ = !frontCamera_;
}

bool TXLivePush::toggleTorch(bool on) {
    calls_.push_back("toggleTorch");
    torch_ = on;
    return !frontCamera_;
}

void TXLivePush::simulatePushEvent(int eventId, const core::Json& param) {
    // The locked pointer keeps the listener alive until its call returns.
    if (auto listener = delegate()) listener->onPushEvent(eventId, param);
}

void TXLivePush::simulateNetStatus(const core::Json& param) {
    if (auto listener = delegate()) listener->onNetStatus(param);
}

uint32_t TXLivePush::simulateVideoFrame(uint32_t texture, double width, double height) {
    auto hook = videoProcessDelegate();
    if (!hook) return texture;
    uint32_t encoded = texture;
    std::thread videoThread([&] { encoded = hook->onPreProcessTexture(texture, width, height); });
    // The lambda writes to a local by reference, so the thread must finish before this returns;
    // the join also makes the hook's answer visible here.
    videoThread.join();
    return encoded;
}

}  // namespace vyx::kits
