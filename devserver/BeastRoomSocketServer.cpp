// The room websocket stand-in over Boost.Beast: the only devserver file that includes
// Beast, kept out of unity batches for its compile cost.
#include <utility>  // g++ 12: must come before the first Asio header

#include "devserver/RoomSocketServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/Text.h"

namespace vyx::devserver {
namespace beast_room_socket_server_cpp {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using ClientId = RoomSocketServer::ClientId;
using ReceivedFrame = RoomSocketServer::ReceivedFrame;

// Used twice: as one deadline from the start of a connection over the TLS handshake and the
// reading of the upgrade request, and as the websocket layer's own handshake limit.
constexpr auto kHandshakeTimeout = std::chrono::seconds(30);
// Recorded for a close frame that carried no code. The websocket standard reserves 1005 for that
// report, and it is never sent in a frame.
constexpr int kNoStatusReceived = 1005;

// One thing a test asks of a client. Actions wait in the connection's outbox, so they take effect
// in the order they were asked for.
struct Action {
    enum class Kind { Text, Ping, Close, Drop, FallSilent };
    Kind kind = Kind::Text;
    std::string text;  // the frame, the ping payload, or the close reason
    int code = 0;
};

// Hides whether a connection is plain or TLS, so the ledger and the server handle both alike. Its
// methods are called on the I/O thread.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void start() = 0;
    virtual void perform(Action action) = 0;
    virtual void drop() = 0;
};

// What the server knows of its clients. `peers` belongs to the I/O thread; the rest is
// read by tests from any thread.
struct Ledger {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<ClientId> clients;
    // Frames of all clients in order of arrival; they stay after a client has left.
    std::vector<ReceivedFrame> frames;
    // Not erased when a client leaves, so its headers can still be looked up afterwards.
    std::map<ClientId, std::vector<std::pair<std::string, std::string>>> handshakes;
    // Weak, so that being listed does not keep a connection alive; its pending operations do that.
    std::map<ClientId, std::weak_ptr<Peer>> peers;

    void record(ReceivedFrame frame) {
        std::lock_guard lock(mutex);
        frames.push_back(std::move(frame));
    }
    // Lists the peer without the lock, as the I/O thread alone uses that map, then publishes the
    // client under it. Waiters are woken after the lock is released, so they can take it at once.
    void joined(ClientId client, std::weak_ptr<Peer> peer, std::vector<std::pair<std::string, std::string>> headers) {
        peers[client] = std::move(peer);
        {
            std::lock_guard lock(mutex);
            clients.push_back(client);
            handshakes[client] = std::move(headers);
        }
        changed.notify_all();
    }
    // Notifies as joined() does, because a test may be waiting for the number of clients to fall.
    void left(ClientId client) {
        peers.erase(client);
        {
            std::lock_guard lock(mutex);
            std::erase(clients, client);
        }
        changed.notify_all();
    }
};

// Cuts the query off: "/room?id=7" gives "/room". Without a question mark the whole target is
// returned. The result points into the request and must not outlive it.
std::string_view pathOf(beast::string_view target) {
    return std::string_view(target.data(), target.size()).substr(0, target.find('?'));
}

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// One client's connection, on the server's I/O thread. Pending operations hold it.
template <class Stream>
class Connection final : public Peer, public std::enable_shared_from_this<Connection<Stream>> {
public:
    // Decides at compile time, because a plain stream has no TLS handshake to call.
    static constexpr bool kSecure = std::is_same_v<Stream, TlsStream>;

    // The trailing arguments go straight to the stream: the socket alone for a plain one, the
    // socket and the TLS context for a secure one.
    template <class... StreamArgs>
    Connection(ClientId id, Ledger& ledger, std::string path, std::shared_ptr<asio::ssl::context> tls,
               StreamArgs&&... streamArgs)
        : id_(id),
          ledger_(ledger),
          path_(std::move(path)),
          tls_(std::move(tls)),
          ws_(std::forward<StreamArgs>(streamArgs)...) {}

