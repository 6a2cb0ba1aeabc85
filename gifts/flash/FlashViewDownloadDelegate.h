#pragma once
// What a FlashViewDownloader has done for it: the transfer of a file and the unpacking of
// an archive. FlashViewHttpDownloadDelegate is the app's own.
//
// Threading: the downloader calls both from the main thread; completeCb and percentCb may
// be called on any thread, and the downloader unpacks from the thread completeCb runs on,
// so a delegate should not call it on the main thread.

#include <filesystem>
#include <functional>
#include <string>

namespace vyx {

class FlashViewDownloadDelegate {
public:
    virtual ~FlashViewDownloadDelegate() = default;
    virtual void downloadFlashFileWithUrl(const std::string& url, const std::filesystem::path& outFile,
                                          std::function<void(double progress)> percentCb,
                                          std::function<void(bool success)> completeCb) = 0;
    // Blocks while it unpacks.
    virtual bool unzipDownloadedFlashFile(const std::filesystem::path& zipPath, const std::filesystem::path& dir) = 0;
};

}  // namespace vyx
