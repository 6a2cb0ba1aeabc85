// The websocket client, and the loopback server the stand-ins use, over Boost.Beast. This
// is the only file that includes Beast: it costs a minute and a gigabyte to compile, so it
// stays out of unity batches, and client and server share its stream instantiations.
#include <utility>  // g++ 12: must come before the first Asio header

#include "platform/net/HeaderLines.h"
#include "platform/net/WebSocket.h"
#include "platform/net/WebSocketServer.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <openssl/ssl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"

namespace vyx::net {
namespace beast_web_socket_cpp {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// Bounds the TCP connect and the TLS handshake together (resolving has the system
// resolver's own limits). Beast's suggested client timeouts then bound the websocket
// handshake and the closing handshake.
constexpr auto kConnectTimeout = std::chrono::seconds(30);

// Used in two ways: the code sent when the owner is destroyed without closing, and the code
// reported to the owner when the link ends or falls silent with no close frame.
constexpr int kGoingAway = 1001;
// A code the websocket protocol reserves for reporting that a close frame carried no code. It is
// handed to callbacks and records and must not be put into a frame.
constexpr int kNoStatusReceived = 1005;
// A control frame carries at most 125 bytes, and the close code takes 2 of them.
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

// The length check comes before the conversion, so std::stoi sees at most 99999 and cannot
// overflow. 0 and 65536 are refused; leading zeros are accepted.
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
    // Read as unsigned, since a byte above 0x7F held in a signed char would be negative and count
    // as a control character.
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
    // Without a path, query or fragment this is npos, and the length computed from it on the next
    // line simply reaches to the end of the URL.
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    endpoint.authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const std::string& authority = endpoint.authority;
    if (authority.find('@') != std::string::npos) return std::nullopt;