    // Must be called on an object already owned by a shared_ptr, since each operation started here
    // takes a shared reference to keep the connection alive until it completes.
    void start() override {
        beast::get_lowest_layer(ws_).expires_after(kHandshakeTimeout);
        if constexpr (kSecure) {
            ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                             [self = this->shared_from_this()](beast::error_code ec) {
                                                 if (ec) return self->drop();
                                                 self->readRequest();
                                             });
        } else {
            readRequest();
        }
    }

    void perform(Action action) override {
        // A client that has not finished its handshake, or has been dropped, gets nothing. After
        // falling silent it ignores further actions too, a Drop action included; drop() called
        // directly, as stop() does, still ends it.
        if (!joined_ || silent_) return;
        outbox_.push_back(std::move(action));
        pump();
    }

    // Ends the TCP connection as it stands: no close frame, nothing more sent.
    void drop() override {
        // Closing the socket fails the operations still pending, and their handlers call drop()
        // again; the repeat ends here.
        if (ended_) return;
        ended_ = true;
        // May release the connection's reference to itself, so the caller must hold another: the
        // handlers have `self`, and stop() has the peer it locked.
        silentHold_.reset();
        outbox_.clear();
        // A connection that was refused or failed its handshake was never entered in the ledger.
        if (joined_) ledger_.left(id_);
        joined_ = false;
        beast::get_lowest_layer(ws_).close();
    }

private:
    // The request is read here and not left to the websocket accept, so that its path can be
    // checked before the upgrade and its headers kept.
    void readRequest() {
        http::async_read(ws_.next_layer(), received_, request_,
                         [self = this->shared_from_this()](beast::error_code ec, size_t) { self->onRequest(ec); });
    }

