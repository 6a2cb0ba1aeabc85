#pragma once
// A small websocket server on 127.0.0.1 (ws, or wss with a certificate) for the stand-ins
// that play the app's counterparts: the devserver's room socket is built on it. It lives
// beside WebSocket only so that both share the one Boost.Beast translation unit, which
// costs a minute and gigabytes to compile.
//
// It accepts upgrades at one path (compared without the query; any other request gets
// 404), reports what its clients do through WebSocketServerEvents, answers pings as the
// protocol asks, and sends nothing else unless told to. Actions on one client happen in
// the order they were asked for; actions on a client that is not connected are ignored.
//
//   net::WebSocketServer server({.path = "/room"}, {.onFrame = [](int client, auto frame) { ... }});
//   if (!server.start()) return;                      // server.port()
//   server.sendText(client, R"({"type":"ping"})");
//
// Threading: connections and the events run on the server's own thread. Every operation
// may be called from any thread; stop() (also run by the destructor) waits for that thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vyx::net {

struct WebSocketServerFrame {
    enum class Kind { Text, Binary, Ping, Pong, Close };
    Kind kind = Kind::Text;
    std::string data;   // the message, the ping's or pong's payload, or the close reason
    int closeCode = 0;  // Close only; 1005 when the close frame carried no code
};

struct WebSocketServerEvents {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    std::function<void(int client, Headers handshakeHeaders)> onJoined = nullptr;
    std::function<void(int client, WebSocketServerFrame frame)> onFrame = nullptr;
    std::function<void(int client)> onLeft = nullptr;
};

struct WebSocketServerOptions {
    std::string path = "/";
    // Both PEM files given: wss.
    std::filesystem::path certificate = {};
    std::filesystem::path privateKey = {};
};

class WebSocketServer {
public:
    WebSocketServer(WebSocketServerOptions options, WebSocketServerEvents events);
    ~WebSocketServer();
    WebSocketServer(const WebSocketServer&) = delete;
    WebSocketServer& operator=(const WebSocketServer&) = delete;

    // False when the certificate cannot be loaded or the port cannot be bound.
    bool start(int port = 0);
    // Drops every connection without a close frame and stops listening.
    void stop();

    int port() const;
    bool secure() const;

    // A client of nullopt: every client.
    void sendText(std::optional<int> client, std::string text);
    void ping(int client, std::string payload);
    void close(int client, int code, std::string reason);
    // Ends the TCP connection without a close frame.
    void drop(int client);
    // Keeps the TCP connection open but reads, answers and sends nothing more on it, as a
    // link that died without a word; drop() or stop() ends it.
    void fallSilent(int client);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::net
