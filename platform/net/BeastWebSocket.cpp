// The websocket client over Boost.Beast. This is the only platform file that includes
// Beast: it costs a minute and a gigabyte to compile, so it stays out of unity batches.
#include <utility>  // g++ 12: must come before the first Asio header

#include "platform/net/WebSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <openssl/ssl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"

namespace vyx::net {
namespace beast_web_socket_cpp {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// Bounds the TCP connect and the TLS handshake together (resolving has the system
// resolver's own limits). Beast's suggested client timeouts then bound the websocket
// handshake and the closing handshake.
constexpr auto kConnectTimeout = std::chrono::seconds(30);

constexpr int kGoingAway = 1001;
constexpr int kNoStatusReceived = 1005;
constexpr size_t kMaxCloseReason = 123;  // what fits in a close frame after its code

struct Endpoint {
    bool secure = false;
    std::string host;       // without the brackets of an IPv6 literal
    std::string port;
    std::string authority;  // as written in the URL; the Host header
    std::string target;     // path and query
};

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string lowercased(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool validPort(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const int port = std::stoi(text);
    return port > 0 && port <= 65535;
}

// scheme://host[:port][/path][?query][#fragment]; user info is not supported. Spaces and
// control characters are refused outright: they would end up in the request line.
std::optional<Endpoint> parseUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0 || !isAsciiLetter(url[0])) return std::nullopt;
    Endpoint endpoint;
    const std::string scheme = lowercased(url.substr(0, schemeEnd));
    if (scheme == "wss")
        endpoint.secure = true;
    else if (scheme != "ws")
        return std::nullopt;

    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    endpoint.authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const std::string& authority = endpoint.authority;
    if (authority.find('@') != std::string::npos) return std::nullopt;

    std::string port;
    bool hasPort = false;
    if (!authority.empty() && authority[0] == '[') {
        const size_t bracket = authority.find(']');
        if (bracket == std::string::npos) return std::nullopt;
        endpoint.host = authority.substr(1, bracket - 1);
        const std::string rest = authority.substr(bracket + 1);
        if (!rest.empty() && rest[0] != ':') return std::nullopt;
        hasPort = !rest.empty();
        if (hasPort) port = rest.substr(1);
    } else {
        const size_t colon = authority.find(':');
        endpoint.host = authority.substr(0, colon);
        hasPort = colon != std::string::npos;
        if (hasPort) port = authority.substr(colon + 1);
    }
    if (endpoint.host.empty() || (hasPort && !validPort(port))) return std::nullopt;
    endpoint.port = hasPort ? port : (endpoint.secure ? "443" : "80");

    std::string target = authorityEnd == std::string::npos ? "" : url.substr(authorityEnd);
    target = target.substr(0, target.find('#'));
    if (target.empty() || target[0] != '/') target.insert(0, "/");
    endpoint.target = target;
    return endpoint;
}

// A close reason longer than a close frame holds is cut at a character boundary.
std::string clippedCloseReason(std::string reason) {
    if (reason.size() <= kMaxCloseReason) return reason;
    size_t length = kMaxCloseReason;
    while (length > 0 && (static_cast<unsigned char>(reason[length]) & 0xC0) == 0x80) --length;
    reason.resize(length);
    return reason;
}

bool isIpAddress(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// The one I/O thread of every websocket. It lives until the program ends; the main queue
// it posts to is made first, so it is destroyed after this thread has stopped.
class IoThread {
public:
    static asio::io_context& context() {
        static IoThread shared;
        return shared.context_;
    }

private:
    IoThread() : work_(asio::make_work_guard(context_)) {
        core::RunLoop::main();
        core::mainQueue();
        thread_ = std::thread([this] { context_.run(); });
    }
    ~IoThread() {
        work_.reset();
        context_.stop();
        thread_.join();
    }

    asio::io_context context_{1};
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::thread thread_;
};

struct Outgoing {
    enum class Kind { Text, Binary, Close };
    Kind kind = Kind::Text;
    std::string data;  // the frame, or the close reason
    int code = 0;      // Close only
};

// How often to ping, and how long a silent server is given before the link counts as dead.
struct Liveness {
    std::chrono::steady_clock::duration pingInterval;
    std::chrono::steady_clock::duration silenceLimit;
};

std::chrono::steady_clock::duration seconds(double value) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(value, 0.001)));
}

