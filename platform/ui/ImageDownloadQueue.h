#pragma once
// Decides which picture downloads run: at most `perHost` at once for one host (so a host
// that never answers holds no more than that) and `total` in all. The others wait their
// turn, the newest first (by the order the caller gives, the time of asking): the pictures
// a list has just scrolled to are the ones on screen.
// A waiting address nobody wants any more (its views have gone) is dropped instead of
// started, and the line is swept of such addresses whenever it has doubled since the last
// sweep, so it grows only with what is still wanted.
//
//   ImageDownloadQueue queue(4, 16, [&](auto& url) { return stillWanted(url); },
//                            [&](auto& url) { forget(url); });
//   queue.add(url, ++asked);
//   while (auto next = queue.next()) start(*next);
//   ... when a download ends: queue.finished(url); and start the next ones ...
//
// `wanted` and `dropped` must not call the queue.
//
// Threading: one thread (the loader's, the main thread).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace vyx::ui {

class ImageDownloadQueue {
public:
    using Wanted = std::function<bool(const std::string& url)>;
    using Dropped = std::function<void(const std::string& url)>;

    ImageDownloadQueue(std::size_t perHost, std::size_t total, Wanted wanted, Dropped dropped);

    // Puts the address in line at its place by `order` (higher is newer); an address in
    // line already moves there.
    void add(const std::string& url, std::uint64_t order);
    // As add, for an address in line only; nothing otherwise.
    void bump(const std::string& url, std::uint64_t order);
    // The next address to download, now counted as running; nothing when every host with
    // addresses in line is at its limit, or the total is.
    std::optional<std::string> next();
    // A download that next() gave has ended, one way or another.
    void finished(const std::string& url);

    std::size_t waiting() const { return waiting_.size(); }
    std::size_t running() const { return running_; }

    // What counts as one host: the address's scheme and authority, without case.
    static std::string hostOf(const std::string& url);

private:
    struct Entry {
        std::string url;
        std::uint64_t order;  // higher is newer
    };
    struct Host {
        std::size_t running = 0;
        std::list<Entry> line;  // newest first
    };

    void remove(const std::string& url);
    void sweep();

    const std::size_t perHost_;
    const std::size_t total_;
    const Wanted wanted_;
    const Dropped dropped_;
    std::unordered_map<std::string, Host> hosts_;
    std::unordered_map<std::string, std::list<Entry>::iterator> waiting_;  // by address
    std::size_t running_ = 0;
    std::size_t sweepAt_;
};

}  // namespace vyx::ui
