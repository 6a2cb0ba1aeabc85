#include "gifts/effect/EffectPackageLoader.h"

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/core/Queues.h"
#include "platform/kits/DownloadedPackage.h"
#include "platform/kits/ZipArchive.h"
#include "platform/net/HttpSession.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PlainFileName.h"

namespace vyx {
namespace effect_package_loader_cpp {

namespace fs = std::filesystem;
using Result = EffectPackageLoader::Result;

Result failure(std::string why) { return {nullptr, std::move(why)}; }

// A package folder is looked up, fetched and unpacked by one effect at a time: another
// effect of the same gift waits, then finds the folder the first one left, so no two
// fetches write one archive and a package is fetched once.
class PackageTurn {
public:
    explicit PackageTurn(fs::path folder) : folder_(std::move(folder)) {
        std::unique_lock lock(turns().mutex);
        turns().ended.wait(lock, [&] { return !turns().busy.contains(folder_); });
        turns().busy.insert(folder_);
    }
    ~PackageTurn() {
        {
            std::lock_guard lock(turns().mutex);
            turns().busy.erase(folder_);
        }
        turns().ended.notify_all();
    }
    PackageTurn(const PackageTurn&) = delete;
    PackageTurn& operator=(const PackageTurn&) = delete;

private:
    struct Turns {
        std::mutex mutex;
        std::condition_variable ended;
        std::set<fs::path> busy;
    };
    static Turns& turns() {
        static Turns all;
        return all;
    }

    fs::path folder_;
};

// The replies land on a queue of their own, since the waiting thread is not the main one.
std::shared_ptr<core::Queue> replyQueue() {
    static const auto queue = std::make_shared<core::SerialQueue>("GiftEffectPackages");
    return queue;
}

// One session for every package fetch of the run.
net::HttpSession& packageSession() {
    // Made first, the queue outlives the session, which releases what it holds there.
    replyQueue();
    static net::HttpSession session;
    return session;
}

net::HttpResult fetch(const std::string& url) {
    auto request = net::HttpRequest::get(url);
    request.maxBytes = kits::DownloadedPackage::kMaxArchiveBytes;
    auto reply = std::make_shared<std::promise<net::HttpResult>>();
    auto replied = reply->get_future();
    packageSession().send(std::move(request), [reply](net::HttpResult result) { reply->set_value(std::move(result)); },
                          {.queue = replyQueue()});
    try {
        return replied.get();
    } catch (const std::future_error&) {
        // The session ended (the program is closing) before the reply came.
        net::HttpResult abandoned;
        abandoned.error = net::HttpTransportError::Other;
        abandoned.errorMessage = "the fetch was abandoned";
        return abandoned;
    }
}

Result playable(const EffectRequest& request, const fs::path& folder, const std::string& prefix) {
    auto config = EffectPackage::readConfig(folder);
    if (!config) return failure("\"config.ini\" of gift " + request.giftid + " is missing or not a JSON object");
    if (EffectPackage::version(*config) != request.version) {
        return failure("gift " + request.giftid + " has another package version on the device");
    }
    return {EffectPackage::playerDictionary(std::move(*config), prefix, folder), ""};
}

Result firstUse(const EffectRequest& request, const EffectPackageLoader::Place& place, const fs::path& folder,
                const std::function<bool()>& cancelled) {
    const net::HttpResult reply = fetch(request.gifturl);
    if (!reply.isSuccess() || reply.body.empty()) {
        return failure("the package of gift " + request.giftid + " did not download: " +
                       (reply.replied() ? "status " + std::to_string(reply.status) : reply.errorMessage));
    }
    if (cancelled()) return failure("the effect was stopped");
    const fs::path archive = place.documents / (request.giftid + ".zip");
    if (auto error = store::AtomicFile::write(archive, reply.body)) return failure(*error);

    // Only a folder made here may be taken away again: anything else of that name is the
    // app's own (a gift id may name one of its files) or another effect's.
    std::error_code error;
    const bool created = fs::create_directory(folder, error);
    if (error) return failure("gift " + request.giftid + " has no folder of its own: " + error.message());
    const auto unpacked =
        kits::ZipArchive::unzipFileAtPath(archive, folder, kits::DownloadedPackage::unzipOptions(place.password));
    if (!unpacked.ok) {
        // Left empty, the folder would pass for a package on every later gift.
        if (created) fs::remove_all(folder, error);
        return failure("the package of gift " + request.giftid + " did not unpack: " + unpacked.error);
    }
    return playable(request, folder, request.prefix());
}

}  // namespace effect_package_loader_cpp

EffectPackageLoader::Result EffectPackageLoader::load(const EffectRequest& request, const Place& place,
                                                      const std::function<bool()>& cancelled) {
    namespace local = effect_package_loader_cpp;
    if (request.gifturl.empty() && request.giftid.empty()) return local::failure("the request names no package");
    if (!store::isPlainFileName(request.giftid) || !store::isPlainFileName(request.prefix())) {
        return local::failure("gift id \"" + request.giftid + "\" or file name \"" + request.prefix() +
                              "\" is not a plain name");
    }
    const auto folder = place.documents / request.giftid;
    const local::PackageTurn turn(folder);
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status)) return local::playable(request, folder, request.giftid);
    if (std::filesystem::exists(status)) {
        return local::failure("gift id \"" + request.giftid + "\" names a file that is no package folder");
    }
    if (cancelled()) return local::failure("the effect was stopped");
    return local::firstUse(request, place, folder, cancelled);
}

}  // namespace vyx
