/*
 * Answers image requests from memory, then from disk, then from the network, and merges requests
 * for an address that is already on its way. A request that misses memory joins the pending entry
 * for its address; the first one starts a disk read on a background queue, and a miss there puts
 * the address in the download queue. Downloaded bytes are decoded and stored in the background,
 * and finish() then answers the waiters. The maps and the queue are touched on the main queue, to
 * which background work returns with a weak pointer.
 */
#include "platform/ui/HttpImageLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Queues.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/ImageDownloadQueue.h"
#include "platform/store/AppFolders.h"
#include "platform/store/AtomicFile.h"

namespace vyx::ui {
namespace http_image_loader_cpp {

// FNV-1a: stable across runs, so a cache file outlives the process that wrote it.
std::string hashName(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Going through unsigned char keeps bytes above 127 from being sign-extended, which would
    // change the hash between platforms.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace http_image_loader_cpp

// The loader holds the lasting reference, and queued work carries only weak ones. Once the loader
// is gone, that work finds nothing to lock and ends without running completions.
struct HttpImageLoader::Impl : std::enable_shared_from_this<Impl> {
    // One load of an address: its completion, and who asked, when someone that can go did.
    struct Waiter {
        Completion completion;
        // The optional is needed because an empty weak_ptr already counts as expired: without it,
        // a plain load() would look like one whose requester had gone.
        std::optional<std::weak_ptr<const void>> requester;  // none: wanted until answered

        bool wanted() const { return !requester || !requester->expired(); }
    };

    // The loads of one address, and when it was last asked for (its place in line).
    struct Pending {
        std::vector<Waiter> waiters;
        std::uint64_t order = 0;
    };

    explicit Impl(std::size_t capacity)
        : capacity(capacity),
          downloads(kMaxDownloadsPerHost, kMaxDownloads, [this](const std::string& url) { return wanted(url); },
                    [this](const std::string& url) { pending.erase(url); }) {}

    std::size_t capacity;
    std::list<std::pair<std::string, ImagePtr>> recent;  // most recent first
    // List iterators stay valid while other entries come and go, so an entry can be found by
    // address and moved without a search.
    std::unordered_map<std::string, std::list<std::pair<std::string, ImagePtr>>::iterator> byUrl;
    std::unordered_map<std::string, Pending> pending;
    std::uint64_t asked = 0;
    ImageDownloadQueue downloads;
    std::unique_ptr<net::HttpSession> session;

    // Moves or adds the image to the front and drops the oldest beyond the capacity. With room for
    // 2, remembering a, b, c drops a; with a capacity of 0 the new image itself goes at once.
    void remember(const std::string& url, const ImagePtr& image) {
        if (auto it = byUrl.find(url); it != byUrl.end()) recent.erase(it->second);
        recent.emplace_front(url, image);
        byUrl[url] = recent.begin();
        while (recent.size() > capacity) {
            byUrl.erase(recent.back().first);
            recent.pop_back();
        }
    }

    bool wanted(const std::string& url) const {
        const auto it = pending.find(url);
        return it != pending.end() && std::any_of(it->second.waiters.begin(), it->second.waiters.end(),
                                                  [](const Waiter& waiter) { return waiter.wanted(); });
    }

    // A null image means failure and is not remembered, so a later load tries again. The waiters
    // are moved out and the entry erased before any completion runs, because a completion may load
    // the same address again and must then start a new entry.
    void finish(const std::string& url, const ImagePtr& image) {
        if (image) remember(url, image);
        auto it = pending.find(url);
        if (it == pending.end()) return;
        auto waiters = std::move(it->second.waiters);
        pending.erase(it);
        for (auto& waiter : waiters) waiter.completion(image);
    }

    void request(const std::string& url, Waiter waiter) {
        if (auto it = byUrl.find(url); it != byUrl.end()) {
            // Copied first, because remember() erases the list node that holds it.
            ImagePtr image = it->second->second;
            remember(url, image);
            waiter.completion(image);
            return;
        }
        auto& waiting = pending[url];
        waiting.waiters.push_back(std::move(waiter));
        waiting.order = ++asked;
        // A second waiter means the load is already under way, so only its place in line changes.
        // If the disk read is still running, the newer order is picked up when the address is
        // added to the downloads.
        if (waiting.waiters.size() > 1) return downloads.bump(url, waiting.order);
        if (url.empty()) {
            // Failing through the main queue lets request() return before the completion runs.
            core::mainQueue().async([weak = weak_from_this(), url] {
                if (auto self = weak.lock()) self->finish(url, nullptr);
            });
            return;
        }
        core::globalQueue().async([weak = weak_from_this(), url, file = diskCachePath(url)] {
            auto read = store::AtomicFile::read(file);
            ImagePtr image =
                read.status == store::AtomicFile::ReadResult::Status::Ok ? Image::fromData(read.contents) : nullptr;
            core::mainQueue().async([weak, url, image] {
                auto self = weak.lock();
                if (!self) return;
                if (image) return self->finish(url, image);
                const auto waiting = self->pending.find(url);
                if (waiting == self->pending.end()) return;
                self->downloads.add(url, waiting->second.order);
                self->startDownloads();
            });
        });
    }

    // Decodes on a background queue, keeps bytes that decode on disk, finishes on the main queue.
    void decodeAndStore(const std::string& url, std::string bytes) {
        core::globalQueue().async([weak = weak_from_this(), url, bytes = std::move(bytes)] {
            ImagePtr image = Image::fromData(bytes);
            // Stored before the answer is posted, so the write has been tried by the time
            // completions run.
            if (image) store::AtomicFile::write(diskCachePath(url), bytes);
            core::mainQueue().async([weak, url, image] {
                if (auto self = weak.lock()) self->finish(url, image);
            });
        });
    }

    void startDownloads() {
        while (auto url = downloads.next()) fetch(*url);
    }

    void fetch(const std::string& url) {
        if (!session) session = std::make_unique<net::HttpSession>();
        auto request = net::HttpRequest::get(url);
        request.maxBytes = kMaxImageBytes;
        session->send(std::move(request), [weak = weak_from_this(), url](net::HttpResult result) {
            auto self = weak.lock();
            if (!self) return;
            // Gives the place back before anything else, so decoding does not hold up other
            // downloads; startDownloads() then fills it. Holding self matters here, as a
            // completion run by finish() may destroy the loader.
            self->downloads.finished(url);
            if (result.isSuccess())
                self->decodeAndStore(url, std::move(result.body));
            else
                self->finish(url, nullptr);
            self->startDownloads();
        });
    }
};

HttpImageLoader::HttpImageLoader(std::size_t memoryCapacity) : impl_(std::make_shared<Impl>(memoryCapacity)) {}

HttpImageLoader::~HttpImageLoader() = default;

void HttpImageLoader::load(const std::string& url, Completion completion) {
    // An empty std::function throws when called, so a missing completion becomes one that does
    // nothing.
    impl_->request(url, {completion ? std::move(completion) : Completion([](ImagePtr) {}), std::nullopt});
}

void HttpImageLoader::loadFor(const std::weak_ptr<const void>& requester, const std::string& url,
                              Completion completion) {
    impl_->request(url, {completion ? std::move(completion) : Completion([](ImagePtr) {}), requester});
}

// Looking does not count as use: the image keeps its place in the order of eviction.
ImagePtr HttpImageLoader::cachedImage(const std::string& url) const {
    auto it = impl_->byUrl.find(url);
    return it == impl_->byUrl.end() ? nullptr : it->second->second;
}

void HttpImageLoader::clearMemory() {
    impl_->recent.clear();
    impl_->byUrl.clear();
}

void HttpImageLoader::clearDisk(std::function<void()> completion) {
    core::globalQueue().async([weak = std::weak_ptr<Impl>(impl_), completion = std::move(completion)] {
        std::error_code ignored;
        // Only the parent folder of this path is used, so the address does not matter. With the
        // error code, a folder that does not exist raises no exception.
        std::filesystem::remove_all(diskCachePath({}).parent_path(), ignored);
        core::mainQueue().async([weak, completion] {
            if (weak.lock() && completion) completion();
        });
    });
}

std::filesystem::path HttpImageLoader::diskCachePath(const std::string& url) {
    return store::AppFolders::caches() / "RemoteImages" / http_image_loader_cpp::hashName(url);
}

}  // namespace vyx::ui
