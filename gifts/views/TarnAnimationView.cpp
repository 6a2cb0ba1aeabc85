#include "gifts/views/TarnAnimationView.h"

namespace vyx {
namespace tarn_animation_view_cpp {

// Package names arrive as text from the records and as numbers from raw frames.
bool namesPackage(const core::Json& info, const char* key) {
    const auto value = info.find(key);
    if (value == info.end()) return false;
    return value->is_number() || (value->is_string() && !value->get_ref<const std::string&>().empty());
}

bool namesEffect(const core::Json& gift) {
    if (!gift.is_object()) return false;
    const auto info = gift.find("giftinfo");
    if (info == gift.end() || !info->is_object()) return false;
    return namesPackage(*info, "gifturl") || namesPackage(*info, "giftid");
}

}  // namespace tarn_animation_view_cpp

std::shared_ptr<TarnAnimationView> TarnAnimationView::create(const ui::Rect& frame) {
    auto player = std::make_shared<TarnAnimationView>(frame);
    player->initializeUserInterface();
    return player;
}

void TarnAnimationView::setAniPlaying(bool playing) {
    aniPlaying_ = playing;
    if (!playing) queue_.clear();
}

void TarnAnimationView::playgame(const core::Json& gift) {
    if (!tarn_animation_view_cpp::namesEffect(gift)) return;
    queue_.push_back(gift);
    playNext();
}

void TarnAnimationView::stop() {
    musicPlaying_ = false;
    currentEffect_ = nullptr;
    queue_.clear();
}

void TarnAnimationView::effectDidFinish() {
    musicPlaying_ = false;
    currentEffect_ = nullptr;
    playNext();
}

// While effects are off every attempt drops what waits, so turning them on later never
// replays what arrived meanwhile.
void TarnAnimationView::playNext() {
    if (!aniPlaying_) {
        queue_.clear();
        return;
    }
    if (!currentEffect_.is_null() || queue_.empty()) return;
    currentEffect_ = std::move(queue_.front());
    queue_.pop_front();
    musicPlaying_ = isSwitchSoundOn_;
    playedEffects_.push_back(currentEffect_);
}

}  // namespace vyx
