#include "gifts/flash/FlashViewHttpDownloadDelegate.h"

#include <system_error>

#include "platform/kits/DownloadedPackage.h"
#include "platform/kits/ZipArchive.h"

namespace vyx {

FlashViewHttpDownloadDelegate::FlashViewHttpDownloadDelegate(std::shared_ptr<net::HttpSession> session)
    : session_(std::move(session)), queue_(std::make_shared<core::SerialQueue>("FlashViewDownloadQueue")) {}

void FlashViewHttpDownloadDelegate::downloadFlashFileWithUrl(const std::string& url,
                                                             const std::filesystem::path& outFile,
                                                             std::function<void(double progress)> percentCb,
                                                             std::function<void(bool success)> completeCb) {
    net::DownloadOptions options;
    options.maxBytes = kits::DownloadedPackage::kMaxArchiveBytes;
    options.delivery.queue = queue_;
    if (percentCb) {
        options.delivery.onProgress = [percentCb](net::HttpProgress progress) {
            if (progress.expected > 0) percentCb(double(progress.done) / double(progress.expected));
        };
    }
    // The session lands the file in the caches folder under the server's name; it then
    // moves to where the caller wants it.
    session_->download(
        url,
        [outFile, completeCb](net::DownloadResult result) {
            std::error_code error;
            if (result.ok()) std::filesystem::rename(result.path, outFile, error);
            // The download's own file: nobody else takes it away.
            std::error_code ignored;
            if (error) std::filesystem::remove(result.path, ignored);
            if (completeCb) completeCb(result.ok() && !error);
        },
        options);
}

bool FlashViewHttpDownloadDelegate::unzipDownloadedFlashFile(const std::filesystem::path& zipPath,
                                                             const std::filesystem::path& dir) {
    // Animation archives carry no password, but come from the network like effect packages.
    return kits::ZipArchive::unzipFileAtPath(zipPath, dir, kits::DownloadedPackage::unzipOptions("")).ok;
}

}  // namespace vyx