    std::string port;
    bool hasPort = false;
    // An IPv6 literal is full of colons, so its port can be looked for only after the closing
    // bracket. Whatever follows the bracket must be nothing or a colon with a port.
    if (!authority.empty() && authority[0] == '[') {
        const size_t bracket = authority.find(']');
        if (bracket == std::string::npos) return std::nullopt;
        endpoint.host = authority.substr(1, bracket - 1);
        const std::string rest = authority.substr(bracket + 1);
        if (!rest.empty() && rest[0] != ':') return std::nullopt;
        hasPort = !rest.empty();
        if (hasPort) port = rest.substr(1);
    } else {
        // Takes the first colon, so an IPv6 address without brackets does not get through: ::1
        // gives an empty host, and 2001:db8::1 gives the port text db8::1. Both fail the check
        // below.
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
    // At this point the reason is longer than 123 bytes, so index 123 exists. It is the first byte
    // to be cut: while it is a UTF-8 continuation byte, the cut moves back. With 121 ASCII letters
    // followed by a three-byte character, the cut goes from 123 to 121 and the character is
    // dropped whole.
    size_t length = kMaxCloseReason;
    while (length > 0 && (static_cast<unsigned char>(reason[length]) & 0xC0) == 0x80) --length;
    reason.resize(length);
    return reason;
}

// Expects an IPv6 address without its brackets, as Endpoint holds it.
bool isIpAddress(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// The one I/O thread of every websocket. It lives until the program ends; the main queue
// it posts to is made first, so it is destroyed after this thread has stopped.
//
// Its context is never destroyed. Destroying it joins Asio's resolver thread, which waits
// for a name lookup in flight to end: with a DNS server that never answers, the system
// resolver's time-outs (seconds) would hold the program's end. So at the end only the I/O
// thread stops, and a lookup still running is abandoned with the process, as an HTTP
// transfer's is.
class IoThread {
public:
    // The thread starts with the first call, from whichever thread makes it; initialising a
    // function's static is thread-safe. Since this is the only thread that runs the context,
    // handlers never overlap and the connections need no locks for their own state.
    static asio::io_context& context() {
        static IoThread shared;
        return shared.context_;
    }

private:
    // The work guard is there before the thread starts; without it run() would return at once on a
    // context that has nothing to do, and later posts would stay unhandled.
    IoThread() : context_(*new asio::io_context(1)), work_(asio::make_work_guard(context_)) {
        core::RunLoop::main();
        core::mainQueue();
        thread_ = std::thread([this] { context_.run(); });
    }
    ~IoThread() {
        // Dropping the guard alone would leave run() waiting for open connections, so the context
        // is stopped too. The join then waits only for the handler in progress, after which
        // nothing more is posted to the main queue.
        work_.reset();
        context_.stop();
        thread_.join();
    }

    asio::io_context& context_;  // never deleted (above)
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::thread thread_;
};

// One item of a session's queue. A close travels in the same queue as the frames, so frames sent
// before it still go out first.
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

// Raises anything below a millisecond to one millisecond: a setting of 0 or less would otherwise
// make a timer that rearms itself fire without pause.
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

    // Only stores the item. The caller must also have pump() run on the I/O thread, or the item
    // waits until some other operation ends and pumps.
    void enqueue(Outgoing item) {  // any thread
        std::lock_guard lock(mutex_);
        outbox_.push_back(std::move(item));
    }

protected:
    // Moves the item out under the lock and lets go of it before the write starts, so a thread
    // that enqueues does not wait for the network.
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
    // The weak pointer is locked when the call runs and not when it is queued, so events still
    // queued when the owner goes are dropped. While a callback runs, the lock keeps the events
    // alive, even if that callback destroys the owner.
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

// Every operation completes into one of these two handler types, so Beast's composed
// operations are instantiated once per stream type and not once per call site, client and
// server alike: most of this unit's compile time and memory goes into those instantiations.
using Done = std::function<void(beast::error_code)>;
using DoneWithSize = std::function<void(beast::error_code, size_t)>;

// One connection's life on the I/O thread. Every handler holds the connection, so it
// outlives its owner until the last operation has ended.
template <class Stream>
class Connection final : public Session, public std::enable_shared_from_this<Connection<Stream>> {
public:
    static constexpr bool kSecure = std::is_same_v<Stream, TlsStream>;

    // The extra arguments go to the stream below the websocket: none for a plain one, the TLS
    // context for a secure one. The connection must be made by make_shared, because the
    // asynchronous steps call shared_from_this; that is also why connecting begins in start() and
    // not here.
    template <class... StreamArgs>
    Connection(Endpoint endpoint, Headers headers, Liveness liveness, size_t maxMessageBytes,
               std::weak_ptr<WebSocketEvents> events, std::shared_ptr<asio::ssl::context> tls,
               StreamArgs&&... streamArgs)
        : endpoint_(std::move(endpoint)),
          headers_(std::move(headers)),
          liveness_(liveness),
          maxMessageBytes_(maxMessageBytes),
          events_(std::move(events)),
          tls_(std::move(tls)),
          resolver_(IoThread::context()),
          ws_(IoThread::context(), std::forward<StreamArgs>(streamArgs)...),
          pingTimer_(IoThread::context()),
          silenceTimer_(IoThread::context()) {}

    // Begins the chain of resolve, connect, TLS handshake for a secure stream, and websocket
    // handshake. Each step starts the next from its completion handler, and an error in one of
    // them ends the chain through fail(). To be called once, on the I/O thread.
    void start() override {
        resolver_.async_resolve(endpoint_.host, endpoint_.port,
                                [self = this->shared_from_this()](beast::error_code ec,
                                                                  tcp::resolver::results_type results) {
                                    self->onResolve(ec, results);
                                });
    }

    // Frames, pings and the close go out one at a time.
    void pump() override {
        // Items may still arrive after the end, since the owner does not know of it yet; they are
        // thrown away so the queue does not grow.
        if (state_ == State::Finished) return discardQueued();
        // Returning here loses nothing. While the connection is opening, items wait for
        // onHandshake to pump; while a write or ping is under way, its completion handler pumps
        // again.
        if (state_ != State::Open || writing_ || pinging_) return;
        auto next = takeNext();
        if (!next) return;
        writing_ = true;
        auto self = this->shared_from_this();
        if (next->kind == Outgoing::Kind::Close) {
            // From here on nothing more is taken from the queue, so the close frame is the last
            // thing sent. writing_ stays set until onClose, which also keeps pings away.
            state_ = State::Closing;
            websocket::close_reason reason(static_cast<uint16_t>(next->code));
            reason.reason = clippedCloseReason(std::move(next->data));
            ws_.async_close(reason, Done([self](beast::error_code ec) { self->onClose(ec); }));
        } else {
            // The write refers to these bytes and does not copy them, so they live in a member
            // until onWrite clears it. text() sets the type of the next message and therefore has
            // to come before the write.
            sending_ = std::move(next->data);
            ws_.text(next->kind == Outgoing::Kind::Text);
            ws_.async_write(asio::buffer(sending_), DoneWithSize([self](beast::error_code ec, size_t) { self->onWrite(ec); }));
        }
    }

private:
    enum class State { Opening, Open, Closing, Finished };

    void onResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
        if (ec) return fail("resolve", ec);
        auto& socket = beast::get_lowest_layer(ws_);
        // The limit stays in force across the connect and the TLS handshake until startHandshake
        // lifts it. An expiry ends the pending step with an error, which is then reported as that
        // step's failure.
        socket.expires_after(kConnectTimeout);
        socket.async_connect(results, [self = this->shared_from_this()](beast::error_code ec,
                                                                       const tcp::endpoint&) {
            self->onConnect(ec);
        });
    }

    void onConnect(beast::error_code ec) {
        if (ec) return fail("connect", ec);
        // Frames are small and live: none waits for the peer's acknowledgement of the last.
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
        if constexpr (kSecure) {
            auto& tls = ws_.next_layer();
            // Server name indication carries host names only, never address literals.
            if (!isIpAddress(endpoint_.host) && !SSL_set_tlsext_host_name(tls.native_handle(), endpoint_.host.c_str()))
                return finishWithFailure("TLS: cannot set the server name");
            // Two checks are needed: the chain must lead to a trusted certificate, and the
            // certificate must name this host. Without the callback, a valid certificate of some
            // other host would be accepted. Both must be set before the handshake starts.
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(endpoint_.host));
            tls.async_handshake(asio::ssl::stream_base::client, Done([self = this->shared_from_this()](beast::error_code ec) {
                                    if (ec) return self->fail("TLS handshake", ec);
                                    self->startHandshake();
                                }));
        } else {
            startHandshake();
        }
    }

