#include "platform/kits/MediaAsset.h"

#include <fstream>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Queues.h"
#include "platform/net/HttpSession.h"

namespace vyx::kits {
namespace media_asset_cpp {

using Answer = std::optional<MovieDuration>;

// The callers waiting for each URL's read (main thread only).
std::map<std::string, std::vector<MediaAsset::DurationCompletion>>& waiters() {
    static std::map<std::string, std::vector<MediaAsset::DurationCompletion>> map;
    return map;
}

void finish(const std::string& url, Answer answer) {
    auto found = waiters().find(url);
    if (found == waiters().end()) return;
    auto completions = std::move(found->second);
    waiters().erase(found);
    for (auto& completion : completions) {
        if (completion) completion(answer);
    }
}

net::HttpSession& session() {
    static net::HttpSession shared;
    return shared;
}

bool isRemote(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::string localPath(const std::string& url) {
    constexpr std::string_view scheme = "file://";
    return url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : url;
}

void readRemote(std::string url, std::shared_ptr<MovieHeaderWalk> walk, uint64_t offset, int reads) {
    auto request = net::HttpRequest::get(url);
    request.headers.emplace_back("Range",
                                 "bytes=" + std::to_string(offset) + "-" + std::to_string(offset + MediaAsset::kReadBytes - 1));
    request.timeoutSeconds = 30;
    request.maxBytes = static_cast<int64_t>(MediaAsset::kReadBytes);
    request.cutAtMaxBytes = true;
    session().send(std::move(request), [url, walk, offset, reads](net::HttpResult result) {
        if (!result.isSuccess()) return finish(url, std::nullopt);
        // A server that ignores the range sends the file from its start.
        const uint64_t from = result.status == 206 ? offset : 0;
        const auto step = walk->read(result.body, from);
        if (step.needOffset && reads + 1 < MediaAsset::kMaxReads) return readRemote(url, walk, *step.needOffset, reads + 1);
        finish(url, step.duration);
    });
}

Answer readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    MovieHeaderWalk walk;
    uint64_t offset = 0;
    std::string piece(MediaAsset::kReadBytes, '\0');
    for (int reads = 0; reads < MediaAsset::kMaxReads; ++reads) {
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto step = walk.read(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())), offset);
        if (!step.needOffset) return step.duration;
        offset = *step.needOffset;
    }
    return std::nullopt;
}

}  // namespace media_asset_cpp

void MediaAsset::loadDuration(const std::string& url, DurationCompletion completion) {
    using namespace media_asset_cpp;
    if (url.empty()) {
        core::mainQueue().async([completion = std::move(completion)] {
            if (completion) completion(std::nullopt);
        });
        return;
    }
    auto& waiting = waiters()[url];
    waiting.push_back(std::move(completion));
    if (waiting.size() > 1) return;
    if (isRemote(url)) {
        readRemote(url, std::make_shared<MovieHeaderWalk>(), 0, 0);
    } else {
        core::globalQueue().async([url] {
            auto answer = readFile(localPath(url));
            core::mainQueue().async([url, answer] { finish(url, answer); });
        });
    }
}

std::size_t MediaAsset::readsInFlight() { return media_asset_cpp::waiters().size(); }

}  // namespace vyx::kits
