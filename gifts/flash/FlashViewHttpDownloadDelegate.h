#pragma once
// Downloads animation files over the app's HTTP transport and unpacks zip archives with the
// zip kit. Completions and progress come on a serial queue of its own, so the downloader's
// unpacking after a download stays off the main thread. Downloads and unpacks keep to the
// limits of downloaded packages (DownloadedPackage.h): a larger file fails.
//
//   FlashViewDownloader downloader(std::make_shared<FlashViewHttpDownloadDelegate>(session));
//
// Threading: call from any thread; the session must outlive the transfers it runs.

#include <memory>

#include "gifts/flash/FlashViewDownloadDelegate.h"
#include "platform/core/Queues.h"
#include "platform/net/HttpSession.h"

namespace vyx {

class FlashViewHttpDownloadDelegate : public FlashViewDownloadDelegate {
public:
    explicit FlashViewHttpDownloadDelegate(std::shared_ptr<net::HttpSession> session);

    void downloadFlashFileWithUrl(const std::string& url, const std::filesystem::path& outFile,
                                  std::function<void(double progress)> percentCb,
                                  std::function<void(bool success)> completeCb) override;
    bool unzipDownloadedFlashFile(const std::filesystem::path& zipPath, const std::filesystem::path& dir) override;

private:
    std::shared_ptr<net::HttpSession> session_;
    std::shared_ptr<core::SerialQueue> queue_;
};

}  // namespace vyx