    void startHandshake() {
        // The TCP stream's own time limit has to be lifted before the websocket layer uses its
        // timeouts; left in place, it would cut off the open connection 30 seconds after
        // connecting began.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // A larger message ends the read with an error, so the connection fails and the message is
        // not delivered in part.
        ws_.read_message_max(maxMessageBytes_);
        // Runs on the upgrade request just before it is sent, so it has to be set before the
        // handshake. set() replaces a field of the same name: when a name is listed twice, the
        // last value is the one sent. The headers are copied because the stream keeps the
        // function.
        ws_.set_option(websocket::stream_base::decorator([headers = headers_](websocket::request_type& request) {
            for (const auto& [name, value] : headers) request.set(name, value);
        }));
        ws_.async_handshake(endpoint_.authority, endpoint_.target,
                            Done([self = this->shared_from_this()](beast::error_code ec) { self->onHandshake(ec); }));
    }

    void onHandshake(beast::error_code ec) {
        if (ec) return fail("handshake", ec);
        // The order here matters. The state must be Open before pump() will send anything, and the
        // open event is queued before the first read starts, so it is queued ahead of any message.
        state_ = State::Open;
        deliver(events_, [](WebSocketEvents& e) {
            if (e.onOpen) e.onOpen();
        });
        // Pongs and the server's own pings count as signs of life; the stream outlives it.
        ws_.control_callback([this](websocket::frame_type, beast::string_view) { heard(); });
        // Has to come before watchSilence(), which counts from this time; an unset time would look
        // like a very long silence and end the connection at once.
        heard();
        schedulePing();
        watchSilence();
        // Besides messages, the pending read is what takes in pongs, pings and the close frame, so
        // one is kept going for as long as the connection is open.
        read();
        // Sends what the owner queued while the connection was being made, a close included.
        pump();
    }

    void heard() { lastHeard_ = std::chrono::steady_clock::now(); }

    // Rearms itself after each ping, and stops once the timer is cancelled or the connection is no
    // longer Open.
    void schedulePing() {
        pingTimer_.expires_after(liveness_.pingInterval);
        pingTimer_.async_wait(Done([self = this->shared_from_this()](beast::error_code ec) {
            if (ec || self->state_ != State::Open) return;
            self->ping();
            self->schedulePing();
        }));
    }

    // A frame on its way out already shows whether the link moves; no ping joins it.
    void ping() {
        // The round is skipped, not put off: schedulePing goes on at its usual interval.
        if (writing_ || pinging_) return;
        pinging_ = true;
        ws_.async_ping({}, Done([self = this->shared_from_this()](beast::error_code ec) {
            self->pinging_ = false;
            if (ec) return self->end("ping", ec);
            // Frames queued while the ping was going out were held back by pinging_, and nothing
            // else would send them now.
            self->pump();
        }));
    }

    // Hearing from the server does not touch the timer; the timer checks on waking and rearms if
    // needed. With a limit of 30 seconds and signs of life at 0 and 20, it wakes at 30, finds 10
    // seconds of silence and sleeps until 50.
    void watchSilence() {
        silenceTimer_.expires_at(lastHeard_ + liveness_.silenceLimit);
        silenceTimer_.async_wait(Done([self = this->shared_from_this()](beast::error_code ec) {
            // Goes on while the state is Closing, so a server that falls silent during the close
            // is noticed as well. The silence is reported as a close with code 1001 and not as a
            // failure.
            if (ec || self->state_ == State::Finished) return;
            if (std::chrono::steady_clock::now() - self->lastHeard_ >= self->liveness_.silenceLimit)
                return self->finish(kGoingAway, "");
            self->watchSilence();
        }));
    }

    void read() {
        ws_.async_read(received_, DoneWithSize([self = this->shared_from_this()](beast::error_code ec, size_t) {
            self->onRead(ec);
        }));
    }

