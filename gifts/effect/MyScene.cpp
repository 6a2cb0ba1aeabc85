/*
 * Runs one gift effect at a time, as an SVGA movie in a view over the scene or as atlas frames on
 * a sprite. Both ways take a new number in beginEffect(), read their files on the global queue and
 * carry that number in their callbacks. Back on the main queue a callback acts on the scene only
 * if isCurrent() still accepts the number. stop() is the common end for finished, failed and
 * cancelled effects. presentOver() belongs before them, as it sets the view that a movie is laid
 * in.
 */
#include "gifts/effect/MyScene.h"

#include <algorithm>
#include <system_error>

#include "gifts/effect/EffectMusic.h"
#include "gifts/effect/EffectPackage.h"
#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/kits/SvgaReader.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PropertyList.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace my_scene_cpp {

// The "subimages" of every sheet of the atlas file's "images", as one list in file order.
core::Json atlasEntries(const std::filesystem::path& file) {
    core::Json entries = core::Json::array();
    std::error_code error;
    // The size is tested before the read, so an oversized list is never loaded. `error` is looked
    // at only after file_size has set it, as || evaluates left to right.
    if (std::filesystem::file_size(file, error) > MyTextureAtlas::kMaxFileBytes || error) return entries;
    const auto read = store::AtomicFile::read(file);
    if (read.status != store::AtomicFile::ReadResult::Status::Ok) return entries;
    const auto root = store::PropertyList::dictionaryFromData(read.contents);
    if (!root) return entries;
    const auto images = root->find("images");
    if (images == root->end() || !images->is_array()) return entries;
    for (const auto& image : *images) {
        // A sheet of the wrong shape is skipped alone; the other sheets still give their entries.
        if (!image.is_object()) continue;
        const auto subimages = image.find("subimages");
        if (subimages == image.end() || !subimages->is_array()) continue;
        for (const auto& subimage : *subimages) entries.push_back(subimage);
    }
    return entries;
}

// The entries' names up to their first ".".
std::vector<std::string> entryNames(const core::Json& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        const std::string text = name != entry.end() && name->is_string() ? name->get<std::string>() : "";
        names.push_back(text.substr(0, text.find('.')));
    }
    return names;
}

// What an atlas effect shows, read and decoded off the main thread.
struct AtlasFrames {
    std::shared_ptr<MyTextureAtlas> atlas;
    std::vector<std::string> animationArr;
    std::vector<std::string> dataArr;  // in number order
    // Can be shorter than dataArr, as names without a texture are left out.
    std::vector<kits::SpriteTexturePtr> textures;
};

// Runs on a worker, so it touches no scene member and hands everything back by value.
AtlasFrames loadAtlasFrames(const std::filesystem::path& file) {
    AtlasFrames frames;
    // Loaded for each effect: one kept from an effect that still plays would lend it its frames.
    frames.atlas = MyTextureAtlas::initWithFile(file);
    frames.animationArr = entryNames(atlasEntries(file));
    frames.dataArr = frames.animationArr;
    // Compares as numbers, since text order would put "10" before "2". Names of equal number keep
    // their file order.
    std::stable_sort(frames.dataArr.begin(), frames.dataArr.end(), [](const std::string& a, const std::string& b) {
        return core::text::integerValue(a) < core::text::integerValue(b);
    });
    // The first lookup on a sheet decodes its picture.
    for (const auto& name : frames.dataArr) {
        // An unknown name is dropped, which shortens the animation by one frame instead of leaving
        // a gap in it.
        if (auto texture = frames.atlas->textureNamed(name)) frames.textures.push_back(std::move(texture));
    }
    return frames;
}

}  // namespace my_scene_cpp

// A scene destroyed during an effect still silences its music and tells the parent. Callbacks
// still pending then find their weak pointer expired.
MyScene::~MyScene() { stop(); }

