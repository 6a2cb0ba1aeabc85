#pragma once
// The older full-screen effect player, kept as an alternative to TarnAnimationView: it plays
// the same effect packages with the same players, but has no busy flag, so every gift starts
// at once and effects overlap. A package is fetched through the app's HTTP client into the
// caches folder and unpacked into the documents folder, where it must hold exactly one
// folder, named by the gift id; versions compare as 64-bit integers.
//
//   auto effects = GIFTEffectView::create(screenBounds);
//   roomView->addSubview(effects);
//   effects->playerGift(ReceiveGiftModel::modelWithDictionary(frame->data));
//   ...
//   effects->stop();
//
// A gift whose package is missing, of another version, or does not fetch or unpack plays
// nothing and reports nothing; an archive with anything beside its gift's folder writes
// nothing. stop() drops the waiting gifts before it stops the scene, so teardown starts none.
//
// Threading: main thread only. Looking up, unpacking and reading a package run on
// core::globalQueue(); the play comes back on the main queue, for a view still there.

#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "gifts/effect/EffectSceneParent.h"
#include "gifts/effect/GIFTScene.h"
#include "gifts/flash/FlashViewNew.h"
#include "gifts/records/ReceiveGiftModel.h"
#include "platform/kits/AudioPlayer.h"
#include "platform/kits/SpriteView.h"

namespace vyx {

class GIFTEffectView : public BasisView, public EffectSceneParent {
public:
    // initWithFrame: both switches on, the scene made and presented.
    static std::shared_ptr<GIFTEffectView> create(const ui::Rect& frame);
    using BasisView::BasisView;
    ~GIFTEffectView() override;

    bool isSwitchEffectOn() const { return isSwitchEffectOn_; }
    void setIsSwitchEffectOn(bool on) { isSwitchEffectOn_ = on; }
    bool isSwitchSoundOn() const override { return isSwitchSoundOn_; }
    void setIsSwitchSoundOn(bool on) { isSwitchSoundOn_ = on; }

    void playerGift(const std::shared_ptr<ReceiveGiftModel>& gift);
    void playerNext();
    void playerStop() { playerNext(); }
    void stop();
    void bringToFront();
    void downLoadGiftAssetsWith(const std::shared_ptr<ReceiveGiftModel>& gift);
    void playWithNameWithConfig(const core::Json& playerDictionary);
    void playBackgroundMusic(const std::filesystem::path& path, int repeat);
    // Plays a package's player dictionary with the player its "config.ini" chooses.
    void play(const core::Json& playerDictionary);

    void sceneDidEndEffect() override { playerStop(); }

    const std::shared_ptr<GIFTScene>& scene() const { return scene_; }
    const std::shared_ptr<kits::SpriteView>& spriteView() const { return spriteView_; }
    const std::vector<std::shared_ptr<ReceiveGiftModel>>& queueContents() const { return queueContents_; }
    const std::shared_ptr<FlashViewNew>& flashView() const { return flashView_; }
    const std::shared_ptr<kits::AudioPlayer>& backgroundMusicPlayer() const { return backgroundMusicPlayer_; }

private:
    void initWithFrame();

    bool isSwitchEffectOn_ = true;
    bool isSwitchSoundOn_ = true;
    std::shared_ptr<GIFTScene> scene_;
    std::shared_ptr<kits::SpriteView> spriteView_;
    std::vector<std::shared_ptr<ReceiveGiftModel>> queueContents_;
    std::shared_ptr<FlashViewNew> flashView_;
    std::shared_ptr<kits::AudioPlayer> backgroundMusicPlayer_;
};

}  // namespace vyx