    void onRead(beast::error_code ec) {
        if (ec) return end("read", ec);
        heard();
        // Copied out and consumed before the next read, which appends to the same buffer;
        // otherwise the next message would arrive with this one in front of it.
        std::string data = beast::buffers_to_string(received_.data());
        received_.consume(received_.size());
        // Whether the message was binary is asked now, while the stream still describes this
        // message. By the time the main queue runs the callback, another read may have changed the
        // answer.
        deliver(events_, [data = std::move(data), binary = ws_.got_binary()](WebSocketEvents& e) {
            if (e.onMessage) e.onMessage(data, binary);
        });
        read();
    }

    void onWrite(beast::error_code ec) {
        // Cleared first so that pump() at the end can start the next item.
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
        // Closing the socket makes the operations still pending end with errors; their handlers
        // arrive here after the event was delivered and must not cause a second one.
        if (state_ == State::Finished) return;
        // Sorts the ways an open connection can end. A completed closing handshake gives onClosed
        // with the server's code, a link that broke off gives onClosed with 1001, and anything
        // else gives onFailure with the stage's name.
        if (ec == websocket::error::closed) return finishClosed();
        if (endedWithoutCloseFrame(ec)) return finish(kGoingAway, "");
        fail(stage, ec);
    }

    // The ways a peer can vanish without a closing handshake. The last is the TLS form: the TCP
    // connection ended without the TLS layer's own closing message.
    static bool endedWithoutCloseFrame(beast::error_code ec) {
        return ec == asio::error::eof || ec == asio::error::connection_reset ||
               ec == asio::error::connection_aborted || ec == asio::error::broken_pipe ||
               ec == asio::ssl::error::stream_truncated;
    }

    void finishClosed() {
        const auto& reason = ws_.reason();
        // A close frame may be empty, in which case Beast gives the code none; the owner gets 1005
        // for it. The reason is copied into a string because the event outlives this call.
        const int code = reason.code == websocket::close_code::none ? kNoStatusReceived : reason.code;
        finish(code, std::string(reason.reason.data(), reason.reason.size()));
    }

    void finish(int code, std::string reason) {
        // The read loop and the close operation can both report the end of the same connection.
        // The first one wins, so the owner gets one onClosed or one onFailure, and not both.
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

    // Does not check the state itself: fail() does so before calling, and the other caller runs
    // while the connection is still opening.
    void finishWithFailure(std::string error) {
        deliverFailure(events_, std::move(error));
        shutDown();
    }

    // Ends whatever is still pending; their handlers find the connection finished.
    void shutDown() {
        // Set before anything is cancelled, so that the handlers of the cancelled operations see
        // it and return. As each of them finishes it lets go of its hold on the connection.
        state_ = State::Finished;
        discardQueued();
        pingTimer_.cancel();
        silenceTimer_.cancel();
        beast::get_lowest_layer(ws_).close();
    }

    const Endpoint endpoint_;
    const Headers headers_;
    const Liveness liveness_;
    const size_t maxMessageBytes_;
    // Weak, so an open connection does not keep the owner's callbacks alive; they end with the
    // WebSocket that holds them.
    const std::weak_ptr<WebSocketEvents> events_;
    const std::shared_ptr<asio::ssl::context> tls_;  // must outlive ws_
    tcp::resolver resolver_;
    Stream ws_;
    beast::flat_buffer received_;
    std::string sending_;
    asio::steady_timer pingTimer_;
    asio::steady_timer silenceTimer_;
    std::chrono::steady_clock::time_point lastHeard_;
    // The state and the two flags are used on the I/O thread only, so they have no lock; the queue
    // in Session is what other threads reach.
    State state_ = State::Opening;
    bool writing_ = false;
    bool pinging_ = false;
};

// Trust the system's certificates, or only the given CA file. Answers null when the CA
// file cannot be read.
std::shared_ptr<asio::ssl::context> makeTlsContext(const WebSocket::Options& options, std::string& error) {
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
    boost::system::error_code ec;
    // Leaves TLS 1.2 and later as the versions that may be negotiated.
    context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                             asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                             asio::ssl::context::no_tlsv1_1,
                         ec);
    // A given CA file takes the place of the system's certificates and is not added to them, so
    // with a private CA publicly issued certificates are not accepted.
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

// Does the checks that need no network. On a bad URL, a bad header or an unreadable CA file it
// returns null and fills in the error; otherwise the session is ready but idle until start().
std::shared_ptr<Session> makeSession(const std::string& url, const WebSocket::Options& options,
                                     const std::weak_ptr<WebSocketEvents>& events, std::string& error) {
    auto endpoint = parseUrl(url);
    if (!endpoint) {
        error = "invalid websocket URL: " + url;
        return nullptr;
    }
    // A line break in a header would end its line early and turn the rest into further lines of
    // the request.
    if (auto broken = headerWithLineBreak(options.headers)) {
        error = "handshake header " + *broken + " holds a line break";
        return nullptr;
    }
    const Liveness liveness{seconds(options.pingIntervalSeconds), seconds(options.silenceLimitSeconds)};
    if (!endpoint->secure)
        return std::make_shared<Connection<PlainStream>>(std::move(*endpoint), options.headers, liveness,
                                                         options.maxMessageBytes, events, nullptr);
    auto tls = makeTlsContext(options, error);
    if (!tls) return nullptr;
    // Taken before the pointer is moved into the connection in the same call. The context itself
    // does not move, and the connection's copy of the pointer keeps it alive for the stream.
    auto& context = *tls;
    return std::make_shared<Connection<TlsStream>>(std::move(*endpoint), options.headers, liveness,
                                                   options.maxMessageBytes, events, std::move(tls), context);
}

// --- The loopback server ------------------------------------------------------------------

constexpr auto kHandshakeTimeout = std::chrono::seconds(30);

struct ServerAction {
    enum class Kind { Text, Ping, Close, Drop, FallSilent };
    Kind kind = Kind::Text;
    std::string text;  // the frame, the ping payload, or the close reason
    int code = 0;
};

// Hides whether the stream is plain or TLS, so the server can keep both kinds in one map.
// perform() queues an action behind earlier ones, while drop() acts at once.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void start() = 0;
    virtual void perform(ServerAction action) = 0;
    virtual void drop() = 0;
};

using Frame = WebSocketServerFrame;

// The server's clients as its connections see them, on the I/O thread.
struct ServerClients {
    // The callbacks run directly on the server's I/O thread and not on a main queue, so they must
    // not call stop(), which waits for that same thread.
    WebSocketServerEvents events;
    std::map<int, std::weak_ptr<Peer>> peers;