std::shared_ptr<kits::SpriteView> MyScene::presentOver(ui::View& effectView, std::weak_ptr<EffectSceneParent> parent) {
    parentView_ = std::move(parent);
    setScaleMode(ScaleMode::AspectFill);
    setBackgroundColor(ui::Color::clear());
    auto view = kits::SpriteView::create({0, 0, effectView.bounds().size.width, effectView.bounds().size.height});
    view->setBackgroundColor(ui::Color::clear());
    view->presentScene(self<MyScene>());
    view->setUserInteractionEnabled(false);
    spriteView_ = view;
    effectView.addSubview(view);
    return view;
}

void MyScene::beginEffect() {
    // Callbacks of the effect before carry the old number and fail isCurrent() from here on.
    ++effect_;
    effectOnShow_ = true;
}

void MyScene::showSVGAParserWithUrl(const core::Json& playerDictionary) {
    beginEffect();
    // A movie view can still be up if the effect before was not stopped. Replacing player_ also
    // makes a late finish call from the old view fail the pointer comparison in
    // svgaPlayerDidFinishedAnimation().
    if (player_) player_->removeFromSuperview();
    player_ = kits::SvgaMovieView::create(ui::Screen::mainScreen().bounds());
    player_->setUserInteractionEnabled(true);
    player_->setDelegate(std::static_pointer_cast<kits::SvgaMovieViewDelegate>(self<MyScene>()));
    player_->setContentMode(ui::ContentMode::ScaleAspectFill);
    player_->setLoops(1);
    player_->setClearsAfterStop(true);
    // Music starts before the movie is read; if the read fails, stop() cuts it again.
    startMusic(playerDictionary);

    const auto weak = weakSelf<MyScene>();
    const unsigned long effect = effect_;
    kits::SvgaReader::Done done = [weak, effect](std::shared_ptr<const kits::SvgaMovie> movie) {
        auto scene = weak.lock();
        // Passing this check also means player_ is the view made by this call: stop() and a newer
        // effect, which are what replace or reset it, both make isCurrent() false.
        if (!scene || !scene->isCurrent(effect)) return;
        scene->player_->setMovie(std::move(movie));
        scene->player_->startAnimation();
        // Without a running animation there may be no finish callback to wait for, so the effect
        // ends here.
        if (!scene->player_->isAnimating()) scene->stop();
    };
    kits::SvgaReader::Failed failed = [weak, effect](const std::string&) {
        auto scene = weak.lock();
        if (scene && scene->isCurrent(effect)) scene->stop();
    };
    // A movie file can run to megabytes: read off the main thread, as the reader parses.
    core::globalQueue().async([file = EffectPackage::file(playerDictionary, "svga"),
                               key = playerDictionary.value("prefix", ""), done = std::move(done),
                               failed = std::move(failed)]() mutable {
        auto read = store::AtomicFile::read(file);
        if (read.status != store::AtomicFile::ReadResult::Status::Ok) {
            // The failure is sent to the main queue because stop() changes views and scene
            // members.
            core::mainQueue().async([failed = std::move(failed)] { failed("no SVGA file"); });
            return;
        }
        kits::SvgaReader::parse(std::move(read.contents), key, std::move(done), std::move(failed));
    });
    if (auto view = spriteView_.lock()) view->addSubview(player_);
}

void MyScene::svgaPlayerDidFinishedAnimation(kits::SvgaMovieView& player) {
    if (&player == player_.get() && effectOnShow_) stop();
}

void MyScene::showCPPGift(const core::Json& playerDictionary) {
    beginEffect();
    const unsigned long effect = effect_;
    // The dictionary is copied, as the caller's reference may be gone when the worker runs. The
    // scene is captured weakly, so a slow decode does not keep it alive.
    core::globalQueue().async([weak = weakSelf<MyScene>(), effect, playerDictionary] {
        auto frames = my_scene_cpp::loadAtlasFrames(EffectPackage::file(playerDictionary, "plist"));
        core::mainQueue().async([weak, effect, frames = std::move(frames), playerDictionary]() mutable {
            auto scene = weak.lock();
            if (!scene || !scene->isCurrent(effect)) return;
            scene->textureAtlasUse_ = std::move(frames.atlas);
            scene->animationArr_ = std::move(frames.animationArr);
            scene->dataArr_ = std::move(frames.dataArr);
            // showSprite() takes the first texture, so the list must not be empty there.
            if (frames.textures.empty()) return scene->stop();
            scene->showSprite(frames.textures, playerDictionary);
        });
    });
}

