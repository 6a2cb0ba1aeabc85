#pragma once
// Stands in for the streaming vendor's hosted room service on 127.0.0.1, under the path
// "/weapp/live_room": "login" (query sdkAppID, accountType, userID, userSig, no body)
// accepts the signature record of fixtures/roomservice/sign.json (else code 1002) and
// answers the "userID" and a fresh token; "get_push_url" (the anchor's push address),
// "merge_stream" ("result" {code 0, message, timestamp}) and "logout" take a JSON body
// and check the query's userID and token against a login's (else code 1003). Replies are
// {"code", "message", ...} as JSON. Every request is recorded; a test sets a command's
// reply or a handler of its own.
//
//   devserver::RoomServiceServer roomService;
//   roomService.setReply("merge_stream", RoomServiceServer::Reply::json({{"code", 0}}));
//   ASSERT_TRUE(roomService.start());        // then point roomServiceBaseURL at baseURL()
//
// Threading: configure before or while serving, from any thread; handlers run on the
// server's worker threads, several at once. requests() is safe from any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/LoopbackServer.h"
#include "devserver/RequestSignature.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

struct RecordedRoomServiceRequest {
    std::string command;  // "login", "get_push_url", "merge_stream", "logout"
    std::string target;   // the path and query as they came on the wire, escapes kept
    Parameters query;     // decoded
    std::string body;
    std::optional<std::string> parameter(const std::string& name) const;
    core::Json json() const;  // the body parsed; discarded when it is not JSON
};

class RoomServiceServer {
public:
    static constexpr const char* kPath = "/weapp/live_room";

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        static Reply json(const core::Json& body, std::string contentType = "application/json");
    };
    using Handler = std::function<Reply(const RecordedRoomServiceRequest&)>;

    struct Options {
        std::filesystem::path fixtures = VYX_DEVSERVER_FIXTURES;
        std::string tokenPrefix = "rs-";  // a login's token is this and a count
    };

    RoomServiceServer();
    explicit RoomServiceServer(Options options);
    ~RoomServiceServer();

    bool start(int port = 0);  // false when the port cannot be bound
    void stop();
    // "http://127.0.0.1:PORT/weapp/live_room", the app's room-service base address.
    std::string baseURL() const;

    // The signature record "login" accepts (the fixture's unless a test sets another).
    core::Json signRecord() const;
    void setSignRecord(core::Json record);
    void setReply(const std::string& command, Reply reply);
    void setHandler(const std::string& command, Handler handler);

    std::vector<RecordedRoomServiceRequest> requests() const;
    std::vector<RecordedRoomServiceRequest> requestsFor(const std::string& command) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::devserver