    void joined(int client, std::weak_ptr<Peer> peer, WebSocketServerEvents::Headers headers) {
        // Entered before the callback runs, so an answer sent from onJoined finds the client. The
        // pointer is weak: being listed does not keep a connection alive.
        peers[client] = std::move(peer);
        if (events.onJoined) events.onJoined(client, std::move(headers));
    }
    void left(int client) {
        // Removed before the callback, so anything sent from onLeft no longer reaches this client.
        peers.erase(client);
        if (events.onLeft) events.onLeft(client);
    }
    void record(int client, Frame frame) {
        if (events.onFrame) events.onFrame(client, std::move(frame));
    }
};

std::string_view pathOf(beast::string_view target) {
    // Without a query find() gives npos and the whole target is kept; /chat?x=1 gives /chat. The
    // result points into the request and is valid only as long as that is.
    return std::string_view(target.data(), target.size()).substr(0, target.find('?'));
}

// One client's connection, on the server's I/O thread. Pending operations hold it.
template <class Stream>
class ServerConnection final : public Peer, public std::enable_shared_from_this<ServerConnection<Stream>> {
public:
    static constexpr bool kSecure = std::is_same_v<Stream, TlsStream>;

    template <class... StreamArgs>
    ServerConnection(int id, ServerClients& clients, std::string path, std::shared_ptr<asio::ssl::context> tls,
                     StreamArgs&&... streamArgs)
        : id_(id),
          clients_(clients),
          path_(std::move(path)),
          tls_(std::move(tls)),
          ws_(std::forward<StreamArgs>(streamArgs)...) {}

    void start() override {
        // One limit for the TLS handshake, the request and the upgrade together; onAccept lifts
        // it.
        beast::get_lowest_layer(ws_).expires_after(kHandshakeTimeout);
        if constexpr (kSecure) {
            ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                             Done([self = this->shared_from_this()](beast::error_code ec) {
                                                 if (ec) return self->drop();
                                                 self->readRequest();
                                             }));
        } else {
            readRequest();
        }
    }

    void perform(ServerAction action) override {
        // Actions for a client that has not finished its handshake, has left or has fallen silent
        // are ignored and not kept for later.
        if (!joined_ || silent_) return;
        outbox_.push_back(std::move(action));
        pump();
    }

    // Ends the TCP connection as it stands: no close frame, nothing more sent.
    void drop() override {
        // Several handlers may end the same connection. The first call does the work, so onLeft
        // comes at most once, and only for a client that was announced by onJoined.
        if (ended_) return;
        ended_ = true;
        // This may release the last lasting hold on the connection, so whoever calls drop() must
        // hold a shared pointer of its own, as the completion handlers, act() and stop() do.
        silentHold_.reset();
        outbox_.clear();
        if (joined_) clients_.left(id_);
        joined_ = false;
        beast::get_lowest_layer(ws_).close();
    }

private:
    void readRequest() {
        // The request is read here and not by the websocket layer, so its path can be checked
        // before the upgrade and its headers passed to onJoined.
        http::async_read(ws_.next_layer(), received_, request_,
                         DoneWithSize([self = this->shared_from_this()](beast::error_code ec, size_t) { self->onRequest(ec); }));
    }

