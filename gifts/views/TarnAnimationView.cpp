/*
 * Takes gift requests through a chain of steps between the main thread and a worker. playgame
 * queues a request or passes it on, downloadAssetsWith numbers it and loads its package on a
 * thread, and startEffect hands the result to the Flash-style player or the scene. The end comes
 * back through endEffect or sceneDidEndEffect to playstop, which in queue mode starts the next
 * request. For Flash-style effects, lastEffect_ and currentEffect_ together tell a current
 * callback from a late one: the number must match and the request must not be null. Scene effects
 * need initAniView to have run first.
 */
#include "gifts/views/TarnAnimationView.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <string>

#include "foundation/resources/ResourceManager.h"
#include "foundation/session/UserInfo.h"
#include "gifts/effect/EffectMusic.h"
#include "gifts/effect/EffectThreads.h"
#include "gifts/effect/FlashEffect.h"
#include "platform/core/Queues.h"
#include "platform/store/AppFolders.h"

namespace vyx {
namespace tarn_animation_view_cpp {

// Keeps its promise when it goes: the main task that holds it ran, or was dropped unrun.
struct StartSignal {
    std::promise<void> ran;
    ~StartSignal() { ran.set_value(); }
};

}  // namespace tarn_animation_view_cpp

std::shared_ptr<TarnAnimationView> TarnAnimationView::create(const ui::Rect& frame) {
    auto player = std::make_shared<TarnAnimationView>(frame);
    player->initializeUserInterface();
    return player;
}

TarnAnimationView::~TarnAnimationView() {
    // Its stop event finds no player left and only takes the Flash-style view away.
    if (flashView_) flashView_->stop();
    stop();
}

void TarnAnimationView::initAniView() {
    queue_.clear();
    setUserInteractionEnabled(false);
    scene_ = MyScene::create(MyScene::kEffectSize);
    // self() needs the view to be owned by a shared_ptr already, so this cannot move into the
    // constructor.
    spriteView_ = scene_->presentOver(*this, std::static_pointer_cast<EffectSceneParent>(self<TarnAnimationView>()));
}

void TarnAnimationView::playgame(const core::Json& gift) {
    if (!isQueue_) {
        downloadAssetsWith(gift);
        return;
    }
    queue_.push_back(gift);
    if (queue_.size() > kMaxWaitingEffects) dropOldestWaitingOfOthers();
    if (!isPlaying_) playnext();
}

// The viewer paid for their own gifts and waits to see them: those never give way.
void TarnAnimationView::dropOldestWaitingOfOthers() {
    const std::string& viewer = UserInfo::sharedUserInfo()->userid;
    // Searches from the oldest: if the first two requests are the viewer's and the third is not,
    // the third goes. With no user id known, every request counts as someone else's.
    const auto others = std::find_if(queue_.begin(), queue_.end(), [&](const core::Json& waiting) {
        return viewer.empty() || core::json::textOrEmpty(waiting, "userid") != viewer;
    });
    // When all waiting gifts are the viewer's own, the queue is allowed to grow past its bound.
    if (others == queue_.end()) return;
    queue_.erase(others);
    ++droppedEffects_;
#ifndef NDEBUG
    if (droppedEffects_ == 1 || droppedEffects_ % 100 == 0) {
        std::fprintf(stderr, "VyxLive: %llu gift effects of others dropped, the waiting queue was full\n",
                     static_cast<unsigned long long>(droppedEffects_));
    }
#endif
}

void TarnAnimationView::playnext() {
    // aniPlaying_ starts false, so in queue mode a request that playgame has just added is dropped
    // here too until setAniPlaying(true) is called.
    if (!aniPlaying_) queue_.clear();
    if (queue_.empty()) return;
    const core::Json gift = std::move(queue_.front());
    queue_.pop_front();
    isPlaying_ = true;
    downloadAssetsWith(gift);
}

void TarnAnimationView::playstop() {
    // Cleared before playnext, which sets both fields again for the next effect; the other way
    // round would wipe the new effect's state.
    currentEffect_ = nullptr;
    isPlaying_ = false;
    if (isQueue_) playnext();
}

void TarnAnimationView::stop() {
    // Emptied first, so that an end reported while the scene stops would find nothing to start.
    queue_.clear();
    cancelBackgroundSteps();
    if (backgroundMusicPlayer_) {
        backgroundMusicPlayer_->stop();
        backgroundMusicPlayer_.reset();
    }
    if (scene_) scene_->stop();
    currentEffect_ = nullptr;
    isPlaying_ = false;
}

void TarnAnimationView::cancelBackgroundSteps() {
    // The flag is read twice: by the loader while it works, and by startEffect when the start is
    // already on the main queue.
    for (const auto& step : backgroundSteps_) step->cancelled = true;
    backgroundSteps_.clear();
}

void TarnAnimationView::downloadAssetsWith(const core::Json& gift) {
    isPlaying_ = true;
    currentEffect_ = gift;
    playedEffects_.push_back(gift);
    if (playedEffects_.size() > kRecentEffects) playedEffects_.pop_front();
    auto ticket = std::make_shared<Ticket>();
    // Each effect gets a new number, which later callbacks compare to see whether they still
    // belong to the newest one.
    ticket->effect = ++lastEffect_;
    backgroundSteps_.push_back(ticket);
    // Read here: the folders and settings belong to the main thread.
    EffectPackageLoader::Place place{store::AppFolders::documents(), ResourceManager::unzipPassword()};
    EffectThreads::start([weak = weakSelf<TarnAnimationView>(), request = EffectRequest::fromGift(gift),
                          place = std::move(place), ticket = std::move(ticket)] {
        // expired() only asks: locking here could make this thread the view's last owner.
        auto loaded = EffectPackageLoader::load(request, place, [&] { return ticket->cancelled || weak.expired(); });
        auto signal = std::make_shared<tarn_animation_view_cpp::StartSignal>();
        auto started = signal->ran.get_future();
        // The signal must be moved, not copied: a copy left on this thread would keep the promise
        // unkept while the thread waits below, and the wait would not end. The task holds the
        // ticket as well, since startEffect removes the list's share of it while still using it.
        core::mainQueue().async([weak, ticket, loaded = std::move(loaded), signal = std::move(signal)] {
            if (auto self = weak.lock()) self->startEffect(*ticket, loaded);
        });
        started.wait();
    });
}

void TarnAnimationView::startEffect(const Ticket& ticket, const EffectPackageLoader::Result& loaded) {
    // Done before any return, so the list keeps only steps that have not yet reported back.
    std::erase_if(backgroundSteps_, [&](const auto& step) { return step.get() == &ticket; });
    if (ticket.cancelled) return;
    if (!loaded.ok()) {
        // A failed load ends like a played effect, which lets the queue move on.
        endEffect(ticket.effect);
        return;
    }
    const auto kind = EffectPackage::playerKind(loaded.playerDictionary);
    // The Flash-style player draws on this view itself; the other two kinds need the scene.
    if (kind != EffectPlayerKind::Flash && !scene_) {
        endEffect(ticket.effect);
        return;
    }
    switch (kind) {
        case EffectPlayerKind::Flash:
            PlayWithNameWithConfig(loaded.playerDictionary);
            break;
        case EffectPlayerKind::Svga:
            scene_->showSVGAParserWithUrl(loaded.playerDictionary);
            break;
        case EffectPlayerKind::Atlas:
            scene_->showCPPGift(loaded.playerDictionary);
            break;
    }
}

void TarnAnimationView::endEffect(uint64_t effect) {
    // If effect 7 reports its end after effect 8 has begun, 7 differs from 8 and nothing happens.
    // The null test covers an effect already ended or stopped, whose number may still be the
    // newest.
    if (effect == lastEffect_ && !currentEffect_.is_null()) playstop();
}

void TarnAnimationView::PlayWithNameWithConfig(const core::Json& playerDictionary) {
    // Taken now, because lastEffect_ may have moved on by the time the file is read.
    const uint64_t effect = lastEffect_;
    const int repeat = EffectPackage::repeatCount(playerDictionary);
    // A negative count becomes 0 like repeatForever_, since converting -1 to unsigned would give
    // 4294967295 loops. A count of 3 passes as 3.
    const unsigned loops = repeatForever_ || repeat < 0 ? 0u : unsigned(repeat);
    FlashEffect::start(self<ui::View>(), playerDictionary, loops,
                       [weak = weakSelf<TarnAnimationView>(), effect, playerDictionary](std::shared_ptr<FlashViewNew> flash) {
                           if (auto self = weak.lock()) self->flashStarted(effect, std::move(flash), playerDictionary);
                       });
}

void TarnAnimationView::flashStarted(uint64_t effect, std::shared_ptr<FlashViewNew> flash,
                                     const core::Json& playerDictionary) {
    // Stopped, or replaced by a newer effect, while the file loaded.
    if (effect != lastEffect_ || currentEffect_.is_null()) {
        if (flash) {
            flash->stop();
            flash->removeFromSuperview();
        }
        return;
    }
    if (!flash) {
        endEffect(effect);
        return;
    }
    flashView_ = flash;
    if (auto music = EffectPackage::musicFile(playerDictionary)) {
        playBackgroundMusic(*music, EffectPackage::repeatCount(playerDictionary));
    }
    // The block is stored in the Flash view, so a strong pointer in it would make the view own
    // itself.
    const std::weak_ptr<FlashViewNew> weakFlash = flash;
    flash->setOnEventBlock([weak = weakSelf<TarnAnimationView>(), weakFlash, effect](std::int32_t event, const core::Json&) {
        if (event != FlashViewEventStop) return;
        // The view is taken off the screen even when its effect is no longer current; the music
        // and the queue are touched only after the check below.
        if (auto played = weakFlash.lock()) played->removeFromSuperview();
        auto self = weak.lock();
        if (!self || effect != self->lastEffect_ || self->currentEffect_.is_null()) return;
        if (self->backgroundMusicPlayer_) {
            self->backgroundMusicPlayer_->stop();
            self->backgroundMusicPlayer_.reset();
        }
        self->endEffect(effect);
    });
}

void TarnAnimationView::playBackgroundMusic(const std::filesystem::path& path, int repeat) {
    // The switch is read only at the start, so turning sound off later does not silence music
    // already playing.
    if (isSwitchSoundOn_) EffectMusic::replace(backgroundMusicPlayer_, path, repeat);
}

void TarnAnimationView::createImg(const core::Json& dictionary) {
    giftimgView_ = ui::ImageView::create(bounds());
    giftimgView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    giftimgView_->setClipsToBounds(true);
    addSubview(giftimgView_);
    const auto url = dictionary.find("img");
    // Without a string under "img" the view is still added, with no picture loaded.
    if (url != dictionary.end() && url->is_string()) giftimgView_->setImageWithURL(url->get<std::string>());
}

}  // namespace vyx
