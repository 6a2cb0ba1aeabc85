#pragma once
// Everything the app talks to beside the app server, started on one app server the way the
// devserver program serves the demo: the room socket (the configuration the app fetches names
// it as "chat_add"), the room service, the object storage (the configuration's storage
// endpoint), the feed, which takes the videos the storage holds, the user centre and the
// demo anchors' start of a show. The devserver program and the test that
// runs the demo share it, so the demo meets the same counterparts in both.
//
//   devserver::AppServer server(options);
//   server.start();
//   std::string problem;
//   auto standIns = devserver::DemoStandIns::start(server, options, 0, problem);
//   standIns->roomSocketURL();
//   standIns->reset();   // a second run meets the first state again
//
// Threading: the servers run on their own threads; reset from any one thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devserver/AppServer.h"

namespace vyx::devserver {

class Feed;
class LiveRoomHost;
class ObjectStorageServer;
class RoomServiceServer;
class UserCentre;
class UserShop;

class DemoStandIns {
public:
    // Starts every stand-in (the room socket on `socketPort`, 0 for any free port). The app
    // server must be started. Nothing, and `problem` told, when a server cannot listen.
    static std::unique_ptr<DemoStandIns> start(AppServer& appServer, const AppServer::Options& options,
                                               int socketPort, std::string& problem);
    ~DemoStandIns();

    std::string roomSocketURL() const;
    std::string roomServiceURL() const;
    std::string objectStorageURL() const;
    // Why the rooms came up without their fixtures, when they did: the rest still serves.
    const std::optional<std::string>& roomFixtureProblem() const { return roomFixtureProblem_; }

    // The feed's likes and deletions undone, the user centre's accounts and coin shop as the
    // fixtures have them.
    void reset();

private:
    DemoStandIns();

    std::unique_ptr<LiveRoomHost> rooms_;
    std::unique_ptr<ObjectStorageServer> storage_;
    std::unique_ptr<RoomServiceServer> roomService_;
    std::shared_ptr<Feed> feed_;
    std::shared_ptr<UserCentre> userCentre_;
    std::shared_ptr<UserShop> userShop_;
    std::optional<std::string> roomFixtureProblem_;
};

}  // namespace vyx::devserver
