/*
 * Serves the room-service commands as POST routes on a loopback HTTP server, with the shared state
 * in Impl behind one mutex. Each request is copied into a plain record and logged, then goes to
 * the handler set for its command or, without one, to the standard reply. A standard login has to
 * come before the other standard commands, because it fills the token table they check. The mutex
 * is held only for short reads and writes, not while a handler runs.
 */
#include "devserver/RoomServiceServer.h"

#include <httplib.h>

#include <map>
#include <mutex>

#include "platform/core/Clock.h"

namespace vyx::devserver {
namespace room_service_server_cpp {

// One route is registered for each name here, so a handler set under another name is stored but
// not called.
constexpr const char* kCommands[] = {"login", "get_push_url", "merge_stream", "logout"};

core::Json readSignFixture(const std::filesystem::path& fixtures) {
    // A fixture that does not hold an object becomes an empty one, so the record can be searched
    // by key.
    auto record = FixtureFiles::json(fixtures / "roomservice" / "sign.json");
    return record.is_object() ? record : core::Json::object();
}

RoomServiceServer::Reply answer(int64_t code, const std::string& message, core::Json members = core::Json::object()) {
    // Written after the caller's members, so these two values replace any of the same name.
    members["code"] = code;
    members["message"] = message;
    return RoomServiceServer::Reply::json(members);
}

}  // namespace room_service_server_cpp

// The first match wins when a name is repeated. A parameter that is present but empty gives empty
// text, which differs from the nothing of an absent one.
std::optional<std::string> RecordedRoomServiceRequest::parameter(const std::string& name) const {
    for (const auto& [key, value] : query) {
        if (key == name) return value;
    }
    return std::nullopt;
}

core::Json RecordedRoomServiceRequest::json() const { return core::json::parse(body); }

RoomServiceServer::Reply RoomServiceServer::Reply::json(const core::Json& body, std::string contentType) {
    return {200, core::json::dump(body), std::move(contentType)};
}

struct RoomServiceServer::Impl {
    Options options;
    LoopbackServer server;

    mutable std::mutex mutex;  // guards the fields below
    core::Json sign;
    std::map<std::string, Handler> handlers;
    // Each login adds an entry, so a user's earlier tokens stay valid beside the newest.
    std::map<std::string, std::string> tokens;  // token -> user id
    int64_t logins = 0;
    std::vector<RecordedRoomServiceRequest> records;

    // The routes use the fields above, so the server stops before they go.
    ~Impl() { server.stop(); }

    // The fixture is read through the member because givenOptions has been moved from by then;
    // this relies on options being declared before sign.
    explicit Impl(Options givenOptions)
        : options(std::move(givenOptions)), sign(room_service_server_cpp::readSignFixture(options.fixtures)) {
        for (const char* command : room_service_server_cpp::kCommands) {
            server.routes().Post(std::string(kPath) + "/" + command,
                                 [this, command](const httplib::Request& request, httplib::Response& response) {
                                     serve(command, request, response);
                                 });
        }
    }

    void serve(const std::string& command, const httplib::Request& request, httplib::Response& response) {
        RecordedRoomServiceRequest record{command, request.target, {}, request.body};
        for (const auto& [name, value] : request.params) record.query.emplace_back(name, value);
        // The handler is copied out and called after the lock is released. The mutex is not
        // recursive, so a handler that calls requests() or setReply() would otherwise deadlock.
        Handler handler;
        {
            std::lock_guard lock(mutex);
            // Recorded before the reply is made, so refused requests are counted too and a handler
            // finds its own request in requests().
            records.push_back(record);
            if (auto it = handlers.find(command); it != handlers.end()) handler = it->second;
        }
        const Reply reply = handler ? handler(record) : standardReply(record);
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    }

