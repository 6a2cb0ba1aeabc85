#pragma once
// A websocket client connection (ws:// and wss://) for the app's live-room socket. It
// starts opening when made, sends text and binary frames in the order they are given, and reports
// what happens through the callbacks in WebSocketEvents, always on the main queue:
//
//   net::WebSocketEvents events;
//   events.onMessage = [weak](const std::string& data, bool binary) { ... };
//   auto socket = std::make_unique<net::WebSocket>("wss://host/room?id=7", std::move(events));
//   socket->sendText(R"({"type":"join"})");
//   socket->close(1000, "");   // goes out after the join frame
//
// Event contract: onOpen at most once, then any number of onMessage, then exactly one of
// onFailure or onClosed, and nothing after that. A stream error or a failed open is a
// failure; a close frame from the server is onClosed with its code (1005 when it carried
// none); a connection that ends without a close frame is onClosed with 1001. A callback
// may destroy the socket.
//
// A dead link is noticed: once open, the socket pings the server every
// Options::pingIntervalSeconds, and when neither a pong nor any other frame has arrived for
// Options::silenceLimitSeconds it drops the connection and reports onClosed with 1001, the
// same as a connection that ended, so the owner's reconnect road starts. Both run in real
// time, whatever clock the run loop follows.
//
// Sending before the connection is open queues the frame until it opens; sending after
// close() is ignored. close() goes out after every frame queued before it. Ping control
// frames from the server are answered by the connection itself. After close(), onClosed
// carries the code of the server's answering close frame.
//
// TLS verifies the server's certificate chain (the system's certificates, or only those in
// Options::caFile) and that the certificate names the URL's host; it cannot be turned off.
//
// Destroying the socket stops all events at once. Frames already queued still go out,
// followed by the close the owner asked for, or a 1001 close when it asked for none; the
// connection finishes in the background. The program's end never waits for a connection:
// one still looking up its host (which a DNS server that never answers can hold for a
// minute) is abandoned with the process.
//
// Threading: make, use and destroy a WebSocket on the main thread. The connections of all
// sockets run on one shared I/O thread; the callbacks run on the main queue, and whatever
// they hold is released there.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vyx::net {

struct WebSocketEvents {
    std::function<void()> onOpen;
    std::function<void(const std::string& data, bool binary)> onMessage;
    std::function<void(const std::string& error)> onFailure;
    std::function<void(int code, const std::string& reason)> onClosed;
};

struct WebSocketOptions {
    std::string caFile = {};  // PEM file of trusted CAs; empty: the system's certificates
    // Added to the opening handshake; a line break in one fails the socket.
    std::vector<std::pair<std::string, std::string>> headers = {};
    double pingIntervalSeconds = 10;
    double silenceLimitSeconds = 30;
    // A message from the server longer than this fails the connection before it is kept
    // whole (the socket sends close 1009); room frames are a few kilobytes.
    size_t maxMessageBytes = 1 << 20;
};

class WebSocket {
public:
    using Options = WebSocketOptions;

    WebSocket(const std::string& url, WebSocketEvents events, Options options = {});
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    void sendText(std::string text);
    void sendBinary(std::string bytes);
    void close(int code = 1000, std::string reason = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::net
