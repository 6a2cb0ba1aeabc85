#include "devserver/LoopbackServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>

namespace vyx::devserver {
namespace loopback_server_cpp {

// Enough workers that requests held open by a test (a slow reply) and clients keeping
// idle connections don't queue the others.
constexpr std::size_t kWorkerThreads = 16;
// An idle kept-alive connection holds a worker this long; it also bounds how long stop()
// waits for such connections.
constexpr time_t kKeepAliveSeconds = 1;

// httplib 0.11 listens with a backlog of 5, compiled into the library: a burst of
// connections beyond that has its SYNs dropped and retried a second later. Listening again
// on the bound socket widens the queue. (Only a derived class may name the socket.)
struct BacklogWidener : httplib::Server {
    static void widen(httplib::Server& server) { ::listen(server.*(&BacklogWidener::svr_sock_), SOMAXCONN); }
};

std::unique_ptr<httplib::Server> makeServer(const std::optional<TlsFiles>& tls) {
    std::unique_ptr<httplib::Server> server;
    if (tls) {
        server = std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->privateKey.c_str());
    } else {
        server = std::make_unique<httplib::Server>();
    }
    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    // A reply goes out in several writes; without this each waits for the client's delayed ACK.
    server->set_tcp_nodelay(true);
    return server;
}

}  // namespace loopback_server_cpp

LoopbackServer::LoopbackServer(std::optional<TlsFiles> tls)
    : server_(loopback_server_cpp::makeServer(tls)), tls_(tls.has_value()) {}

LoopbackServer::~LoopbackServer() { stop(); }

httplib::Server& LoopbackServer::routes() { return *server_; }

bool LoopbackServer::start(int port) {
    if (thread_.joinable() || !server_->is_valid()) return false;
    if (port == 0) {
        port_ = server_->bind_to_any_port(kHost);
    } else {
        port_ = server_->bind_to_port(kHost, port) ? port : -1;
    }
    if (port_ < 0) return false;
    loopback_server_cpp::BacklogWidener::widen(*server_);
    listenEnded_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([server = server_.get(), ended = listenEnded_] {
        server->listen_after_bind();
        *ended = true;
    });
    return true;
}

void LoopbackServer::stop() {
    if (!thread_.joinable()) return;
    // httplib's stop() does nothing until the listening loop has begun, and 0.11 offers no
    // way to wait for that, so wait for it here (it begins at once).
    while (!server_->is_running() && !*listenEnded_) std::this_thread::yield();
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::baseURL() const {
    return std::string(tls_ ? "https://" : "http://") + kHost + ":" + std::to_string(port_) + "/";
}

}  // namespace vyx::devserver
