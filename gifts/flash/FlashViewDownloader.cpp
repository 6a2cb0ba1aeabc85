/*
 * Takes a download request through checks, removal of an outdated version, choice of a folder and
 * then either a transfer or the reuse of a file already there. The disk is the main state: whether
 * something has to be fetched or unpacked is decided by which files exist under the caches folder,
 * while FlashViewVersion remembers which version they belong to. The delegate does the slow work
 * off the main thread, and results come back through the main queue.
 */
#include "gifts/flash/FlashViewDownloader.h"

#include <system_error>

#include "gifts/flash/FlashViewHelper.h"
#include "gifts/flash/FlashViewVersion.h"
#include "platform/core/Queues.h"
#include "platform/store/PlainFileName.h"

namespace vyx {
namespace flash_view_downloader_cpp {

// Queued even when the answer is known at once, so a handler does not run inside the call that was
// given it. A null handler is skipped.
void completeOnMain(const std::function<void(bool)>& completeCb, bool success) {
    if (completeCb) core::mainQueue().async([completeCb, success] { completeCb(success); });
}

}  // namespace flash_view_downloader_cpp

FlashViewDownloader::FlashViewDownloader(std::shared_ptr<FlashViewDownloadDelegate> delegate)
    : delegate_(std::move(delegate)), mDocumentPath(FlashViewHelper::documentPath()) {}

std::optional<std::filesystem::path> FlashViewDownloader::createDirInDocument(const std::filesystem::path& name) const {
    return FlashViewHelper::createDirInDocument(name, mDocumentPath);
}

void FlashViewDownloader::removeAnimWithAnimName(const std::string& animName) const {
    // The name becomes part of paths handed to remove_all, so one such as ".." must be stopped
    // before any path is built.
    if (!store::isPlainFileName(animName)) return;
    std::error_code ignored;
    auto anims = mDocumentPath / kAnimDirName;
    // The error codes are dropped because a file that is not there is the ordinary case: an
    // animation usually has only some of these four.
    std::filesystem::remove(mDocumentPath / kAnimZipDirName / (animName + ".zip"), ignored);
    std::filesystem::remove_all(anims / animName, ignored);
    std::filesystem::remove(anims / (animName + ".flajson"), ignored);
    std::filesystem::remove(anims / (animName + ".flabin"), ignored);
}

bool FlashViewDownloader::isAnimExistWithAnimName(const std::string& animName, const std::string& animDirName) const {
    if (!store::isPlainFileName(animName)) return false;
    std::error_code error;
    auto folder = mDocumentPath / animDirName;
    // With an error code passed, a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(folder / (animName + ".flajson"), error) ||
           std::filesystem::exists(folder / (animName + ".flabin"), error);
}

// For "rocket", type 0 gives flashAnims/rocket and types 1 and 2 give flashAnimZip. The chosen
// folder is created on the way; nothing is returned when that fails or the type is unknown.
std::optional<std::filesystem::path> FlashViewDownloader::targetFolder(const std::string& animName,
                                                                       unsigned downType) const {
    switch (downType) {
        case 0: return createDirInDocument(std::filesystem::path(kAnimDirName) / animName);
        case 1: {
            auto zips = createDirInDocument(kAnimZipDirName);
            // Only type 1 falls back to the animations folder when the archive folder cannot be
            // made.
            return zips ? zips : createDirInDocument(kAnimDirName);
        }
        case 2: return createDirInDocument(kAnimZipDirName);
        default: return std::nullopt;
    }
}

void FlashViewDownloader::replaceOutdatedVersion(const std::string& animName, const std::string& version) const {
    auto& versions = FlashViewVersion::getInstance();
    // An animation with no stored version also differs from the one asked for, so its leftover
    // files are removed too.
    if (versions.versionOfAnimName(animName) == version) return;
    removeAnimWithAnimName(animName);
    versions.updateAnimName(animName, version);
    versions.synchronize();
}

bool FlashViewDownloader::downloadAnimFileWithUrl(const std::string& url, const std::string& saveFileName,
                                                  const std::string& animFlaName, const std::string& version,
                                                  unsigned downType, std::function<void(double progress)> percentCb,
                                                  std::function<void(bool success)> completeCb) const {
    namespace detail = flash_view_downloader_cpp;
    // These checks come before anything touches the disk, so a refused call leaves the old files
    // and the stored version as they were.
    if (downType > 2 || !store::isPlainFileName(saveFileName) || !store::isPlainFileName(animFlaName)) return false;
    // Old files go before the folders are made: a type 0 download lands in the very folder
    // the removal takes away.
    replaceOutdatedVersion(animFlaName, version);
    auto folder = targetFolder(animFlaName, downType);
    if (!folder) return false;
    auto target = *folder / saveFileName;
    auto anims = mDocumentPath / kAnimDirName;

    std::error_code error;
    if (std::filesystem::is_regular_file(target, error)) {
        // The file is already here, so nothing is transferred. If the animation's own file also
        // lies in flashAnims the answer is yes at once; otherwise the file at hand is unpacked on
        // a worker, since unpacking blocks.
        if (isAnimExistWithAnimName(animFlaName, kAnimDirName)) {
            detail::completeOnMain(completeCb, true);
        } else if (!delegate_) {
            detail::completeOnMain(completeCb, false);
        } else {
            core::globalQueue().async([delegate = delegate_, target, anims, completeCb] {
                detail::completeOnMain(completeCb, delegate->unzipDownloadedFlashFile(target, anims));
            });
        }
        return true;
    }
    // A folder standing where the file should go would block the write, so it is cleared first.
    if (std::filesystem::is_directory(target, error)) std::filesystem::remove_all(target, error);
    if (!delegate_) return true;

    auto progressOnMain = [percentCb](double progress) {
        if (percentCb) core::mainQueue().async([percentCb, progress] { percentCb(progress); });
    };
    delegate_->downloadFlashFileWithUrl(
        url, target, progressOnMain,
        [delegate = delegate_, downType, target, anims, completeCb](bool success) {
            // Unpacking runs on whatever thread reported the transfer, and only its result goes to
            // the main queue. The callback holds its own reference to the delegate, so it does not
            // depend on the downloader still existing.
            if (success && downType == 2) success = delegate->unzipDownloadedFlashFile(target, anims);
            detail::completeOnMain(completeCb, success);
        });
    return true;
}

}  // namespace vyx
