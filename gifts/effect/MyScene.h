#pragma once
// The sprite scene inside the full-screen effect player: plays a package's SVGA file through
// an SVGA player view laid over the scene, or its texture-atlas frames on one sprite, with the
// package's music under the parent's sound switch, and tells the parent once when the effect
// has ended.
//
//   auto scene = MyScene::create(MyScene::kEffectSize);
//   auto spriteView = scene->presentOver(*player, player);   // the parent is held weakly
//   scene->showCPPGift(playerDictionary);  // the parent hears sceneDidEndEffect when it ends
//
// Every end goes through stop(), which tells the parent. A package that cannot play ends as
// soon as its files have been read: an atlas with no file, no entries or no texture, an SVGA
// file that is missing, no SVGA or a movie that does not start.
//
// Each effect ends once: stop() reports the end only for an effect still on show, and the
// answers of an earlier effect (an SVGA parse, an atlas sprite finishing after stop()) change
// nothing but their own sprite. A running atlas sprite is not cut by stop(): it plays out and
// leaves the scene, after kMaxAtlasSeconds at the latest.
//
// Threading: main thread only; the SVGA file and the atlas (its list and sheet pictures) are
// read and decoded on core::globalQueue(), and the effect starts back on the main queue.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gifts/atlas/MyTextureAtlas.h"
#include "gifts/effect/EffectSceneParent.h"
#include "platform/core/Json.h"
#include "platform/kits/AudioPlayer.h"
#include "platform/kits/SpriteScene.h"
#include "platform/kits/SpriteView.h"
#include "platform/kits/SvgaMovieView.h"

namespace vyx {

class MyScene : public kits::SpriteScene, public kits::SvgaMovieViewDelegate {
public:
    // The effect players' scene size, in scene units.
    static constexpr ui::Size kEffectSize{360, 640};
    // The longest an atlas effect shows: then its sprite leaves and the effect ends.
    static constexpr double kMaxAtlasSeconds = 60;

    static std::shared_ptr<MyScene> create(ui::Size size) { return std::make_shared<MyScene>(size); }
    using kits::SpriteScene::SpriteScene;
    ~MyScene() override;

    // Presents the scene, aspect fill on a clear background, in a transparent sprite view that
    // covers `effectView` and takes no touches, and makes `parent` the scene's parent.
    std::shared_ptr<kits::SpriteView> presentOver(ui::View& effectView, std::weak_ptr<EffectSceneParent> parent);
    std::shared_ptr<EffectSceneParent> parentView() const { return parentView_.lock(); }
    void setParentView(std::weak_ptr<EffectSceneParent> parent) { parentView_ = std::move(parent); }

    void showSVGAParserWithUrl(const core::Json& playerDictionary);
    void showCPPGift(const core::Json& playerDictionary);
    // animationArr becomes the entries' names up to their first ".".
    void sortedArrayUsingComparatorWithImages(const core::Json& entries);
    void stop();
    void playBackgroundMusic(const std::filesystem::path& path, int repeat);

    void svgaPlayerDidFinishedAnimation(kits::SvgaMovieView& player) override;

    const std::vector<std::string>& animationArr() const { return animationArr_; }
    const std::vector<std::string>& dataArr() const { return dataArr_; }
    const std::shared_ptr<kits::SvgaMovieView>& player() const { return player_; }
    const std::shared_ptr<MyTextureAtlas>& textureAtlasUse() const { return textureAtlasUse_; }
    const std::shared_ptr<kits::AudioPlayer>& backgroundMusicPlayer() const { return backgroundMusicPlayer_; }
    // Whether an effect is on show and has not ended yet.
    bool isPlayingEffect() const { return effectOnShow_; }

private:
    // Starts a new effect; the answers of earlier ones no longer count.
    void beginEffect();
    bool isCurrent(unsigned long effect) const { return effectOnShow_ && effect == effect_; }
    void startMusic(const core::Json& playerDictionary);
    void showSprite(const std::vector<kits::SpriteTexturePtr>& textures, const core::Json& playerDictionary);

    std::vector<std::string> animationArr_;
    std::vector<std::string> dataArr_;
    std::shared_ptr<kits::SvgaMovieView> player_;
    std::shared_ptr<MyTextureAtlas> textureAtlasUse_;
    std::weak_ptr<EffectSceneParent> parentView_;
    std::shared_ptr<kits::AudioPlayer> backgroundMusicPlayer_;
    std::weak_ptr<kits::SpriteView> spriteView_;
    unsigned long effect_ = 0;
    bool effectOnShow_ = false;
};

}  // namespace vyx