using Headers = std::vector<std::pair<std::string, std::string>>;

// What the owner's WebSocket and the I/O side share: the frames waiting to go out.
class Session {
public:
    virtual ~Session() = default;
    virtual void start() = 0;
    virtual void pump() = 0;  // I/O thread: send what is queued, in order

    void enqueue(Outgoing item) {  // any thread
        std::lock_guard lock(mutex_);
        outbox_.push_back(std::move(item));
    }

protected:
    std::optional<Outgoing> takeNext() {
        std::lock_guard lock(mutex_);
        if (outbox_.empty()) return std::nullopt;
        Outgoing item = std::move(outbox_.front());
        outbox_.pop_front();
        return item;
    }
    void discardQueued() {
        std::lock_guard lock(mutex_);
        outbox_.clear();
    }

private:
    std::mutex mutex_;
    std::deque<Outgoing> outbox_;
};

using EventCall = std::function<void(WebSocketEvents&)>;

// Runs on the main queue, and only while the owner still holds its events.
void deliver(const std::weak_ptr<WebSocketEvents>& events, EventCall call) {
    core::mainQueue().async([events, call = std::move(call)] {
        if (auto alive = events.lock()) call(*alive);
    });
}

void deliverFailure(const std::weak_ptr<WebSocketEvents>& events, std::string error) {
    deliver(events, [error = std::move(error)](WebSocketEvents& e) {
        if (e.onFailure) e.onFailure(error);
    });
}

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// One connection's life on the I/O thread. Every handler holds the connection, so it
// outlives its owner until the last operation has ended.
template <class Stream>
class Connection final : public Session, public std::enable_shared_from_this<Connection<Stream>> {
public:
    static constexpr bool kSecure = std::is_same_v<Stream, TlsStream>;

    template <class... StreamArgs>
    Connection(Endpoint endpoint, Headers headers, Liveness liveness, std::weak_ptr<WebSocketEvents> events,
               std::shared_ptr<asio::ssl::context> tls, StreamArgs&&... streamArgs)
        : endpoint_(std::move(endpoint)),
          headers_(std::move(headers)),
          liveness_(liveness),
          events_(std::move(events)),
          tls_(std::move(tls)),
          resolver_(IoThread::context()),
          ws_(IoThread::context(), std::forward<StreamArgs>(streamArgs)...),
          pingTimer_(IoThread::context()),
          silenceTimer_(IoThread::context()) {}

    void start() override {
        resolver_.async_resolve(endpoint_.host, endpoint_.port,
                                [self = this->shared_from_this()](beast::error_code ec,
                                                                  tcp::resolver::results_type results) {
                                    self->onResolve(ec, results);
                                });
    }

    // Frames, pings and the close go out one at a time.
    void pump() override {
        if (state_ == State::Finished) return discardQueued();
        if (state_ != State::Open || writing_ || pinging_) return;
        auto next = takeNext();
        if (!next) return;
        writing_ = true;
        auto self = this->shared_from_this();
        if (next->kind == Outgoing::Kind::Close) {
            state_ = State::Closing;
            websocket::close_reason reason(static_cast<uint16_t>(next->code));
            reason.reason = clippedCloseReason(std::move(next->data));
            ws_.async_close(reason, [self](beast::error_code ec) { self->onClose(ec); });
        } else {
            sending_ = std::move(next->data);
            ws_.text(next->kind == Outgoing::Kind::Text);
            ws_.async_write(asio::buffer(sending_), [self](beast::error_code ec, size_t) { self->onWrite(ec); });
        }
    }

private:
    enum class State { Opening, Open, Closing, Finished };

