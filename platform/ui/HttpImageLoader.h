#pragma once
// The default remote-image loader: a memory cache of recent images, a disk cache in the
// caches folder ("RemoteImages/<hash of the address>", the bytes as downloaded), then the
// network through its own net::HttpSession. Concurrent loads of one address share one
// fetch. Files are read and images decoded on a background queue; only 2xx replies that
// decode as images are kept. A damaged cache file is fetched again. A long list asks for
// many pictures at once: at most kMaxDownloadsPerHost are fetched side by side from one
// host, so a host that never answers holds no more, and kMaxDownloads in all; the others
// wait, the newest first, and a waiting one whose requesters have all gone (loadFor) is
// dropped. A reply larger than kMaxImageBytes fails, as no picture the app shows comes
// near it.
//
// Threading: load on the main thread; completions on the main thread (at once on a memory
// hit). Destroying the loader drops the completions still pending.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/RemoteImageLoader.h"

namespace vyx::ui {

class HttpImageLoader : public RemoteImageLoader {
public:
    static constexpr std::size_t kMaxDownloadsPerHost = 4;
    static constexpr std::size_t kMaxDownloads = 16;
    static constexpr int64_t kMaxImageBytes = 16 * 1024 * 1024;

    explicit HttpImageLoader(std::size_t memoryCapacity = 100);
    ~HttpImageLoader() override;

    void load(const std::string& url, Completion completion) override;
    void loadFor(const std::weak_ptr<const void>& requester, const std::string& url, Completion completion) override;

    ImagePtr cachedImage(const std::string& url) const;  // memory only
    // Forgets the images kept in memory; loads in flight still finish.
    void clearMemory();
    // Removes the disk cache's folder on a background queue, then runs the completion on the
    // main thread (not after the loader is gone).
    void clearDisk(std::function<void()> completion = nullptr);
    static std::filesystem::path diskCachePath(const std::string& url);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace vyx::ui