    void onRequest(beast::error_code ec) {
        if (ec) return drop();
        if (!websocket::is_upgrade(request_) || pathOf(request_.target()) != path_) return refuse();
        // Limits the handshake, sets no idle limit and sends no keep-alive pings, so the pings a
        // client gets are those asked for through ping().
        ws_.set_option(websocket::stream_base::timeout{kHandshakeTimeout, websocket::stream_base::none(), false});
        // Sees control frames while a read is pending. Closes are left out here because onRead
        // records them, with their code and reason. The plain this is enough, as the stream
        // holding the callback is a member.
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
            if (kind == websocket::frame_type::ping)
                clients_.record(id_, {Frame::Kind::Ping, std::string(payload), 0});
            else if (kind == websocket::frame_type::pong)
                clients_.record(id_, {Frame::Kind::Pong, std::string(payload), 0});
        });
        ws_.async_accept(request_, Done([self = this->shared_from_this()](beast::error_code ec) { self->onAccept(ec); }));
    }

    void refuse() {
        // Static, because the write goes on after this function has returned and refers to the
        // text without copying it.
        static constexpr std::string_view kNotFound =
            "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        asio::async_write(ws_.next_layer(), asio::buffer(kNotFound),
                          DoneWithSize([self = this->shared_from_this()](beast::error_code, size_t) { self->drop(); }));
    }

    void onAccept(beast::error_code ec) {
        if (ec) return drop();
        // Lifts the limit set in start(); a client that has joined may stay idle.
        beast::get_lowest_layer(ws_).expires_never();
        joined_ = true;
        WebSocketServerEvents::Headers headers;
        for (const auto& field : request_) headers.emplace_back(field.name_string(), field.value());
        clients_.joined(id_, this->weak_from_this(), std::move(headers));
        read();
    }

    void read() {
        ws_.async_read(received_, DoneWithSize([self = this->shared_from_this()](beast::error_code ec, size_t) {
            self->onRead(ec);
        }));
    }

    void onRead(beast::error_code ec) {
        // Falling silent cancels the pending read, which then ends here with an error. Going on
        // would drop the connection that is meant to stay open.
        if (silent_) return;
        // Falls through to the drop below, so a client's Close frame is recorded first and onLeft
        // follows.
        if (ec == websocket::error::closed) {
            const auto& reason = ws_.reason();
            clients_.record(id_, {Frame::Kind::Close, std::string(reason.reason.data(), reason.reason.size()),
                                  reason.code == websocket::close_code::none ? kNoStatusReceived : reason.code});
        }
        if (ec) return drop();
        clients_.record(id_, {ws_.got_text() ? Frame::Kind::Text : Frame::Kind::Binary,
                              beast::buffers_to_string(received_.data()), 0});
        received_.consume(received_.size());
        read();
    }

    void pump() {
        if (busy_ || outbox_.empty() || ended_) return;
        ServerAction action = std::move(outbox_.front());
        outbox_.pop_front();
        // Shared by text and ping: frees the slot, then sends the next queued action, or drops the
        // client on an error. After falling silent it does neither.
        Done done = [self = this->shared_from_this()](beast::error_code ec) {
            self->busy_ = false;
            if (self->silent_) return;
            if (ec) return self->drop();
            self->pump();
        };
        busy_ = true;
        switch (action.kind) {
            case ServerAction::Kind::Text:
                sending_ = std::move(action.text);
                ws_.text(true);
                ws_.async_write(asio::buffer(sending_), DoneWithSize([done](beast::error_code ec, size_t) { done(ec); }));
                break;
            case ServerAction::Kind::Ping:
                // Cut to the largest payload a ping may carry, 125 bytes; the fixed-size payload
                // type would throw on more. The local text may go afterwards, as Beast does not
                // use the payload once async_ping has returned.
                action.text.resize(std::min(action.text.size(), websocket::ping_data::max_size_n));
                ws_.async_ping(websocket::ping_data(action.text), done);
                break;
            case ServerAction::Kind::Close: {
                websocket::close_reason reason(static_cast<uint16_t>(action.code));
                reason.reason = clippedCloseReason(std::move(action.text));
                // The client's answering close frame ends the read loop, which drops the rest.
                ws_.async_close(reason, Done([self = this->shared_from_this()](beast::error_code) { self->busy_ = false; }));
                break;
            }
            case ServerAction::Kind::Drop:
                // No operation was started, so the slot is freed by hand. As a queued action the
                // drop waits its turn, and frames queued before it are written first.
                busy_ = false;
                drop();
                break;
            case ServerAction::Kind::FallSilent:
                // Nothing will be read, so pings go unanswered; the connection holds itself
                // open until it is dropped.
                busy_ = false;
                // Set before the cancel below, so that the handler of the interrupted read finds
                // it.
                silent_ = true;
                // With no operation pending, nothing else would hold the connection; the socket
                // would close and the client would see an ended link and not a silent one.
                silentHold_ = this->shared_from_this();
                outbox_.clear();
                beast::get_lowest_layer(ws_).cancel();
                break;
        }
    }

    const int id_;
    ServerClients& clients_;  // the server's, which outlives its connections
    const std::string path_;
    const std::shared_ptr<asio::ssl::context> tls_;  // must outlive ws_
    Stream ws_;
    beast::flat_buffer received_;
    http::request<http::string_body> request_;
    std::deque<ServerAction> outbox_;
    std::string sending_;
    // A reference to itself, set when falling silent and released by drop().
    std::shared_ptr<Peer> silentHold_;
    bool joined_ = false;
    bool ended_ = false;
    bool busy_ = false;
    bool silent_ = false;
};

}  // namespace beast_web_socket_cpp

