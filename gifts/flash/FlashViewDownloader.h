#pragma once
// Puts a downloaded Flash-style animation into the caches folder: the file itself into
// "flashAnims/<animation>" (type 0), or an archive into "flashAnimZip" (types 1 and 2, type 2
// unpacked into "flashAnims" once downloaded), where FlashViewNew's default folder looks.
// A version that differs from the one stored for the animation first removes its old files.
// The transfer and the unpacking are the delegate's.
//
//   FlashViewDownloader downloader(std::make_shared<FlashViewHttpDownloadDelegate>(session));
//   downloader.downloadAnimFileWithUrl(url, "rocket.zip", "rocket", "3", 2, nullptr,
//                                      [](bool ok) { ... on the main thread ... });
//
// Animation and file names are plain file names (else the download is refused and a
// removal does nothing), so no name reaches outside these folders.
//
// Threading: call from the main thread; the completion and progress handlers run on the
// main queue; unpacking runs off it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gifts/flash/FlashViewDownloadDelegate.h"

namespace vyx {

class FlashViewDownloader {
public:
    explicit FlashViewDownloader(std::shared_ptr<FlashViewDownloadDelegate> delegate = nullptr);

    static constexpr const char* kAnimDirName = "flashAnims";
    static constexpr const char* kAnimZipDirName = "flashAnimZip";

    std::optional<std::filesystem::path> createDirInDocument(const std::filesystem::path& name) const;
    void removeAnimWithAnimName(const std::string& animName) const;
    // The animation's .flajson or .flabin lies in that folder of the caches folder.
    bool isAnimExistWithAnimName(const std::string& animName, const std::string& animDirName) const;

    // False (and no handler called) for an unknown type, a name that is not plain or a
    // folder that cannot be made; true otherwise, also without a delegate (then nothing
    // more happens).
    bool downloadAnimFileWithUrl(const std::string& url, const std::string& saveFileName,
                                 const std::string& animFlaName, const std::string& version, unsigned downType,
                                 std::function<void(double progress)> percentCb,
                                 std::function<void(bool success)> completeCb) const;

private:
    std::optional<std::filesystem::path> targetFolder(const std::string& animName, unsigned downType) const;
    void replaceOutdatedVersion(const std::string& animName, const std::string& version) const;

    std::shared_ptr<FlashViewDownloadDelegate> delegate_;
    std::filesystem::path mDocumentPath;
};

}  // namespace vyx
