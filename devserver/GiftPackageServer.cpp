/*
 * Serves zip archives by gift id from maps that tests fill while the server runs. A request passes
 * through the route into answer(), which counts it, picks the reply kind and may wait there until
 * letHeldGo() opens the gate. Setters, counters and handlers share one mutex, and both release()
 * and stop() go through that gate.
 */
#include "devserver/GiftPackageServer.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>

#include "devserver/LoopbackServer.h"

namespace vyx::devserver {

struct GiftPackageServer::Impl {
    LoopbackServer server;
    mutable std::mutex mutex;  // guards the fields below
    std::condition_variable released;
    std::map<std::string, std::string> archives;
    std::map<std::string, Reply> replies;
    std::map<std::string, int> requests;
    std::map<std::string, std::string> suggestedNames;
    int held = 0;
    // Nothing sets this back to false, so a Held reply asked for after a release does not wait.
    bool open = false;  // released, or stopping

    Impl() {
        server.routes().Get(R"(/gift/([^/]+)\.zip)", [this](const httplib::Request& request, httplib::Response& response) {
            answer(request.matches[1].str(), response);
        });
    }

    void answer(const std::string& giftid, httplib::Response& response) {
        // A unique_lock, because the wait below has to give the mutex up; otherwise no setter,
        // counter or release could run while a reply is held.
        std::unique_lock lock(mutex);
        // Counted before the reply is chosen, so 404s and held requests are included.
        ++requests[giftid];
        const auto reply = replies.find(giftid);
        const Reply kind = reply == replies.end() ? Reply::Archive : reply->second;
        if (kind == Reply::NotFound) {
            response.status = 404;
            return;
        }
        if (kind == Reply::EmptyBody) {
            response.set_content("", "application/zip");
            return;
        }
        if (kind == Reply::Held) {
            ++held;
            // The condition is checked before sleeping and after each wake-up, so an early release
            // or a spurious wake-up does no harm.
            released.wait(lock, [&] { return open; });
            --held;
        }
        // Looked up after the wait, so an archive set while the reply was held is the one sent.
        const auto archive = archives.find(giftid);
        if (archive == archives.end()) {
            response.status = 404;
            return;
        }
        if (const auto name = suggestedNames.find(giftid); name != suggestedNames.end()) {
            response.set_header("Content-Disposition", "attachment; filename=\"" + name->second + "\"");
        }
        response.set_content(archive->second, "application/zip");
    }

    void letHeldGo() {
        {
            std::lock_guard lock(mutex);
            // Set under the mutex so that the change cannot fall between a handler's check and its
            // sleep, where the notification would be lost.
            open = true;
        }
        released.notify_all();
    }
};

GiftPackageServer::GiftPackageServer() : impl_(std::make_unique<Impl>()) {}

GiftPackageServer::~GiftPackageServer() { stop(); }

bool GiftPackageServer::start(int port) { return impl_->server.start(port); }

void GiftPackageServer::stop() {
    // Must come before the server stops, as a handler still waiting would keep its worker thread
    // busy.
    impl_->letHeldGo();
    impl_->server.stop();
}

std::string GiftPackageServer::urlFor(const std::string& giftid) const {
    // Has to match the route in Impl; the base address brings the slash before "gift/".
    return impl_->server.baseURL() + "gift/" + giftid + ".zip";
}

void GiftPackageServer::setArchive(const std::string& giftid, std::string bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->archives[giftid] = std::move(bytes);
}

void GiftPackageServer::setReply(const std::string& giftid, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->replies[giftid] = reply;
}

void GiftPackageServer::setSuggestedName(const std::string& giftid, std::string fileName) {
    std::lock_guard lock(impl_->mutex);
    impl_->suggestedNames[giftid] = std::move(fileName);
}

void GiftPackageServer::release() { impl_->letHeldGo(); }

int GiftPackageServer::requestCount(const std::string& giftid) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->requests.find(giftid);
    return found == impl_->requests.end() ? 0 : found->second;
}

int GiftPackageServer::heldCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

}  // namespace vyx::devserver
