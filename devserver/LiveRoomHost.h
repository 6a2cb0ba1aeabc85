#pragma once
// Stands in for the live-room server: rooms on a RoomSocketServer. A client joins a room
// with {"type":"j","token","roomnumber"} and the whole room (the joiner too) gets that
// user's "j"; its chat lines ("b"; barrage lines come back as "a" type 1) and gifts ("d")
// come back to its room, and its "endshow" reaches the rest of the room as "deluser", or as
// "roomout" when the sender is the room's anchor (its "usernumber" is the room number).
// Rooms can play timed scripts of frames (RoomScript), a scripted peer anchor can link with
// the anchor of one room (PeerAnchor), and a test or the program can send
// any frame (RoomFrames) to one client, a room or everybody.
//
//   devserver::LiveRoomHost host;
//   host.addUser("tk", {{"userid", "20001"}, {"nickname", "星河"}});
//   ASSERT_TRUE(host.start());                        // host.url(): the app's chat_add
//   host.sendToRoom("8801", RoomFrames::tip("欢迎"));
//   host.advanceScripts(5);                           // the next 5 s of every room's script
//
// A token it does not know is put out of the room with an "o"; frames from a client that
// has not joined, and frames the app never sends to the server, are only recorded.
//
// Threading: frames are answered on the socket's thread. Every operation may be called from
// any thread; advanceScripts and the script clock must not run at the same time.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/PeerAnchor.h"
#include "devserver/RoomScript.h"
#include "devserver/RoomSocketServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

class LiveRoomHost {
public:
    using ClientId = RoomSocketServer::ClientId;

    struct Options {
        std::string path = "/";
        std::optional<TlsFiles> tls = std::nullopt;
    };

    LiveRoomHost();
    explicit LiveRoomHost(Options options);
    ~LiveRoomHost();
    LiveRoomHost(const LiveRoomHost&) = delete;
    LiveRoomHost& operator=(const LiveRoomHost&) = delete;

    bool start(int port = 0);
    // Stops the script clock and the socket.
    void stop();
    std::string url() const;
    // The socket underneath, for what it records and for dropping clients.
    RoomSocketServer& socket();

    // The room user (JoinUserModel's fields) that logs in with `token`.
    void addUser(const std::string& token, core::Json user);
    // A gift the room knows by its "giftid": the giftinfo of "d" frames, with its price.
    void addGift(core::Json giftinfo, const std::string& giftprice);
    // Users from rooms/users.json ({token: user}), gifts from App.Seeding.Giftstore.json,
    // the scripts rooms/script-*.json and the peer anchor rooms/peer-anchor.json (when there
    // is one) under `fixtures`; the reason when one cannot be used.
    std::optional<std::string> loadFixtures(const std::filesystem::path& fixtures);

    // The room's script from now on, in place of the one it had.
    void playScript(RoomScript script);
    // Moves script time on by `seconds`, sending every frame that falls due to its room.
    void advanceScripts(double seconds);
    // Moves script time on with real time, every `tickSeconds`, until stop().
    void startScriptClock(double tickSeconds = 0.1);

    // The scripted second anchor (PeerAnchor): it invites the anchor of its room some
    // seconds after his join, or at once with invitePeer, and answers his link frames.
    void setPeerAnchor(PeerAnchor peer);
    void invitePeer();

    std::vector<ClientId> clientsIn(const std::string& roomnumber) const;  // in connection order
    void sendToClient(ClientId client, const core::Json& frame);
    void sendToRoom(const std::string& roomnumber, const core::Json& frame);
    void sendToAll(const core::Json& frame);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::devserver