namespace detail = beast_web_socket_cpp;

// Holds the only lasting strong pointer to the callbacks, so destroying the WebSocket is what
// stops its events; the session may live on until its closing is done. closeRequested has no lock,
// so calls on one WebSocket must not overlap.
struct WebSocket::Impl {
    std::shared_ptr<WebSocketEvents> events;
    std::shared_ptr<detail::Session> session;  // null when the socket could not be made
    bool closeRequested = false;

    // Needs a session. The item is queued on the calling thread, which keeps the order of the
    // calls; the posted pump holds the session, so it may run after the owner is gone.
    void send(detail::Outgoing item) {
        session->enqueue(std::move(item));
        boost::asio::post(detail::IoThread::context(), [session = session] { session->pump(); });
    }

    void sendFrame(detail::Outgoing frame) {
        // Frames sent after close(), or on a socket that could not be made, are dropped without an
        // error; in the second case the failure has its own event.
        if (session && !closeRequested) send(std::move(frame));
    }
};

WebSocket::WebSocket(const std::string& url, WebSocketEvents events, Options options) : impl_(std::make_unique<Impl>()) {
    impl_->events = std::make_shared<WebSocketEvents>(std::move(events));
    std::string error;
    impl_->session = detail::makeSession(url, options, impl_->events, error);
    if (!impl_->session) {
        // Bad options are reported through onFailure on the main queue, like a failed connection,
        // so a caller has one way to learn of both.
        detail::deliverFailure(impl_->events, std::move(error));
        return;
    }
    boost::asio::post(detail::IoThread::context(), [session = impl_->session] { session->start(); });
}

WebSocket::~WebSocket() {
    // Does not wait. The session goes on by itself and sends the close after the frames already
    // queued; if it is still connecting, the close waits until the handshake is done. No event
    // reaches the owner any more.
    if (impl_->session && !impl_->closeRequested) impl_->send({detail::Outgoing::Kind::Close, "", detail::kGoingAway});
}

void WebSocket::sendText(std::string text) {
    impl_->sendFrame({detail::Outgoing::Kind::Text, std::move(text)});
}

void WebSocket::sendBinary(std::string bytes) {
    impl_->sendFrame({detail::Outgoing::Kind::Binary, std::move(bytes)});
}

void WebSocket::close(int code, std::string reason) {
    // Only the first call counts, with its code and reason. The end is reported later through
    // onClosed, with the code of the server's answer.
    if (!impl_->session || impl_->closeRequested) return;
    impl_->closeRequested = true;
    impl_->send({detail::Outgoing::Kind::Close, std::move(reason), code});
}

// --- WebSocketServer ----------------------------------------------------------------------

struct WebSocketServer::Impl {
    // First member, so destroyed last: the handlers it still holds own connections.
    boost::asio::io_context io{1};
    WebSocketServerOptions options;
    detail::ServerClients clients;
    std::shared_ptr<boost::asio::ssl::context> tls;
    boost::asio::ip::tcp::acceptor acceptor{io};
    std::thread thread;
    int port = 0;
    // Identifies a connection and not a joined client: it goes up for each accepted socket, so a
    // refused one leaves a gap in the ids the callbacks see.
    int nextId = 1;

    bool loadCertificate() {
        namespace ssl = boost::asio::ssl;
        tls = std::make_shared<ssl::context>(ssl::context::tls_server);
        boost::system::error_code ec;
        tls->use_certificate_chain_file(options.certificate.string(), ec);
        if (!ec) tls->use_private_key_file(options.privateKey.string(), ssl::context::pem, ec);
        return !ec;
    }

