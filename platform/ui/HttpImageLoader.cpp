#include "platform/ui/HttpImageLoader.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/core/Queues.h"
#include "platform/net/HttpSession.h"
#include "platform/store/AppFolders.h"
#include "platform/store/AtomicFile.h"

namespace vyx::ui {
namespace http_image_loader_cpp {

// FNV-1a: stable across runs, so a cache file outlives the process that wrote it.
std::string hashName(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace http_image_loader_cpp

struct HttpImageLoader::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(std::size_t capacity) : capacity(capacity) {}

    std::size_t capacity;
    std::list<std::pair<std::string, ImagePtr>> recent;  // most recent first
    std::unordered_map<std::string, std::list<std::pair<std::string, ImagePtr>>::iterator> byUrl;
    std::unordered_map<std::string, std::vector<Completion>> pending;
    std::unique_ptr<net::HttpSession> session;

    void remember(const std::string& url, const ImagePtr& image) {
        if (auto it = byUrl.find(url); it != byUrl.end()) recent.erase(it->second);
        recent.emplace_front(url, image);
        byUrl[url] = recent.begin();
        while (recent.size() > capacity) {
            byUrl.erase(recent.back().first);
            recent.pop_back();
        }
    }

    void finish(const std::string& url, const ImagePtr& image) {
        if (image) remember(url, image);
        auto it = pending.find(url);
        if (it == pending.end()) return;
        auto completions = std::move(it->second);
        pending.erase(it);
        for (auto& completion : completions) completion(image);
    }

    // Decodes on a background queue, keeps bytes that decode on disk, finishes on the main queue.
    void decodeAndStore(const std::string& url, std::string bytes, const std::filesystem::path& file) {
        core::globalQueue().async([weak = weak_from_this(), url, bytes = std::move(bytes), file] {
            ImagePtr image = Image::fromData(bytes);
            if (image) store::AtomicFile::write(file, bytes);
            core::mainQueue().async([weak, url, image] {
                if (auto self = weak.lock()) self->finish(url, image);
            });
        });
    }

    void fetch(const std::string& url, const std::filesystem::path& file) {
        if (!session) {
            net::HttpSession::Options options;
            options.maxConnections = kMaxDownloads;
            session = std::make_unique<net::HttpSession>(options);
        }
        auto request = net::HttpRequest::get(url);
        request.maxBytes = kMaxImageBytes;
        session->send(std::move(request), [weak = weak_from_this(), url, file](net::HttpResult result) {
            auto self = weak.lock();
            if (!self) return;
            if (result.isSuccess())
                self->decodeAndStore(url, std::move(result.body), file);
            else
                self->finish(url, nullptr);
        });
    }
};

HttpImageLoader::HttpImageLoader(std::size_t memoryCapacity) : impl_(std::make_shared<Impl>(memoryCapacity)) {}

HttpImageLoader::~HttpImageLoader() = default;

void HttpImageLoader::load(const std::string& url, Completion completion) {
    if (auto image = cachedImage(url)) {
        impl_->remember(url, image);
        if (completion) completion(image);
        return;
    }
    auto& waiting = impl_->pending[url];
    waiting.push_back(completion ? std::move(completion) : Completion([](ImagePtr) {}));
    if (waiting.size() > 1) return;
    if (url.empty()) {
        core::mainQueue().async([weak = std::weak_ptr<Impl>(impl_), url] {
            if (auto impl = weak.lock()) impl->finish(url, nullptr);
        });
        return;
    }
    auto file = diskCachePath(url);
    core::globalQueue().async([weak = std::weak_ptr<Impl>(impl_), url, file] {
        auto read = store::AtomicFile::read(file);
        ImagePtr image = read.status == store::AtomicFile::ReadResult::Status::Ok ? Image::fromData(read.contents) : nullptr;
        core::mainQueue().async([weak, url, file, image] {
            auto impl = weak.lock();
            if (!impl) return;
            if (image)
                impl->finish(url, image);
            else
                impl->fetch(url, file);
        });
    });
}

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