    void onResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
        if (ec) return fail("resolve", ec);
        auto& socket = beast::get_lowest_layer(ws_);
        socket.expires_after(kConnectTimeout);
        socket.async_connect(results, [self = this->shared_from_this()](beast::error_code ec,
                                                                       const tcp::endpoint&) {
            self->onConnect(ec);
        });
    }

    void onConnect(beast::error_code ec) {
        if (ec) return fail("connect", ec);
        if constexpr (kSecure) {
            auto& tls = ws_.next_layer();
            // Server name indication carries host names only, never address literals.
            if (!isIpAddress(endpoint_.host) && !SSL_set_tlsext_host_name(tls.native_handle(), endpoint_.host.c_str()))
                return finishWithFailure("TLS: cannot set the server name");
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(endpoint_.host));
            tls.async_handshake(asio::ssl::stream_base::client,
                                [self = this->shared_from_this()](beast::error_code ec) {
                                    if (ec) return self->fail("TLS handshake", ec);
                                    self->startHandshake();
                                });
        } else {
            startHandshake();
        }
    }

    void startHandshake() {
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws_.set_option(websocket::stream_base::decorator([headers = headers_](websocket::request_type& request) {
            for (const auto& [name, value] : headers) request.set(name, value);
        }));
        ws_.async_handshake(endpoint_.authority, endpoint_.target,
                            [self = this->shared_from_this()](beast::error_code ec) { self->onHandshake(ec); });
    }

    void onHandshake(beast::error_code ec) {
        if (ec) return fail("handshake", ec);
        state_ = State::Open;
        deliver(events_, [](WebSocketEvents& e) {
            if (e.onOpen) e.onOpen();
        });
        // Pongs and the server's own pings count as signs of life; the stream outlives it.
        ws_.control_callback([this](websocket::frame_type, beast::string_view) { heard(); });
        heard();
        schedulePing();
        watchSilence();
        read();
        pump();
    }

    void heard() { lastHeard_ = std::chrono::steady_clock::now(); }

    void schedulePing() {
        pingTimer_.expires_after(liveness_.pingInterval);
        pingTimer_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (ec || self->state_ != State::Open) return;
            self->ping();
            self->schedulePing();
        });
    }

    // A frame on its way out already shows whether the link moves; no ping joins it.
    void ping() {
        if (writing_ || pinging_) return;
        pinging_ = true;
        ws_.async_ping({}, [self = this->shared_from_this()](beast::error_code ec) {
            self->pinging_ = false;
            if (ec) return self->end("ping", ec);
            self->pump();
        });
    }

    void watchSilence() {
        silenceTimer_.expires_at(lastHeard_ + liveness_.silenceLimit);
        silenceTimer_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (ec || self->state_ == State::Finished) return;
            if (std::chrono::steady_clock::now() - self->lastHeard_ >= self->liveness_.silenceLimit)
                return self->finish(kGoingAway, "");
            self->watchSilence();
        });
    }

    void read() {
        ws_.async_read(received_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            self->onRead(ec);
        });
    }

    void onRead(beast::error_code ec) {
        if (ec) return end("read", ec);
        heard();
        std::string data = beast::buffers_to_string(received_.data());
        received_.consume(received_.size());
        deliver(events_, [data = std::move(data), binary = ws_.got_binary()](WebSocketEvents& e) {
            if (e.onMessage) e.onMessage(data, binary);
        });
        read();
    }

    void onWrite(beast::error_code ec) {
        writing_ = false;
        sending_.clear();
        if (ec) return end("write", ec);
        pump();
    }

    void onClose(beast::error_code ec) {
        writing_ = false;
        if (ec) return end("close", ec);
        finishClosed();
    }

    // An operation of an open connection ended with an error.
    void end(const char* stage, beast::error_code ec) {
        if (state_ == State::Finished) return;
        if (ec == websocket::error::closed) return finishClosed();
        if (endedWithoutCloseFrame(ec)) return finish(kGoingAway, "");
        fail(stage, ec);
    }

    static bool endedWithoutCloseFrame(beast::error_code ec) {
        return ec == asio::error::eof || ec == asio::error::connection_reset ||
               ec == asio::error::connection_aborted || ec == asio::error::broken_pipe ||
               ec == asio::ssl::error::stream_truncated;
    }

    void finishClosed() {
        const auto& reason = ws_.reason();
        const int code = reason.code == websocket::close_code::none ? kNoStatusReceived : reason.code;
        finish(code, std::string(reason.reason.data(), reason.reason.size()));
    }

    void finish(int code, std::string reason) {
        if (state_ == State::Finished) return;
        deliver(events_, [code, reason = std::move(reason)](WebSocketEvents& e) {
            if (e.onClosed) e.onClosed(code, reason);
        });
        shutDown();
    }

    void fail(const char* stage, beast::error_code ec) {
        if (state_ == State::Finished) return;
        finishWithFailure(std::string(stage) + ": " + ec.message());
    }

    void finishWithFailure(std::string error) {
        deliverFailure(events_, std::move(error));
        shutDown();
    }

    // Ends whatever is still pending; their handlers find the connection finished.
    void shutDown() {
        state_ = State::Finished;
        discardQueued();
        pingTimer_.cancel();
        silenceTimer_.cancel();
        beast::get_lowest_layer(ws_).close();
    }

    const Endpoint endpoint_;
    const Headers headers_;
    const Liveness liveness_;
    const std::weak_ptr<WebSocketEvents> events_;
    const std::shared_ptr<asio::ssl::context> tls_;  // must outlive ws_
    tcp::resolver resolver_;
    Stream ws_;
    beast::flat_buffer received_;
    std::string sending_;
    asio::steady_timer pingTimer_;
    asio::steady_timer silenceTimer_;
    std::chrono::steady_clock::time_point lastHeard_;
    State state_ = State::Opening;
    bool writing_ = false;
    bool pinging_ = false;
};