    Reply standardReply(const RecordedRoomServiceRequest& request) {
        using room_service_server_cpp::answer;
        const auto userID = request.parameter("userID").value_or("");
        // Login is answered before the token check, as its caller has no token yet.
        if (request.command == "login") return login(request);
        {
            std::lock_guard lock(mutex);
            auto it = tokens.find(request.parameter("token").value_or(""));
            // The token must belong to the user named in the query: one issued to user A is
            // refused with userID=B. An absent token is looked up as empty text.
            if (it == tokens.end() || it->second != userID) return answer(1003, "token invalid");
        }
        if (request.command == "get_push_url") {
            // signRecord() locks the mutex itself, so the scope above has to end first.
            const auto sdkAppID = core::json::textOrEmpty(signRecord(), "sdkAppID");
            return answer(0, "OK", {{"pushURL", "rtmp://127.0.0.1/live/" + sdkAppID + "_" + userID + "?txSecret=5f3e"}});
        }
        if (request.command == "merge_stream") {
            const auto now = static_cast<int64_t>(core::Clock::wallTime());
            return answer(0, "OK", {{"result", {{"code", 0}, {"message", "success"}, {"timestamp", now}}}});
        }
        return answer(0, "OK");
    }

    Reply login(const RecordedRoomServiceRequest& request) {
        const auto record = signRecord();
        // An absent parameter is unequal to any text, even empty text, so after a match the userID
        // is known to be present and can be dereferenced below.
        const bool matches = request.parameter("sdkAppID") == core::json::textOrEmpty(record, "sdkAppID") &&
                             request.parameter("accountType") == core::json::textOrEmpty(record, "accType") &&
                             request.parameter("userID") == core::json::textOrEmpty(record, "userid") &&
                             request.parameter("userSig") == core::json::textOrEmpty(record, "userSig");
        if (!matches) return room_service_server_cpp::answer(1002, "userSig invalid");
        std::string token;
        {
            std::lock_guard lock(mutex);
            // The count is raised under the lock, so simultaneous logins get different tokens,
            // beginning with "rs-1" under the default prefix.
            token = options.tokenPrefix + std::to_string(++logins);
            tokens[token] = *request.parameter("userID");
        }
        return room_service_server_cpp::answer(0, "login success",
                                               {{"userID", *request.parameter("userID")}, {"token", token}});
    }

    core::Json signRecord() const {
        // Returns a copy, so login compares all four fields with one record even if a test
        // replaces it meanwhile.
        std::lock_guard lock(mutex);
        return sign;
    }
};

RoomServiceServer::RoomServiceServer() : RoomServiceServer(Options{}) {}

RoomServiceServer::RoomServiceServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defined here because Impl is incomplete in the header, and unique_ptr needs the full type to
// delete it.
RoomServiceServer::~RoomServiceServer() = default;

bool RoomServiceServer::start(int port) { return impl_->server.start(port); }

void RoomServiceServer::stop() { impl_->server.stop(); }

std::string RoomServiceServer::baseURL() const {
    auto base = impl_->server.baseURL();
    // kPath begins with a slash, so one at the end of the base is removed to avoid a double slash.
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + kPath;
}

core::Json RoomServiceServer::signRecord() const { return impl_->signRecord(); }

void RoomServiceServer::setSignRecord(core::Json record) {
    std::lock_guard lock(impl_->mutex);
    // Affects later logins; tokens already issued stay in the table.
    impl_->sign = std::move(record);
}

void RoomServiceServer::setReply(const std::string& command, Reply reply) {
    // The reply is captured by value and stored as a handler, so whichever of setReply and
    // setHandler is called last for a command takes effect.
    setHandler(command, [reply](const RecordedRoomServiceRequest&) { return reply; });
}

void RoomServiceServer::setHandler(const std::string& command, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[command] = std::move(handler);
}

std::vector<RecordedRoomServiceRequest> RoomServiceServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records;
}

std::vector<RecordedRoomServiceRequest> RoomServiceServer::requestsFor(const std::string& command) const {
    std::vector<RecordedRoomServiceRequest> found;
    // Walks the snapshot returned by requests(), so the lock is not held while filtering.
    for (auto& request : requests()) {
        if (request.command == command) found.push_back(request);
    }
    return found;
}

}  // namespace vyx::devserver
