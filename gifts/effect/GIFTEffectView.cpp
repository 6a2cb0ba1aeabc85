/*
 * Takes each gift from a waiting list to a playing effect. The lookup of the package folder runs
 * on the global queue; when no folder exists, the download is started from the main queue and the
 * archive unpacked on the global queue again. Both ways meet in the version check and come back to
 * play() on the main queue, where the package's config picks the Flash view or one of the scene's
 * players. Background steps carry a copied Package and a weak view, so they touch no member of the
 * view.
 */
#include "gifts/effect/GIFTEffectView.h"

#include <system_error>

#include "foundation/network/VyxHttpClient.h"
#include "foundation/resources/ResourceManager.h"
#include "gifts/effect/EffectMusic.h"
#include "gifts/effect/EffectPackage.h"
#include "gifts/effect/FlashEffect.h"
#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/kits/DownloadedPackage.h"
#include "platform/kits/ZipArchive.h"
#include "platform/store/AppFolders.h"
#include "platform/store/PlainFileName.h"

namespace vyx {
namespace gift_effect_view_cpp {

namespace fs = std::filesystem;

// One gift's package, as the background steps need it; read on the main thread.
struct Package {
    std::string giftid;
    int64_t version = 0;
    fs::path documents;
    std::string password;

    // The id is joined to the path unchecked here; downLoadGiftAssetsWith lets only plain file
    // names get this far.
    fs::path folder() const { return documents / giftid; }
};

// The player dictionary of the gift's package folder when it holds the gift's version; null
// otherwise.
core::Json playable(const Package& package) {
    auto config = EffectPackage::readConfig(package.folder());
    if (!config) return nullptr;
    const auto version = config->find("version");
    // Read in 64 bits, number or text alike: 4294967297 is compared in full, though no 32-bit
    // integer holds it. A config without "version" counts as 0 and so matches a gift of version 0.
    const int64_t found = version == config->end() ? 0 : core::text::longLongValue(core::text::textFromJson(*version));
    if (found != package.version) return nullptr;
    return EffectPackage::playerDictionary(std::move(*config), package.giftid, package.folder());
}

void playOnMain(const std::weak_ptr<GIFTEffectView>& weak, core::Json playerDictionary) {
    // A null dictionary means the package is absent, unreadable or of another version, and the
    // gift ends here without a word.
    if (playerDictionary.is_null()) return;
    core::mainQueue().async([weak, playerDictionary = std::move(playerDictionary)] {
        if (auto self = weak.lock()) self->play(playerDictionary);
    });
}

// The archive may write nothing but the gift's own folder into the shared documents folder.
void unpackAndPlay(const std::weak_ptr<GIFTEffectView>& weak, const Package& package, const fs::path& archive) {
    auto options = kits::DownloadedPackage::unzipOptions(package.password);
    options.onlyInFolder = package.giftid;
    const bool unpacked = kits::ZipArchive::unzipFileAtPath(archive, package.documents, options).ok;
    // One that fails is of no more use than one that was unpacked.
    std::error_code error;
    fs::remove(archive, error);
    // The fresh package passes the same version check as one found on the device. If it fails, its
    // folder stays, and the next gift of that id finds the folder and does not fetch.
    if (unpacked) playOnMain(weak, playable(package));
}

void download(const std::weak_ptr<GIFTEffectView>& weak, const Package& package, const std::string& url) {
    if (weak.expired()) return;
    VyxHttpClient::sharedHttpClient().downLoadFileWithURL(
        url, false,
        [weak, package](bool ok, const std::string& path) {
            if (!ok || weak.expired()) return;
            // Unpacking and reading the config are disk work, so they go to the global queue
            // whichever thread reports the download.
            core::globalQueue().async([weak, package, path] { unpackAndPlay(weak, package, path); });
        },
        kits::DownloadedPackage::kMaxArchiveBytes);
}

}  // namespace gift_effect_view_cpp

std::shared_ptr<GIFTEffectView> GIFTEffectView::create(const ui::Rect& frame) {
    auto view = std::make_shared<GIFTEffectView>(frame);
    // Setup runs after make_shared because it hands the scene a shared pointer to this view, which
    // needs an owner to exist.
    view->initWithFrame();
    return view;
}

// A Flash-style effect plays on while its display link holds it: stop them all, their stop
// events finding no player left.
GIFTEffectView::~GIFTEffectView() {
    for (const auto& subview : subviews()) {
        if (auto flash = std::dynamic_pointer_cast<FlashViewNew>(subview)) flash->stop();
    }
}

void GIFTEffectView::initWithFrame() {
    setUserInteractionEnabled(false);
    scene_ = GIFTScene::create(MyScene::kEffectSize);
    spriteView_ = scene_->presentOver(*this, std::static_pointer_cast<EffectSceneParent>(self<GIFTEffectView>()));
}

void GIFTEffectView::playerGift(const std::shared_ptr<ReceiveGiftModel>& gift) {
    queueContents_.push_back(gift);
    playerNext();
}

// Starts at most one gift. As playerGift calls this right after adding, two gifts in a row both
// leave the list at once and overlap. With effects switched off, the whole list is dropped
// instead.
void GIFTEffectView::playerNext() {
    if (!isSwitchEffectOn_) queueContents_.clear();
    if (queueContents_.empty()) return;
    const auto gift = queueContents_.front();
    queueContents_.erase(queueContents_.begin());
    downLoadGiftAssetsWith(gift);
}

void GIFTEffectView::stop() {
    // Emptied first: the scene's end calls playerStop, which must find nothing to start.
    queueContents_.clear();
    if (backgroundMusicPlayer_) {
        backgroundMusicPlayer_->stop();
        backgroundMusicPlayer_.reset();
    }
    scene_->stop();
    // Called directly as well, for a scene that had no effect to end; with the list already empty,
    // a second call changes nothing.
    playerStop();
}

void GIFTEffectView::bringToFront() {
    if (auto parent = superview()) parent->bringSubviewToFront(self<ui::View>());
}

void GIFTEffectView::downLoadGiftAssetsWith(const std::shared_ptr<ReceiveGiftModel>& gift) {
    namespace local = gift_effect_view_cpp;
    // The id becomes a folder name under documents, so it is checked before any path is built from
    // it.
    if (!gift || !gift->giftinfo || !store::isPlainFileName(gift->giftinfo->giftid)) return;
    const auto& info = *gift->giftinfo;
    // The folder and password are copied on the main thread, so the background steps need not ask
    // for them.
    local::Package package{info.giftid, core::text::longLongValue(info.version), store::AppFolders::documents(),
                           ResourceManager::unzipPassword()};
    core::globalQueue().async([weak = weakSelf<GIFTEffectView>(), package = std::move(package), url = info.gifturl] {
        std::error_code error;
        // Anything of that name counts as present, even a plain file: it then yields no config, so
        // nothing plays and nothing is fetched.
        if (std::filesystem::exists(package.folder(), error)) {
            local::playOnMain(weak, local::playable(package));
            return;
        }
        // The app's HTTP client belongs to the main thread.
        core::mainQueue().async([weak, package, url] { local::download(weak, package, url); });
    });
}

void GIFTEffectView::play(const core::Json& playerDictionary) {
    switch (EffectPackage::playerKind(playerDictionary)) {
        case EffectPlayerKind::Flash:
            playWithNameWithConfig(playerDictionary);
            break;
        case EffectPlayerKind::Svga:
            scene_->showSVGAParserWithURL(playerDictionary);
            break;
        case EffectPlayerKind::Atlas:
            scene_->showCPPGIFT(playerDictionary);
            break;
    }
}

void GIFTEffectView::playWithNameWithConfig(const core::Json& playerDictionary) {
    const int repeat = EffectPackage::repeatCount(playerDictionary);
    // Zero loops means endless, and negative counts are mapped to it: a repeat of 3 gives 3 loops,
    // -1 gives 0. The music gets the count unchanged.
    FlashEffect::start(self<ui::View>(), playerDictionary, repeat < 0 ? 0u : unsigned(repeat),
                       [weak = weakSelf<GIFTEffectView>(), playerDictionary, repeat](std::shared_ptr<FlashViewNew> flash) {
                           auto self = weak.lock();
                           if (!self || !flash) return;
                           // Holds the latest Flash effect only; an earlier one still playing
                           // remains a subview.
                           self->flashView_ = flash;
                           if (auto music = EffectPackage::musicFile(playerDictionary)) {
                               self->playBackgroundMusic(*music, repeat);
                           }
                           // The block is stored in the flash view itself, so a strong pointer
                           // captured there would keep the view alive through its own handler.
                           const std::weak_ptr<FlashViewNew> weakFlash = flash;
                           flash->setOnEventBlock([weak, weakFlash](std::int32_t event, const core::Json&) {
                               if (event != FlashViewEventStop) return;
                               if (auto played = weakFlash.lock()) played->removeFromSuperview();
                               if (auto self = weak.lock()) self->stop();
                           });
                       });
}

void GIFTEffectView::playBackgroundMusic(const std::filesystem::path& path, int repeat) {
    // The switch is asked when a piece is about to start; its setter only stores the value.
    if (isSwitchSoundOn_) EffectMusic::replace(backgroundMusicPlayer_, path, repeat);
}

}  // namespace vyx
