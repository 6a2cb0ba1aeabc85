/*
 * Wraps a websocket server and keeps a record of what its clients did, so that a test can read it
 * while the connections run on another thread. Network events enter through three callbacks set up
 * in Impl's constructor, which update the lists under one mutex and pass frames and departures on
 * to the owner's hooks. The queries copy from those lists under the same mutex, and waitForClients
 * sleeps until a join or a departure changes the count. Sending and closing go straight to the
 * wrapped server.
 */
#include "devserver/RoomSocketServer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/core/Text.h"

namespace vyx::devserver {

// What the server has seen, kept for tests that read it from any thread.
struct RoomSocketServer::Impl {
    Options options;
    mutable std::mutex mutex;  // guards the fields below
    mutable std::condition_variable changed;
    std::vector<ClientId> clients;
    std::vector<ReceivedFrame> frames;
    // Entries stay after a client has left, so its handshake can still be asked for.
    std::map<ClientId, net::WebSocketServerEvents::Headers> handshakes;
    // Last, so it stops (and its events end) before the fields above go.
    std::unique_ptr<net::WebSocketServer> server;

    // The callbacks capture this, so an Impl must keep its address for life; RoomSocketServer
    // holds it by unique_ptr. The options are kept whole because url() and the callbacks read them
    // later.
    explicit Impl(Options givenOptions) : options(std::move(givenOptions)) {
        net::WebSocketServerOptions serverOptions{.path = options.path};
        if (options.tls) {
            serverOptions.certificate = options.tls->certificate;
            serverOptions.privateKey = options.tls->privateKey;
        }
        net::WebSocketServerEvents events;
        events.onJoined = [this](int client, net::WebSocketServerEvents::Headers headers) {
            {
                // Both are stored under one lock, so a client seen in clients() already has its
                // handshake on record.
                std::lock_guard lock(mutex);
                clients.push_back(client);
                handshakes[client] = std::move(headers);
            }
            changed.notify_all();
        };
        events.onLeft = [this](int client) {
            {
                std::lock_guard lock(mutex);
                std::erase(clients, client);
            }
            changed.notify_all();
            // Called with the mutex released and the client already off the list, so the hook may
            // use clients() or frames() without blocking itself.
            if (options.onLeft) options.onLeft(client);
        };
        events.onFrame = [this](int client, net::WebSocketServerFrame frame) {
            ReceivedFrame received{client, frame.kind, std::move(frame.data), frame.closeCode};
            // Handled before it is on record, so whoever sees the frame also sees what it
            // did (a join has made its sender a member of the room).
            if (options.onFrame) options.onFrame(received);
            {
                // No notify follows, because the one wait on this condition looks at the client
                // count alone.
                std::lock_guard lock(mutex);
                frames.push_back(received);
            }
        };
        server = std::make_unique<net::WebSocketServer>(std::move(serverOptions), std::move(events));
    }
};

RoomSocketServer::RoomSocketServer() : RoomSocketServer(Options{}) {}

RoomSocketServer::RoomSocketServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defined where Impl is complete, as unique_ptr needs the full type to delete it.
RoomSocketServer::~RoomSocketServer() = default;

bool RoomSocketServer::start(int port) {
    return impl_->server->start(port);
}

void RoomSocketServer::stop() {
    impl_->server->stop();
}

int RoomSocketServer::port() const {
    return impl_->server->port();
}

std::string RoomSocketServer::url() const {
    // The path follows the port directly, so it has to begin with "/".
    return std::string(impl_->server->secure() ? "wss" : "ws") + "://" + LoopbackServer::kHost + ":" +
           std::to_string(port()) + impl_->options.path;
}

std::vector<RoomSocketServer::ClientId> RoomSocketServer::clients() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->clients;
}

std::vector<RoomSocketServer::ReceivedFrame> RoomSocketServer::frames() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->frames;
}

std::optional<std::string> RoomSocketServer::handshakeHeader(ClientId client, const std::string& name) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->handshakes.find(client);
    // An unknown client and an absent header give the same nullopt.
    if (it == impl_->handshakes.end()) return std::nullopt;
    const std::string wanted = core::text::asciiLowercased(name);
    for (const auto& [key, value] : it->second)
        if (core::text::asciiLowercased(key) == wanted) return value;
    return std::nullopt;
}

bool RoomSocketServer::waitForClients(size_t count, double timeoutSeconds) const {
    std::unique_lock lock(impl_->mutex);
    // The predicate is tested before sleeping and after each wake, so a count already reached
    // returns at once. It asks for equality: waiting for 1 while 2 are connected goes on until one
    // leaves, and waiting for 0 until all have gone.
    return impl_->changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                   [&] { return impl_->clients.size() == count; });
}

void RoomSocketServer::sendText(ClientId client, std::string text) {
    impl_->server->sendText(client, std::move(text));
}

void RoomSocketServer::broadcast(std::string text) {
    // A nullopt in place of the client addresses all of them.
    impl_->server->sendText(std::nullopt, std::move(text));
}

void RoomSocketServer::sendProtocolPing() {
    broadcast(R"({"type":"ping"})");
}

void RoomSocketServer::ping(ClientId client, std::string payload) {
    impl_->server->ping(client, std::move(payload));
}

void RoomSocketServer::close(ClientId client, int code, std::string reason) {
    impl_->server->close(client, code, std::move(reason));
}

void RoomSocketServer::drop(ClientId client) {
    impl_->server->drop(client);
}

void RoomSocketServer::fallSilent(ClientId client) {
    impl_->server->fallSilent(client);
}

}  // namespace vyx::devserver
