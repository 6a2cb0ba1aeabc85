#pragma once
// The room's full-screen effect player: the big animation (and its music) of a gift given in
// the room or of a user's mount entering it. In queue mode effects play one after another in
// arrival order; at most kMaxWaitingEffects wait (a burst of gifts, or an effect that loops
// until the room goes, would otherwise keep every later gift of a long room): past it the
// oldest waiting effect of someone else gives way, counted in droppedEffects() and a debug
// build's log. The viewer's own gifts (the request's "userid" is the logged-in user's)
// never give way. Each effect's package is a folder named by the gift id in the documents
// folder, fetched and unpacked the first time (EffectPackageLoader.h), and plays with the
// Flash-style player, an SVGA file or atlas frames (the last two in MyScene).
//
//   effectView_ = TarnAnimationView::create({0, 0, W, H});
//   effectView_->initAniView();
//   effectView_->setIsQueue(true); effectView_->setAniPlaying(true); effectView_->setIsSwitchSoundOn(true);
//   effectView_->playgame(gift->modelToJSONObject());
//   ...
//   effectView_->stop(); effectView_->removeFromSuperview(); effectView_.reset();
//
// Two switches from the room menu: with effects off, the waiting effects are dropped at the
// next playnext (the one on show plays on); with sound off an effect starts without music.
// An effect that cannot play (no package, a bad "config.ini", another version, a failed
// download or unpack, files that do not play) ends at once and the next one starts. Each
// effect ends once: a late end of an earlier effect changes nothing.
//
// Threading: main thread only. Each effect's package is found, fetched and read on a thread
// of its own (EffectThreads.h), which holds the view weakly and touches none of its state:
// it hands the start to the main queue and waits until that has run. An effect stopped, or a
// view released, since its thread began starts nothing.

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "gifts/effect/EffectPackageLoader.h"
#include "gifts/effect/EffectSceneParent.h"
#include "gifts/effect/MyScene.h"
#include "gifts/flash/FlashViewNew.h"
#include "platform/core/Json.h"
#include "platform/kits/AudioPlayer.h"
#include "platform/kits/SpriteView.h"
#include "platform/ui/ImageView.h"

namespace vyx {

class TarnAnimationView : public BasisView, public EffectSceneParent {
public:
    static constexpr std::size_t kRecentEffects = 32;
    static constexpr std::size_t kMaxWaitingEffects = 50;

    static std::shared_ptr<TarnAnimationView> create(const ui::Rect& frame);
    using BasisView::BasisView;
    ~TarnAnimationView() override;

    // Makes the scene and the queue; once, right after creation.
    void initAniView();

    bool isQueue() const { return isQueue_; }
    void setIsQueue(bool queue) { isQueue_ = queue; }
    bool aniPlaying() const { return aniPlaying_; }
    void setAniPlaying(bool playing) { aniPlaying_ = playing; }
    bool isSwitchSoundOn() const override { return isSwitchSoundOn_; }
    void setIsSwitchSoundOn(bool on) { isSwitchSoundOn_ = on; }
    bool isPlaying() const { return isPlaying_; }
    void setIsPlaying(bool playing) { isPlaying_ = playing; }
    bool repeatForever() const { return repeatForever_; }
    void setRepeatForever(bool forever) { repeatForever_ = forever; }
    bool removeSelf() const { return removeSelf_; }
    void setRemoveSelf(bool remove) { removeSelf_ = remove; }

    // A received gift's dictionary, whose "giftinfo" names the package by "giftid",
    // "gifturl", "version" and optionally "filename".
    void playgame(const core::Json& gift);
    // Starts the oldest waiting effect, or drops them all while effects are off.
    void playnext();
    // The effect on show has ended: idle, and in queue mode the next one starts.
    void playstop();
    // Teardown: drops the waiting effects, stops the music and the scene, idle.
    void stop();

    // Starts a Flash-style effect from a player dictionary once its file is read (on a
    // worker); an effect that does not start ends then.
    void PlayWithNameWithConfig(const core::Json& playerDictionary);
    void playBackgroundMusic(const std::filesystem::path& path, int repeat);
    // An image view over the whole view showing the picture at the dictionary's "img" address.
    void createImg(const core::Json& dictionary);
    void playstart() { isPlaying_ = true; }

    void sceneDidEndEffect() override { playstop(); }

    const std::shared_ptr<MyScene>& scene() const { return scene_; }
    const std::shared_ptr<kits::SpriteView>& spriteView() const { return spriteView_; }
    const std::shared_ptr<FlashViewNew>& flashView() const { return flashView_; }
    const std::shared_ptr<kits::AudioPlayer>& backgroundMusicPlayer() const { return backgroundMusicPlayer_; }
    const std::shared_ptr<ui::ImageView>& giftimgView() const { return giftimgView_; }
    // The request of the effect on show (null while idle), the waiting ones, and the last
    // kRecentEffects requests handed to a background step, oldest first.
    const core::Json& currentEffect() const { return currentEffect_; }
    const std::deque<core::Json>& queuedEffects() const { return queue_; }
    const std::deque<core::Json>& playedEffects() const { return playedEffects_; }
    // Waiting effects of others dropped to keep the queue at its bound.
    uint64_t droppedEffects() const { return droppedEffects_; }

private:
    // What the main thread and one effect's thread share: whether the effect still wants
    // to start.
    struct Ticket {
        uint64_t effect = 0;
        std::atomic<bool> cancelled{false};
    };

    // The background step: a new effect thread finds the package, then starts the effect here.
    void downloadAssetsWith(const core::Json& gift);
    void startEffect(const Ticket& ticket, const EffectPackageLoader::Result& loaded);
    void flashStarted(uint64_t effect, std::shared_ptr<FlashViewNew> flash, const core::Json& playerDictionary);
    // The end of that effect; only the one on show counts.
    void endEffect(uint64_t effect);
    void cancelBackgroundSteps();
    void dropOldestWaitingOfOthers();

    std::shared_ptr<MyScene> scene_;
    std::shared_ptr<kits::SpriteView> spriteView_;
    std::deque<core::Json> queue_;
    std::shared_ptr<ui::ImageView> giftimgView_;
    std::atomic<bool> aniPlaying_{false};
    std::atomic<bool> isPlaying_{false};
    std::atomic<bool> isQueue_{false};
    std::atomic<bool> removeSelf_{false};
    std::atomic<bool> repeatForever_{false};
    std::atomic<bool> isSwitchSoundOn_{false};
    std::shared_ptr<kits::AudioPlayer> backgroundMusicPlayer_;
    std::shared_ptr<FlashViewNew> flashView_;

    uint64_t lastEffect_ = 0;  // the newest effect begun
    core::Json currentEffect_;
    std::deque<core::Json> playedEffects_;
    uint64_t droppedEffects_ = 0;
    std::vector<std::shared_ptr<Ticket>> backgroundSteps_;
};

}  // namespace vyx
