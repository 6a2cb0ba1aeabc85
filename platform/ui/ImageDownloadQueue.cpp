/*
 * Keeps one list of waiting addresses per host, sorted newest first, beside a map from each
 * waiting address to its list node, so an address is taken out without walking a list. add() and
 * bump() place addresses, next() moves one from waiting to running, and finished() gives its
 * host's slot back. The two maps must change together, and a host's entry goes once it has nothing
 * running or waiting.
 */
#include "platform/ui/ImageDownloadQueue.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace vyx::ui {
namespace image_download_queue_cpp {

// The line is first swept when it reaches this; below it a sweep would save nothing.
constexpr std::size_t kFirstSweep = 64;

}  // namespace image_download_queue_cpp

// A limit of zero is raised to one, as next() could otherwise never return an address.
ImageDownloadQueue::ImageDownloadQueue(std::size_t perHost, std::size_t total, Wanted wanted, Dropped dropped)
    : perHost_(std::max<std::size_t>(perHost, 1)),
      total_(std::max<std::size_t>(total, 1)),
      wanted_(std::move(wanted)),
      dropped_(std::move(dropped)),
      sweepAt_(image_download_queue_cpp::kFirstSweep) {}

std::string ImageDownloadQueue::hostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    // The search starts after "://" so that those slashes do not end the host: with a five-letter
    // scheme it starts at 8.
    std::string host = url.substr(0, url.find_first_of("/?#", start));
    for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

void ImageDownloadQueue::add(const std::string& url, std::uint64_t order) {
    // Removing first keeps one node per address. The host is looked up afterwards because remove()
    // may erase it.
    remove(url);
    auto& line = hosts_[hostOf(url)].line;
    // Addresses arrive nearly in order: the place is almost always at the front.
    auto place = line.begin();
    while (place != line.end() && place->order > order) ++place;
    waiting_[url] = line.insert(place, {url, order});
    if (waiting_.size() >= sweepAt_) sweep();
}

void ImageDownloadQueue::bump(const std::string& url, std::uint64_t order) {
    if (waiting_.count(url)) add(url, order);
}

std::optional<std::string> ImageDownloadQueue::next() {
    if (running_ >= total_) return std::nullopt;
    Host* newest = nullptr;
    for (auto& [name, host] : hosts_) {
        if (host.running >= perHost_) continue;
        while (!host.line.empty() && !wanted_(host.line.front().url)) {
            const std::string url = std::move(host.line.front().url);
            waiting_.erase(url);
            host.line.pop_front();
            dropped_(url);
        }
        if (!host.line.empty() && (!newest || host.line.front().order > newest->line.front().order)) newest = &host;
    }
    // newest survives this, as its line is not empty, and unordered_map keeps pointers to the
    // remaining elements valid.
    std::erase_if(hosts_, [](const auto& host) { return host.second.running == 0 && host.second.line.empty(); });
    if (!newest) return std::nullopt;
    std::string url = newest->line.front().url;
    waiting_.erase(url);
    newest->line.pop_front();
    ++newest->running;
    ++running_;
    return url;
}

void ImageDownloadQueue::finished(const std::string& url) {
    const auto host = hosts_.find(hostOf(url));
    if (host == hosts_.end() || host->second.running == 0) return;
    --host->second.running;
    --running_;
    if (host->second.running == 0 && host->second.line.empty()) hosts_.erase(host);
}

void ImageDownloadQueue::remove(const std::string& url) {
    const auto it = waiting_.find(url);
    if (it == waiting_.end()) return;
    const auto host = hosts_.find(hostOf(url));
    host->second.line.erase(it->second);
    waiting_.erase(it);
    if (host->second.running == 0 && host->second.line.empty()) hosts_.erase(host);
}

void ImageDownloadQueue::sweep() {
    // Collected first, because remove() erases from the map this loop walks.
    std::vector<std::string> unwanted;
    for (const auto& [url, entry] : waiting_) {
        if (!wanted_(url)) unwanted.push_back(url);
    }
    for (const auto& url : unwanted) {
        remove(url);
        dropped_(url);
    }
    // With 100 left the next sweep comes at 200; with 10 left, at 64.
    sweepAt_ = std::max(image_download_queue_cpp::kFirstSweep, waiting_.size() * 2);
}

}  // namespace vyx::ui
