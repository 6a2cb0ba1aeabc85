#pragma once
// Stands in for the live-room websocket server on 127.0.0.1 (ws, or wss with TlsFiles).
// It accepts websocket connections at one path (any other request gets 404), records every
// frame it receives (and each client's handshake headers), and says nothing on its own: a
// test (or the devserver program) makes it send text frames, protocol pings, websocket
// pings, close frames, drop a client without any close frame, or fall silent towards a
// client as a dead link does.
//
//   devserver::RoomSocketServer server({.path = "/room"});
//   ASSERT_TRUE(server.start());                 // server.url(): "ws://127.0.0.1:PORT/room"
//   ASSERT_TRUE(server.waitForClients(1, 5.0));
//   server.sendText(server.clients().front(), R"({"type":"ping"})");
//
// Actions on one client happen in the order they were asked for; actions on a client that
// is not connected are ignored. A layer that answers clients (the live rooms) hears each
// frame and each departure through Options::onFrame and Options::onLeft.
//
// Built on net::WebSocketServer, which shares the one Boost.Beast unit with the client.
//
// Threading: connections run on the server's own thread, and so do onFrame and onLeft,
// which may send but must not stop the server. Every operation may be called from any
// thread; frames() and clients() answer what the server has seen so far.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/LoopbackServer.h"
#include "platform/net/WebSocketServer.h"

namespace vyx::devserver {

class RoomSocketServer {
public:
    using ClientId = int;

    struct ReceivedFrame {
        using Kind = net::WebSocketServerFrame::Kind;
        ClientId client = 0;
        Kind kind = Kind::Text;
        std::string data;   // the message, the ping's or pong's payload, or the close reason
        int closeCode = 0;  // Close only; 1005 when the close frame carried no code
    };

    struct Options {
        std::string path = "/";                      // compared without the query
        std::optional<TlsFiles> tls = std::nullopt;  // wss when given
        // Told of every frame once it is recorded, and of every client that has gone.
        std::function<void(const ReceivedFrame&)> onFrame = nullptr;
        std::function<void(ClientId)> onLeft = nullptr;
    };

    RoomSocketServer();
    explicit RoomSocketServer(Options options);
    ~RoomSocketServer();
    RoomSocketServer(const RoomSocketServer&) = delete;
    RoomSocketServer& operator=(const RoomSocketServer&) = delete;

    // False when the certificate cannot be loaded or the port cannot be bound.
    bool start(int port = 0);
    // Drops every connection without a close frame and stops listening.
    void stop();

    int port() const;
    std::string url() const;  // "ws://127.0.0.1:PORT/path" (wss with TLS files)

    std::vector<ClientId> clients() const;  // connected now, oldest first
    std::vector<ReceivedFrame> frames() const;
    // The first header of that name (compared without case) in the client's handshake.
    std::optional<std::string> handshakeHeader(ClientId client, const std::string& name) const;
    // True once exactly `count` clients are connected; false after `timeoutSeconds` of
    // real time.
    bool waitForClients(size_t count, double timeoutSeconds) const;

    void sendText(ClientId client, std::string text);
    void broadcast(std::string text);
    // The room protocol's keep-alive: the text frame {"type":"ping"} to every client.
    void sendProtocolPing();
    // A websocket ping control frame; the client's pong is recorded as a Pong frame.
    void ping(ClientId client, std::string payload = {});
    void close(ClientId client, int code, std::string reason = {});
    // Ends the TCP connection without a close frame.
    void drop(ClientId client);
    // Keeps the TCP connection open but reads, answers and sends nothing more on it, as a
    // link that died without a word; stop() or drop() ends it.
    void fallSilent(ClientId client);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::devserver