    void onRequest(beast::error_code ec) {
        if (ec) return drop();
        if (!websocket::is_upgrade(request_) || pathOf(request_.target()) != path_) return refuse();
        // No idle limit and no automatic pings: a quiet client stays connected, and the pings it
        // sees are those a test asked for.
        ws_.set_option(websocket::stream_base::timeout{kHandshakeTimeout, websocket::stream_base::none(), false});
        // Captures a bare `this` because the stream holding the callback is a member of this
        // object; a shared reference would be a cycle that never frees the connection. Close
        // frames are recorded in onRead(), where their code and reason are at hand.
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
            if (kind == websocket::frame_type::ping)
                ledger_.record({id_, ReceivedFrame::Kind::Ping, std::string(payload), 0});
            else if (kind == websocket::frame_type::pong)
                ledger_.record({id_, ReceivedFrame::Kind::Pong, std::string(payload), 0});
        });
        ws_.async_accept(request_, [self = this->shared_from_this()](beast::error_code ec) { self->onAccept(ec); });
    }

    void refuse() {
        // Static because the write finishes after this function has returned and still reads from
        // this text.
        static constexpr std::string_view kNotFound =
            "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // Goes to the layer below the websocket, which has not been accepted, so the client sees
        // an ordinary HTTP reply. The connection is dropped whether or not the write succeeds.
        asio::async_write(ws_.next_layer(), asio::buffer(kNotFound),
                          [self = this->shared_from_this()](beast::error_code, size_t) { self->drop(); });
    }

    void onAccept(beast::error_code ec) {
        if (ec) return drop();
        // Lifts the deadline set in start(); otherwise the connection would be cut thirty seconds
        // after it began, however active it was.
        beast::get_lowest_layer(ws_).expires_never();
        joined_ = true;
        std::vector<std::pair<std::string, std::string>> headers;
        for (const auto& field : request_) headers.emplace_back(field.name_string(), field.value());
        // Comes before the first read, so a client is listed before any of its frames is recorded.
        ledger_.joined(id_, this->weak_from_this(), std::move(headers));
        read();
    }

    // One read is outstanding at a time, and onRead() starts the next. The reference held by that
    // read is what keeps an idle connection alive.
    void read() {
        ws_.async_read(received_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            self->onRead(ec);
        });
    }

    void onRead(beast::error_code ec) {
        // Falling silent cancels the pending read, which arrives here as an error; going on would
        // drop the connection that is meant to stay open.
        if (silent_) return;
        // A client's close frame is also reported as an error, so it is recorded first and the
        // connection dropped just below. A close with code 1000 and reason "bye" leaves a Close
        // frame with both.
        if (ec == websocket::error::closed) {
            const auto& reason = ws_.reason();
            ledger_.record({id_, ReceivedFrame::Kind::Close, std::string(reason.reason.data(), reason.reason.size()),
                            reason.code == websocket::close_code::none ? kNoStatusReceived : reason.code});
        }
        if (ec) return drop();
        ledger_.record({id_, ws_.got_text() ? ReceivedFrame::Kind::Text : ReceivedFrame::Kind::Binary,
                        beast::buffers_to_string(received_.data()), 0});
        // The next read appends to this buffer, so without this the second frame "b" after a first
        // "a" would be recorded as "ab".
        received_.consume(received_.size());
        read();
    }

    // Performs the oldest action if none is in progress; the completion handler calls it again,
    // which empties the outbox one write at a time. Beast does not allow two writes on a stream at
    // once.
    void pump() {
        if (busy_ || outbox_.empty() || ended_) return;
        Action action = std::move(outbox_.front());
        outbox_.pop_front();
        auto done = [self = this->shared_from_this()](beast::error_code ec, auto&&...) {
            // Cleared before pump() is called again, which would otherwise return at once and
            // leave the outbox waiting.
            self->busy_ = false;
            if (self->silent_) return;
            if (ec) return self->drop();
            self->pump();
        };
        busy_ = true;
        switch (action.kind) {
            case Action::Kind::Text:
                // Moved to a member because the write reads from it until it completes, long after
                // the local action is gone.
                sending_ = std::move(action.text);
                ws_.text(true);
                ws_.async_write(asio::buffer(sending_), done);
                break;
            case Action::Kind::Ping:
                // A control frame carries at most 125 bytes, so a longer payload is cut to fit.
                action.text.resize(std::min(action.text.size(), websocket::ping_data::max_size_n));
                ws_.async_ping(websocket::ping_data(action.text), done);
                break;
            case Action::Kind::Close: {
                websocket::close_reason reason(static_cast<uint16_t>(action.code));
                // The reason shares the control frame's 125 bytes with the two-byte code, which
                // leaves it 123.
                action.text.resize(std::min(action.text.size(), websocket::reason_string::max_size_n));
                reason.reason = action.text;
                // The client's answering close frame ends the read loop, which drops the rest.
                ws_.async_close(reason, [self = this->shared_from_this()](beast::error_code) { self->busy_ = false; });
                break;
            }
            // Taken in its turn, so texts queued earlier have been handed to the connection before
            // it is cut.
            case Action::Kind::Drop:
                busy_ = false;
                drop();
                break;
            case Action::Kind::FallSilent:
                // Nothing will be read, so pings go unanswered; the connection holds itself
                // open until it is dropped.
                busy_ = false;
                silent_ = true;
                // Once the cancelled read has finished, no operation refers to the connection;
                // without this reference it would be destroyed and its socket closed.
                silentHold_ = this->shared_from_this();
                outbox_.clear();
                // Comes after silent_ is set, since the handler of the cancelled read looks at
                // that flag.
                beast::get_lowest_layer(ws_).cancel();
                break;
        }
    }

    const ClientId id_;
    Ledger& ledger_;
    const std::string path_;
    const std::shared_ptr<asio::ssl::context> tls_;  // must outlive ws_
    Stream ws_;
    beast::flat_buffer received_;
    http::request<http::string_body> request_;
    std::deque<Action> outbox_;
    std::string sending_;
    // Points to this very object while silent, a deliberate cycle that drop() breaks.
    std::shared_ptr<Peer> silentHold_;
    // True exactly while the ledger lists this client: set on accept, cleared by drop().
    bool joined_ = false;
    bool ended_ = false;
    bool busy_ = false;
    bool silent_ = false;
};

}  // namespace beast_room_socket_server_cpp