    bool listen(int requestedPort) {
        using boost::asio::ip::tcp;
        boost::system::error_code ec;
        // Binds to the IPv4 loopback address, so only programs on the same machine can connect.
        const tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), static_cast<uint16_t>(requestedPort));
        acceptor.open(endpoint.protocol(), ec);
        // Lets a new server take a port whose earlier connections are still in their closing wait.
        if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(boost::asio::socket_base::max_listen_connections, ec);
        // Asks the socket and not the caller: for a requested port 0 the system picks a free one,
        // and port() has to give that.
        if (!ec) port = acceptor.local_endpoint(ec).port();
        return !ec;
    }

    void accept() {
        acceptor.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
            // Closing the acceptor ends the pending accept with an error; this is where the loop
            // stops. Any other error costs one connection and the loop goes on.
            if (!acceptor.is_open()) return;
            if (!ec) connect(std::move(socket));
            accept();
        });
    }

    void connect(boost::asio::ip::tcp::socket socket) {
        boost::system::error_code ignored;
        socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        std::shared_ptr<detail::Peer> peer;
        if (tls)
            peer = std::make_shared<detail::ServerConnection<detail::TlsStream>>(nextId++, clients, options.path, tls,
                                                                                 std::move(socket), *tls);
        else
            peer = std::make_shared<detail::ServerConnection<detail::PlainStream>>(nextId++, clients, options.path,
                                                                                   nullptr, std::move(socket));
        // Starts an operation that holds the connection, which is what keeps it alive once the
        // local pointer is gone.
        peer->start();
    }

    // On the I/O thread, for one client or (no client given) every client.
    void act(std::optional<int> client, detail::ServerAction action) {
        // Posted, so callers on other threads do not touch the map. The handler may use the plain
        // this because it runs only on the thread that stop() joins before the server is freed.
        boost::asio::post(io, [this, client, action = std::move(action)] {
            // Walks over a copy, since an action may drop its client and so erase it from the real
            // map. An unknown id matches nothing and is ignored.
            for (const auto& [id, weak] : std::map(clients.peers))
                if (auto peer = weak.lock(); peer && (!client || *client == id)) peer->perform(action);
        });
    }
};

WebSocketServer::WebSocketServer(WebSocketServerOptions options, WebSocketServerEvents events)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->clients.events = std::move(events);
}

WebSocketServer::~WebSocketServer() {
    stop();
}

bool WebSocketServer::start(int port) {
    if (impl_->thread.joinable() || port < 0 || port > 65535) return false;
    // Setting either path asks for TLS; with only one of them the loading fails and start()
    // answers false, so the server does not fall back to plain connections.
    const bool wantsTls = !impl_->options.certificate.empty() || !impl_->options.privateKey.empty();
    if (wantsTls && !impl_->loadCertificate()) return false;
    if (!impl_->listen(port)) return false;
    // Comes before the thread, so that run() finds a pending accept and does not return for lack
    // of work.
    impl_->accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
    return true;
}

void WebSocketServer::stop() {
    if (!impl_->thread.joinable()) return;
    // The acceptor and the connections belong to the I/O thread, so they are closed there. The map
    // is copied because each drop erases from it. Clients still in their handshake are not in the
    // map; they end when the context is destroyed.
    boost::asio::post(impl_->io, [impl = impl_.get()] {
        impl->acceptor.close();
        for (const auto& [id, weak] : std::map(impl->clients.peers))
            if (auto peer = weak.lock()) peer->drop();
        impl->io.stop();
    });
    // After this no callback runs any more, so what the callbacks use may be destroyed.
    impl_->thread.join();
}

int WebSocketServer::port() const {
    // 0 until start() has bound a port.
    return impl_->port;
}

bool WebSocketServer::secure() const {
    return impl_->tls != nullptr;
}

void WebSocketServer::sendText(std::optional<int> client, std::string text) {
    // Without a client the text goes to each one that has joined.
    impl_->act(client, {detail::ServerAction::Kind::Text, std::move(text), 0});
}

void WebSocketServer::ping(int client, std::string payload) {
    // The client's answer comes back through onFrame as a Pong with the same payload.
    impl_->act(client, {detail::ServerAction::Kind::Ping, std::move(payload), 0});
}

void WebSocketServer::close(int client, int code, std::string reason) {
    impl_->act(client, {detail::ServerAction::Kind::Close, std::move(reason), code});
}

void WebSocketServer::drop(int client) {
    impl_->act(client, {detail::ServerAction::Kind::Drop, "", 0});
}

void WebSocketServer::fallSilent(int client) {
    // The client's pings then go unanswered while the TCP connection stays up, which is the case
    // its silence limit is there for.
    impl_->act(client, {detail::ServerAction::Kind::FallSilent, "", 0});
}

}  // namespace vyx::net
