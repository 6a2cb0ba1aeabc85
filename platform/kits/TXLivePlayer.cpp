/*
 * Keeps the state a live player would have and shows the address as text in a video view, without
 * playing anything. setupVideoWidget remembers the container, index and sizing, and
 * showVideoInContainer applies them both then and on every successful startPlay, which is how a
 * removed view comes back. The public setters and play calls add their name to calls_ first; the
 * simulate methods do not, and only pass an event to the listener if it still exists.
 */
#include "platform/kits/TXLivePlayer.h"

#include <algorithm>

#include "platform/ui/LayoutConstraint.h"

namespace vyx::kits {
namespace tx_live_player_cpp {

void pinEdgesToContainer(const std::shared_ptr<ui::View>& video, const std::shared_ptr<ui::View>& container) {
    for (auto edge : {ui::LayoutAttribute::Left, ui::LayoutAttribute::Right, ui::LayoutAttribute::Top,
                      ui::LayoutAttribute::Bottom}) {
        // Each edge equals the container's same edge, times 1 plus 0. The video has to be inside
        // the container before this runs.
        ui::LayoutConstraint::create(video, edge, container, edge, 1, 0)->setActive(true);
    }
}

}  // namespace tx_live_player_cpp

TXLivePlayer::TXLivePlayer() : videoView_(std::make_shared<TXVideoView>()) {
    videoView_->setBackgroundColor(ui::Color::white(0.1));
    videoView_->setTextColor(ui::Color::white(1, 0.6));
    videoView_->setTextAlignment(ui::TextAlignment::Center);
    videoView_->setUserInteractionEnabled(false);
}

void TXLivePlayer::setDelegate(std::weak_ptr<TXLivePlayListener> delegate) {
    calls_.push_back("setDelegate");
    delegate_ = std::move(delegate);
}

void TXLivePlayer::setVideoProcessDelegate(std::weak_ptr<TXVideoCustomProcessDelegate> delegate) {
    calls_.push_back("setVideoProcessDelegate");
    videoProcessDelegate_ = std::move(delegate);
}

void TXLivePlayer::setAudioRawDataDelegate(std::weak_ptr<TXAudioRawDataDelegate> delegate) {
    calls_.push_back("setAudioRawDataDelegate");
    audioRawDataDelegate_ = std::move(delegate);
}

void TXLivePlayer::setEnableHWAcceleration(bool enable) {
    calls_.push_back("setEnableHWAcceleration");
    enableHWAcceleration_ = enable;
}

void TXLivePlayer::setConfig(std::shared_ptr<TXLivePlayConfig> config) {
    calls_.push_back("setConfig");
    config_ = std::move(config);
}

void TXLivePlayer::setupVideoWidget(const ui::Rect& frame, const std::shared_ptr<ui::View>& container,
                                    int insertIndex) {
    calls_.push_back("setupVideoWidget");
    videoView_->removeFromSuperview();
    container_ = container;
    // A negative index becomes 0 here, because it is later converted to an unsigned size, where -1
    // would turn into a huge number.
    insertIndex_ = std::max(insertIndex, 0);
    // Both sizes must be zero to fill the container; a frame with only one zero side is used as
    // given.
    fillsContainer_ = frame.width() == 0 && frame.height() == 0;
    pinned_ = false;
    videoView_->setFrame(frame);
    showVideoInContainer();
}

void TXLivePlayer::removeVideoWidget() {
    calls_.push_back("removeVideoWidget");
    videoView_->removeFromSuperview();
}

int TXLivePlayer::startPlay(const std::string& url, TX_Enum_PlayType playType) {
    calls_.push_back("startPlay");
    // A refused start is already in calls_, but leaves the address, type and playing state of an
    // earlier start untouched.
    if (url.empty()) return -1;
    playing_ = true;
    playURL_ = url;
    playType_ = playType;
    videoView_->setText(url);
    showVideoInContainer();
    return 0;
}

void TXLivePlayer::setLogViewMargin(const ui::EdgeInsets& margin) {
    calls_.push_back("setLogViewMargin");
    logViewMargin_ = margin;
}

int TXLivePlayer::stopPlay() {
    calls_.push_back("stopPlay");
    playing_ = false;
    // Only the shown text is cleared; playURL() still gives the last address after a stop.
    videoView_->setText("");
    return 0;
}

void TXLivePlayer::showVideoInContainer() {
    auto container = container_.lock();
    // Does nothing when the container is gone or already holds the video, so starting again does
    // not move the view among its siblings.
    if (!container || videoView_->superview() == container) return;
    // The container may have fewer subviews than at setup: index 5 with two subviews inserts at 2,
    // the end.
    container->insertSubview(videoView_, std::min<std::size_t>(insertIndex_, container->subviews().size()));
    if (fillsContainer_) {
        videoView_->setFrame(container->bounds());
        if (!pinned_) tx_live_player_cpp::pinEdgesToContainer(videoView_, container);
        pinned_ = true;
    }
}

void TXLivePlayer::simulatePlayEvent(int eventId, const std::string& message, core::Json param) {
    // A message can be stored by key only in an object, so any other value is dropped for an empty
    // one. The message then replaces an EVT_MSG already in param.
    if (!param.is_object()) param = core::Json::object();
    param[EVT_MSG] = message;
    if (auto listener = delegate()) listener->onPlayEvent(eventId, param);
}

void TXLivePlayer::simulateNetStatus(const core::Json& param) {
    if (auto listener = delegate()) listener->onNetStatus(param);
}

}  // namespace vyx::kits