// Trust the system's certificates, or only the given CA file. Answers null when the CA
// file cannot be read.
std::shared_ptr<asio::ssl::context> makeTlsContext(const WebSocket::Options& options, std::string& error) {
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
    boost::system::error_code ec;
    context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                             asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                             asio::ssl::context::no_tlsv1_1,
                         ec);
    if (options.caFile.empty())
        context->set_default_verify_paths(ec);
    else
        context->load_verify_file(options.caFile, ec);
    if (ec) {
        error = "TLS: cannot load the trusted certificates: " + ec.message();
        return nullptr;
    }
    context->set_verify_mode(asio::ssl::verify_peer);
    return context;
}

std::shared_ptr<Session> makeSession(const std::string& url, const WebSocket::Options& options,
                                     const std::weak_ptr<WebSocketEvents>& events, std::string& error) {
    auto endpoint = parseUrl(url);
    if (!endpoint) {
        error = "invalid websocket URL: " + url;
        return nullptr;
    }
    for (const auto& [name, value] : options.headers) {
        if ((name + value).find_first_of("\r\n") != std::string::npos) {
            error = "handshake header " + name + " holds a line break";
            return nullptr;
        }
    }
    const Liveness liveness{seconds(options.pingIntervalSeconds), seconds(options.silenceLimitSeconds)};
    if (!endpoint->secure)
        return std::make_shared<Connection<PlainStream>>(std::move(*endpoint), options.headers, liveness, events,
                                                         nullptr);
    auto tls = makeTlsContext(options, error);
    if (!tls) return nullptr;
    auto& context = *tls;
    return std::make_shared<Connection<TlsStream>>(std::move(*endpoint), options.headers, liveness, events,
                                                   std::move(tls), context);
}

}  // namespace beast_web_socket_cpp

namespace detail = beast_web_socket_cpp;

struct WebSocket::Impl {
    std::shared_ptr<WebSocketEvents> events;
    std::shared_ptr<detail::Session> session;  // null when the socket could not be made
    bool closeRequested = false;

    void send(detail::Outgoing item) {
        session->enqueue(std::move(item));
        boost::asio::post(detail::IoThread::context(), [session = session] { session->pump(); });
    }

    void sendFrame(detail::Outgoing frame) {
        if (session && !closeRequested) send(std::move(frame));
    }
};

WebSocket::WebSocket(const std::string& url, WebSocketEvents events, Options options) : impl_(std::make_unique<Impl>()) {
    impl_->events = std::make_shared<WebSocketEvents>(std::move(events));
    std::string error;
    impl_->session = detail::makeSession(url, options, impl_->events, error);
    if (!impl_->session) {
        detail::deliverFailure(impl_->events, std::move(error));
        return;
    }
    boost::asio::post(detail::IoThread::context(), [session = impl_->session] { session->start(); });
}

WebSocket::~WebSocket() {
    if (impl_->session && !impl_->closeRequested) impl_->send({detail::Outgoing::Kind::Close, "", detail::kGoingAway});
}

void WebSocket::sendText(std::string text) {
    impl_->sendFrame({detail::Outgoing::Kind::Text, std::move(text)});
}

void WebSocket::sendBinary(std::string bytes) {
    impl_->sendFrame({detail::Outgoing::Kind::Binary, std::move(bytes)});
}

void WebSocket::close(int code, std::string reason) {
    if (!impl_->session || impl_->closeRequested) return;
    impl_->closeRequested = true;
    impl_->send({detail::Outgoing::Kind::Close, std::move(reason), code});
}

}  // namespace vyx::net
