// The push component's exchanges with the vendor's room service: login, the push address
// of a connection, logout, and the command addresses they use.

#include <string>

#include "anchor/push/LiveRoom.h"
#include "anchor/push/RoomServiceReply.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/core/Queues.h"
#include "platform/net/HttpSession.h"
#include "platform/store/Settings.h"

namespace vyx {
namespace live_room_service_cpp {

inline constexpr const char* kTransportFailureMessage = "网络请求超时，请检查网络设置";

std::string withoutTrailingSlashes(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Wraps the posted JSON in the shared reply limit, so an oversized answer counts as no answer.
net::HttpRequest roomServicePost(std::string url, const core::Json& body) {
    return RoomServiceReply::limited(net::HttpRequest::jsonPost(std::move(url), core::json::dump(body)));
}

}  // namespace live_room_service_cpp

// Blocks run on the component's serial queue in the order they were handed over.
void LiveRoom::asyncRun(std::function<void()> block) { queue_->async(std::move(block)); }

// Both values are escaped because they may hold characters with a meaning in an address:
// "20001&admin=1" goes out as 20001%26admin%3D1 and stays one parameter. serverDomain_ has to be
// set first, which login does.
std::string LiveRoom::getApiAddr(const std::string& command, const std::string& userID,
                                 const std::string& token) const {
    return serverDomain_ + "/" + command + "?userID=" + StringHelpers::escapeQueryValue(userID) +
           "&token=" + StringHelpers::escapeQueryValue(token);
}

void LiveRoom::initApiAddr(const std::string& userID, const std::string& token) {
    // Built aside and moved in under the lock, so a reader sees either the old table or the new
    // one, never a mix of two tokens.
    std::map<std::string, std::string> addresses;
    for (const char* command : {"get_push_url", "merge_stream", "logout"}) {
        addresses[command] = getApiAddr(command, userID, token);
    }
    std::lock_guard lock(mutex_);
    apiAddr_ = std::move(addresses);
}

// Gives a copy, so the lock is not held while a request is sent. Before a successful login the
// table is empty and so is the result.
std::string LiveRoom::commandAddress(const std::string& command) const {
    std::lock_guard lock(mutex_);
    auto it = apiAddr_.find(command);
    return it == apiAddr_.end() ? std::string() : it->second;
}

void LiveRoom::login(const std::shared_ptr<AnchorSignModel>& sign, LoginComplate complate) {
    // A missing record ends the call without telling complate.
    if (!sign) return;
    // A private copy: the caller may change its record while the request is out, and the values
    // sent must be the ones kept afterwards.
    auto record = std::make_shared<const AnchorSignModel>(*sign);
    asyncRun([weak = weakSelf<LiveRoom>(), record, complate = std::move(complate)] {
        auto self = weak.lock();
        if (!self) return;
        // The base address is read at each login, so a changed setting takes effect with the next
        // login and not in the middle of a connection.
        self->serverDomain_ = live_room_service_cpp::withoutTrailingSlashes(store::Settings::current().roomServiceBaseURL);
        using StringHelpers::escapeQueryValue;
        net::HttpRequest request;
        request.url = self->serverDomain_ + "/login?sdkAppID=" + escapeQueryValue(record->sdkAppID) +
                      "&accountType=" + escapeQueryValue(record->accType) + "&userID=" + escapeQueryValue(record->userid) +
                      "&userSig=" + escapeQueryValue(record->userSig);
        request.body = net::HttpRequest::Body::Raw;
        // The completion captures the session as well, which keeps it alive until the reply lands
        // even if the component goes first.
        auto session = self->httpSession_;
        session->send(
            RoomServiceReply::limited(std::move(request)),
            [weak, record, complate, session](net::HttpResult result) {
                auto self = weak.lock();
                if (!self) return;
                auto reply = RoomServiceReply::replyObject(result);
                if (!reply) {
                    if (complate) complate(-1, live_room_service_cpp::kTransportFailureMessage, "", "");
                    return;
                }
                const auto code = RoomServiceReply::code(*reply);
                const auto userID = core::json::textOrEmpty(*reply, "userID");
                const auto token = core::json::textOrEmpty(*reply, "token");
                // Only an accepted login replaces the record and the table; a refused one leaves
                // what an earlier login set up. The addresses use the id from the record, not the
                // one in the reply.
                if (code == 0) {
                    {
                        std::lock_guard lock(self->mutex_);
                        self->signModel_ = std::make_shared<AnchorSignModel>(*record);
                    }
                    // initApiAddr takes mutex_ itself, so the lock above is released first. It
                    // runs before complate, so the caller can ask for a room from its completion.
                    self->initApiAddr(record->userid, token);
                }
                // The caller gets only 0 or -1 as the code, so the service's own code survives in
                // the text: a refusal with 1002 reads "userSig invalid[1002]".
                const auto message = core::json::textOrEmpty(*reply, "message") + "[" + std::to_string(code) + "]";
                if (complate) complate(code == 0 ? 0 : -1, message, userID, token);
            },
            {.queue = self->queue_});
    });
}

void LiveRoom::createRoom(const std::string& roomID, CreateRoomComplate complate) {
    // Numbered at the call, not on the queue or at the reply, so the order of calls decides which
    // request is the newest.
    const uint64_t serial = ++lastPushAddressSerial_;
    asyncRun([weak = weakSelf<LiveRoom>(), roomID, serial, complate = std::move(complate)] {
        auto self = weak.lock();
        if (!self) return;
        std::string userid;
        {
            std::lock_guard lock(self->mutex_);
            // Without an accepted login nothing is sent, roomID_ stays as it was and complate is
            // not called.
            if (!self->signModel_) return;
            self->roomID_ = roomID;
            userid = self->signModel_->userid;
        }
        auto session = self->httpSession_;
        session->send(
            live_room_service_cpp::roomServicePost(self->commandAddress("get_push_url"), {{"userID", userid}}),
            [weak, serial, complate, session](net::HttpResult result) {
                auto reply = RoomServiceReply::replyObject(result);
                std::string pushURL;
                // Without an address there is nothing to publish to: the running push stays.
                if (reply && RoomServiceReply::code(*reply) == 0) pushURL = core::json::textOrEmpty(*reply, "pushURL");
                // The push is moved and the caller told on the main queue. The component is looked
                // up again there, since it may be released while the block waits.
                core::mainQueue().async([weak, serial, complate, pushURL, transportFailed = !reply] {
                    auto self = weak.lock();
                    // A released component still hears a transport failure.
                    if (!self) {
                        if (transportFailed && complate) complate(false);
                        return;
                    }
                    self->pushAddressAnswered(serial, pushURL, complate);
                });
            },
            {.queue = self->queue_});
    });
}

void LiveRoom::pushAddressAnswered(uint64_t serial, const std::string& pushURL, const CreateRoomComplate& complate) {
    // Only the newest request speaks for the connection: an older one's address would move
    // the push away from the one the newer answer set up and the mix names.
    if (serial == lastPushAddressSerial_) {
        // The address is stored and the push started before the caller hears yes, so a completion
        // already finds the new address in use. The lock covers only the assignment, not
        // startPushVideo.
        if (!pushURL.empty()) {
            {
                std::lock_guard lock(mutex_);
                pushUrl_ = pushURL;
            }
            startPushVideo(pushURL);
        }
        if (complate) complate(!pushURL.empty());
    }
    // Counted once the caller has heard, so whoever sees the count sees the answer too.
    ++finishedPushAddressRequests_;
}

void LiveRoom::logout() {
    bool connected = false;
    {
        std::lock_guard lock(mutex_);
        // An empty table means no login was accepted, so there is no session to end.
        if (apiAddr_.empty()) return;
        connected = !pushUrl_.empty();
    }
    if (connected) stopPlayPKStream();
    // The logout goes out even when the component is released right after it (its screen
    // ending a show as it goes).
    asyncRun([session = httpSession_, queue = queue_, address = commandAddress("logout")] {
        // The address was looked up when logout was called, so a later login cannot change it. The
        // empty completion is there to hold the session until the reply.
        session->send(live_room_service_cpp::roomServicePost(address, core::Json::object()),
                      [session](net::HttpResult) {}, {.queue = queue});
    });
}

}  // namespace vyx