void MyScene::sortedArrayUsingComparatorWithImages(const core::Json& entries) {
    animationArr_ = my_scene_cpp::entryNames(entries);
}

// The first frame that has a texture sizes the sprite: one that finds none would leave it
// without a size.
void MyScene::showSprite(const std::vector<kits::SpriteTexturePtr>& textures, const core::Json& playerDictionary) {
    auto sprite = kits::SpriteNode::spriteNodeWithTexture(textures.front());
    const ui::Size scene = size();
    const ui::Size frame = sprite->size();
    // Only the width is limited, and the height follows in proportion: in a 360-wide scene, 720 x
    // 100 becomes 360 x 50, while 300 x 500 stays as it is.
    if (frame.width > scene.width) sprite->setSize({scene.width, scene.width * frame.height / frame.width});
    sprite->setPosition({scene.width / 2, scene.height / 2});

    // The seconds each texture shows: 20 textures at 0.1, repeated twice, run for 4 seconds.
    const auto rate = core::text::floatValue(core::text::textFromJson(playerDictionary.value("rate", core::Json())));
    auto action = kits::SpriteAction::repeatAction(kits::SpriteAction::animateWithTextures(textures, rate),
                                                   EffectPackage::repeatCount(playerDictionary));
    startMusic(playerDictionary);
    const auto weak = weakSelf<MyScene>();
    const std::weak_ptr<kits::SpriteNode> weakSprite = sprite;
    const unsigned long effect = effect_;
    // Called by the action's end and by the timer below, whichever comes first; the later call
    // finds the effect no longer current. Weak captures keep the timer from holding the sprite and
    // scene for its full delay. The sprite is removed before the effect is checked, so a
    // superseded effect still clears away its own sprite.
    const auto finish = [weak, weakSprite, effect] {
        if (auto played = weakSprite.lock()) {
            played->setTexture(nullptr);
            played->removeAllActions();
            played->removeAllChildren();
            played->removeFromParent();
        }
        auto scene = weak.lock();
        if (scene && scene->isCurrent(effect)) scene->stop();
    };
    sprite->runAction(std::move(action), finish);
    // Whatever the rate, frames and repeat claim (or endless), the queue moves on.
    core::mainQueue().after(kMaxAtlasSeconds, finish);
    // The scene's child list now keeps the sprite alive, since `finish` holds it only weakly.
    addChild(sprite);
}

void MyScene::startMusic(const core::Json& playerDictionary) {
    if (auto music = EffectPackage::musicFile(playerDictionary)) {
        playBackgroundMusic(*music, EffectPackage::repeatCount(playerDictionary));
    }
}

void MyScene::playBackgroundMusic(const std::filesystem::path& path, int repeat) {
    const auto parent = parentView_.lock();
    // The switch is read once, as the music starts. With no parent there is no music.
    if (parent && parent->isSwitchSoundOn()) EffectMusic::replace(backgroundMusicPlayer_, path, repeat);
}

// Can be called repeatedly: the parent is told only if an effect was on show.
void MyScene::stop() {
    textureAtlasUse_.reset();
    if (backgroundMusicPlayer_) {
        backgroundMusicPlayer_->stop();
        backgroundMusicPlayer_.reset();
    }
    if (player_) {
        player_->removeFromSuperview();
        player_.reset();
    }
    const bool ended = effectOnShow_;
    // Cleared before the parent is called, because the parent may start the next effect inside
    // that call. Clearing the flag, the music or the player afterwards would undo the new effect.
    effectOnShow_ = false;
    if (ended) {
        if (auto parent = parentView_.lock()) parent->sceneDidEndEffect();
    }
    // An atlas effect begun inside the parent's callback sets its names in a later main-queue
    // task, so this does not wipe them.
    animationArr_.clear();
}

}  // namespace vyx
