#include "platform/kits/MediaAsset.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Queues.h"
#include "platform/core/Text.h"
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

}  // namespace media_asset_cpp

void MediaAsset::loadDuration(const std::string& url, DurationCompletion completion) {
    using namespace media_asset_cpp;
    // Movie addresses come from servers: one that is not a web address could name a local
    // file, a device or a pipe whose open never returns, so it is never opened.
    if (!core::text::isWebAddress(url)) {
        core::mainQueue().async([completion = std::move(completion)] {
            if (completion) completion(std::nullopt);
        });
        return;
    }
    auto& waiting = waiters()[url];
    waiting.push_back(std::move(completion));
    if (waiting.size() > 1) return;
    readRemote(url, std::make_shared<MovieHeaderWalk>(), 0, 0);
}

std::size_t MediaAsset::readsInFlight() { return media_asset_cpp::waiters().size(); }

}  // namespace vyx::kits