namespace detail = beast_room_socket_server_cpp;

// A single thread runs `io`, and the connections and the peers map are touched there alone. Calls
// from other threads are posted to it, which is why the connections need no locks.
struct RoomSocketServer::Impl {
    // First member, so destroyed last: the handlers it still holds own connections.
    boost::asio::io_context io{1};
    Options options;
    detail::Ledger ledger;
    std::shared_ptr<boost::asio::ssl::context> tls;
    boost::asio::ip::tcp::acceptor acceptor{io};
    std::thread thread;
    int port = 0;
    // Counts connections, not clients: one that is refused uses up a number too, so the first
    // client to join may be 2.
    ClientId nextId = 1;

    // Fills `tls`, whose presence makes connect() build secure connections and url() begin with
    // wss. The key is tried only after the certificate chain has loaded.
    bool loadCertificate() {
        namespace ssl = boost::asio::ssl;
        tls = std::make_shared<ssl::context>(ssl::context::tls_server);
        boost::system::error_code ec;
        tls->use_certificate_chain_file(options.tls->certificate.string(), ec);
        if (!ec) tls->use_private_key_file(options.tls->privateKey.string(), ssl::context::pem, ec);
        return !ec;
    }

    // Each step runs only if those before it succeeded, so `ec` keeps the first error.
    bool listen(int requestedPort) {
        using boost::asio::ip::tcp;
        boost::system::error_code ec;
        const tcp::endpoint endpoint(boost::asio::ip::make_address(LoopbackServer::kHost),
                                     static_cast<uint16_t>(requestedPort));
        acceptor.open(endpoint.protocol(), ec);
        // Lets a port be bound again while old connections to it are still winding down.
        if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(boost::asio::socket_base::max_listen_connections, ec);
        // Asked of the socket because with a requested port of 0 the system picks one.
        if (!ec) port = acceptor.local_endpoint(ec).port();
        return !ec;
    }

    void accept() {
        acceptor.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
            // stop() closes the acceptor, which ends this chain. After any other error the server
            // goes on accepting.
            if (!acceptor.is_open()) return;
            if (!ec) connect(std::move(socket));
            accept();
        });
    }

    void connect(boost::asio::ip::tcp::socket socket) {
        std::shared_ptr<detail::Peer> peer;
        if (tls)
            peer = std::make_shared<detail::Connection<detail::TlsStream>>(nextId++, ledger, options.path, tls,
                                                                           std::move(socket), *tls);
        else
            peer = std::make_shared<detail::Connection<detail::PlainStream>>(nextId++, ledger, options.path, nullptr,
                                                                             std::move(socket));
        // `peer` is gone when this function returns; the operation begun by start() then owns the
        // connection.
        peer->start();
    }

    // On the I/O thread, for one client or (no client given) every client.
    void act(std::optional<ClientId> client, detail::Action action) {
        boost::asio::post(io, [this, client, action = std::move(action)] {
            // Walks a copy of the map, because performing an action can drop the client and erase
            // its entry. An id that is not listed matches nothing and is ignored.
            for (const auto& [id, weak] : std::map(ledger.peers))
                if (auto peer = weak.lock(); peer && (!client || *client == id)) peer->perform(action);
        });
    }
};

RoomSocketServer::RoomSocketServer() : RoomSocketServer(Options{}) {}

