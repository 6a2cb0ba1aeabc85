#pragma once
// One HTTP (or HTTPS) server on 127.0.0.1 for a stand-in: the stand-in registers its
// routes on routes(), then start() binds a port (0: any free one) and serves on a thread
// of its own until stop() or destruction.
//
//   LoopbackServer server;
//   server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) { ... });
//   if (!server.start()) return;            // server.port(), server.baseURL()
//
// Threading: register routes before start(); route handlers run on the server's worker
// threads, several at once. start() and stop() belong to the thread that owns the server.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace vyx::devserver {

// A server certificate chain and its private key, both PEM files.
struct TlsFiles {
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
};

class LoopbackServer {
public:
    static constexpr const char* kHost = "127.0.0.1";

    explicit LoopbackServer(std::optional<TlsFiles> tls = std::nullopt);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes();

    // False when the certificate cannot be loaded or the port cannot be bound.
    bool start(int port = 0);
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:PORT/" (https with TLS files).
    std::string baseURL() const;

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_;
    int port_ = -1;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> listenEnded_;
};

}  // namespace vyx::devserver
