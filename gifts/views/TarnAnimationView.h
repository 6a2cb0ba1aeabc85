#pragma once
// The room's full-screen effect player: the big animation (and its music) of a gift given in
// the room or of a user's mount entering it. Effects play one after another in arrival order.
//
//   effectView_ = TarnAnimationView::create({0, 0, W, H});
//   effectView_->initAniView();
//   effectView_->setIsQueue(true); effectView_->setAniPlaying(true); effectView_->setIsSwitchSoundOn(true);
//   effectView_->playgame(gift->modelToJSONObject());
//
// Two switches from the room menu: with effects off, nothing that arrives plays (the waiting
// effects go as well), and switching them on again plays only what arrives afterwards; with
// sound off an effect starts without its music.
//
// Threading: main thread only.

#include <deque>
#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "platform/core/Json.h"

namespace vyx {

class TarnAnimationView : public BasisView {
public:
    static std::shared_ptr<TarnAnimationView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    // Readies the player's scene; the room calls it once after making the player.
    void initAniView() { aniViewReady_ = true; }
    bool isAniViewReady() const { return aniViewReady_; }

    bool isQueue() const { return isQueue_; }
    void setIsQueue(bool queue) { isQueue_ = queue; }

    bool aniPlaying() const { return aniPlaying_; }
    // Off empties the waiting effects at once.
    void setAniPlaying(bool playing);

    bool isSwitchSoundOn() const { return isSwitchSoundOn_; }
    void setIsSwitchSoundOn(bool on) { isSwitchSoundOn_ = on; }

    // A received gift's dictionary, whose "giftinfo" names the effect package by "giftid",
    // "gifturl" and "version". One that names neither a package address nor a gift id plays
    // nothing and is not queued.
    void playgame(const core::Json& gift);
    // Ends the effect on show (its music too) and empties the queue.
    void stop();
    // The effect on show has run to its end (or could not play): the next one starts.
    void effectDidFinish();

    // The effect on show (null while idle), its music, the waiting ones, and every effect
    // started so far, oldest first.
    const core::Json& currentEffect() const { return currentEffect_; }
    bool isMusicPlaying() const { return musicPlaying_; }
    const std::deque<core::Json>& queuedEffects() const { return queue_; }
    const std::vector<core::Json>& playedEffects() const { return playedEffects_; }

private:
    void playNext();

    bool aniViewReady_ = false;
    bool isQueue_ = false;
    bool aniPlaying_ = false;
    bool isSwitchSoundOn_ = false;
    bool musicPlaying_ = false;
    core::Json currentEffect_;
    std::deque<core::Json> queue_;
    std::vector<core::Json> playedEffects_;
};

}  // namespace vyx