RoomSocketServer::RoomSocketServer(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

RoomSocketServer::~RoomSocketServer() {
    // The thread must be joined before Impl goes: destroying a running std::thread ends the
    // program.
    stop();
}

bool RoomSocketServer::start(int port) {
    // Refuses a second start while running. The range is checked because the port is later
    // narrowed to 16 bits, where 65536 would turn into 0.
    if (impl_->thread.joinable() || port < 0 || port > 65535) return false;
    // Comes before listening, so a bad certificate leaves no port open.
    if (impl_->options.tls && !impl_->loadCertificate()) return false;
    if (!impl_->listen(port)) return false;
    // Queued before the thread starts; with nothing to do, io.run() would return at once.
    impl_->accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
    return true;
}

// Does nothing when not running, so an explicit stop followed by the destructor is fine. The
// clean-up is posted because peers and acceptor belong to the I/O thread, and the join waits for
// it.
void RoomSocketServer::stop() {
    if (!impl_->thread.joinable()) return;
    boost::asio::post(impl_->io, [impl = impl_.get()] {
        impl->acceptor.close();
        // A copy again, as drop() erases the client from the ledger's map.
        for (const auto& [id, weak] : std::map(impl->ledger.peers))
            if (auto peer = weak.lock()) peer->drop();
        impl->io.stop();
    });
    impl_->thread.join();
}

int RoomSocketServer::port() const {
    return impl_->port;
}

std::string RoomSocketServer::url() const {
    return std::string(impl_->tls ? "wss" : "ws") + "://" + LoopbackServer::kHost + ":" + std::to_string(impl_->port) +
           impl_->options.path;
}

std::vector<RoomSocketServer::ClientId> RoomSocketServer::clients() const {
    std::lock_guard lock(impl_->ledger.mutex);
    return impl_->ledger.clients;
}

std::vector<RoomSocketServer::ReceivedFrame> RoomSocketServer::frames() const {
    std::lock_guard lock(impl_->ledger.mutex);
    return impl_->ledger.frames;
}

// Waits for exactly `count` clients, so it serves for departures as well: with two connected,
// waiting for one lasts until one leaves. Returns at once if the number already fits, and false
// when the time runs out.
bool RoomSocketServer::waitForClients(size_t count, double timeoutSeconds) const {
    std::unique_lock lock(impl_->ledger.mutex);
    return impl_->ledger.changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                          [&] { return impl_->ledger.clients.size() == count; });
}

// Returns once the action is queued, not when the text is sent. The same holds for the other calls
// made through act().
void RoomSocketServer::sendText(ClientId client, std::string text) {
    impl_->act(client, {detail::Action::Kind::Text, std::move(text), 0});
}

// Reaches the clients listed when the I/O thread gets to it, not necessarily those present at the
// call.
void RoomSocketServer::broadcast(std::string text) {
    impl_->act(std::nullopt, {detail::Action::Kind::Text, std::move(text), 0});
}

// An ordinary text frame with a JSON body; ping() sends the websocket's own control frame.
void RoomSocketServer::sendProtocolPing() {
    broadcast(R"({"type":"ping"})");
}

void RoomSocketServer::ping(ClientId client, std::string payload) {
    impl_->act(client, {detail::Action::Kind::Ping, std::move(payload), 0});
}

void RoomSocketServer::close(ClientId client, int code, std::string reason) {
    impl_->act(client, {detail::Action::Kind::Close, std::move(reason), code});
}

void RoomSocketServer::drop(ClientId client) {
    impl_->act(client, {detail::Action::Kind::Drop, "", 0});
}

void RoomSocketServer::fallSilent(ClientId client) {
    impl_->act(client, {detail::Action::Kind::FallSilent, "", 0});
}

// Answers for clients that have left as well. Names are compared without case, and of a repeated
// header the first value is returned; an unknown client or header gives nullopt.
std::optional<std::string> RoomSocketServer::handshakeHeader(ClientId client, const std::string& name) const {
    std::lock_guard lock(impl_->ledger.mutex);
    auto it = impl_->ledger.handshakes.find(client);
    if (it == impl_->ledger.handshakes.end()) return std::nullopt;
    const std::string wanted = core::text::asciiLowercased(name);
    for (const auto& [key, value] : it->second)
        if (core::text::asciiLowercased(key) == wanted) return value;
    return std::nullopt;
}

}  // namespace vyx::devserver
