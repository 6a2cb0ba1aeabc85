/*
 * Runs the client socket against a server in the same process and checks each exchange from both
 * ends: what the callbacks reported and which frames the server recorded. Most tests let connect()
 * start the server, open the socket and learn the client's id, then act on one side and run the
 * main loop until the other side shows the effect. Tests of a failing open make their own socket
 * and log, because connect() demands success. The last test has a child process run its own body,
 * to time how fast a program ends during a name lookup.
 */
#include "platform/net/WebSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "devserver/RoomSocketServer.h"
#include "platform/core/RunLoop.h"
#include "testing/HangingResolver.h"
#include "testing/TestCertificates.h"
#include "testing/TestEnvironment.h"

namespace vyx::net {
namespace web_socket_test_cpp {

using devserver::RoomSocketServer;
using Frame = RoomSocketServer::ReceivedFrame;

// Seconds a wait may last before it counts as failed; a condition that comes true ends the wait
// early, so passing tests do not pay for the length.
constexpr double kTimeout = 10.0;

// Comparable, so that a test can match the whole list of closes at once; GoogleTest finds PrintTo
// and shows the code and reason when a match fails.
struct Closed {
    int code;
    std::string reason;
    bool operator==(const Closed&) const = default;
    friend void PrintTo(const Closed& closed, std::ostream* out) { *out << closed.code << " \"" << closed.reason << '"'; }
};

// Everything a socket reported, in order of arrival.
struct EventLog {
    int opened = 0;
    std::vector<std::pair<std::string, bool>> messages;  // data, binary
    std::vector<std::string> failures;
    std::vector<Closed> closes;

    // True after either final event. Waits also test it, so that an unexpected end stops them at
    // once instead of at the timeout.
    bool ended() const { return !failures.empty() || !closes.empty(); }

    // The callbacks keep a pointer to this log, so it must stay where it is and outlive the
    // socket's events. Assigning an empty log to it clears it in place and leaves the pointer
    // good.
    WebSocketEvents events() {
        WebSocketEvents events;
        events.onOpen = [this] { ++opened; };
        events.onMessage = [this](const std::string& data, bool binary) { messages.emplace_back(data, binary); };
        events.onFailure = [this](const std::string& error) { failures.push_back(error); };
        events.onClosed = [this](int code, const std::string& reason) { closes.push_back({code, reason}); };
        return events;
    }
};

class WebSocketTest : public testing::AppTest {
protected:
    static bool waitFor(const std::function<bool()>& condition) {
        return core::RunLoop::main().runUntil(condition, kTimeout);
    }

    // Starts the server and opens a socket to it, waiting until both sides see the connection.
    void connect(RoomSocketServer& server, WebSocket::Options options = {}) {
        // A failed ASSERT leaves only this helper, not the test, so callers wrap connect() in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(server.start());
        socket = std::make_unique<WebSocket>(server.url(), log.events(), std::move(options));
        ASSERT_TRUE(waitFor([&] { return log.opened == 1 || log.ended(); })) << "no open event";
        ASSERT_EQ(log.opened, 1) << (log.failures.empty() ? "" : log.failures.front());
        // The server keeps its client list on another thread, so the client's open event alone
        // does not promise that the list is filled; front() on an empty list would be undefined.
        // The server must be new, as the first client is taken to be this socket.
        ASSERT_TRUE(server.waitForClients(1, kTimeout));
        client = server.clients().front();
    }

    // Counts recorded frames of every kind, so pongs, pings and close frames add to the total as
    // well as messages.
    static bool hasFrames(const RoomSocketServer& server, size_t count) { return server.frames().size() >= count; }

    static size_t pingsAt(const RoomSocketServer& server) {
        size_t pings = 0;
        for (const auto& frame : server.frames()) pings += frame.kind == Frame::Kind::Ping;
        return pings;
    }

    // Declared before the socket, so it is destroyed after it and the callbacks never point at a
    // dead log.
    EventLog log;
    std::unique_ptr<WebSocket> socket;
    RoomSocketServer::ClientId client = 0;
};

TEST_F(WebSocketTest, TextFrameMakesTheRoundTrip) {
    RoomSocketServer server({.path = "/room"});
    ASSERT_NO_FATAL_FAILURE(connect(server));

    socket->sendText(R"({"type":"join"})");
    ASSERT_TRUE(waitFor([&] { return hasFrames(server, 1); }));
    const Frame received = server.frames().front();
    EXPECT_EQ(received.client, client);
    EXPECT_EQ(received.kind, Frame::Kind::Text);
    // The test itself sends back what the server recorded, so the message that arrives has crossed
    // the connection twice.
    server.sendText(client, received.data);

    ASSERT_TRUE(waitFor([&] { return !log.messages.empty(); }));
    EXPECT_EQ(log.messages.front(), std::make_pair(std::string(R"({"type":"join"})"), false));
}

TEST_F(WebSocketTest, MegabyteFramesTravelBothWays) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));
    // 1 << 20 is also the default maxMessageBytes, so the reply is exactly as long as the client
    // still accepts.
    std::string big(1 << 20, '\0');
    // The letters repeat every 26 bytes, so a lost or doubled block shows: dropping 4096 bytes
    // would shift the rest by 14 letters.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);

    socket->sendText(big);
    ASSERT_TRUE(waitFor([&] { return hasFrames(server, 1); }));
    // Compared inside EXPECT_TRUE, so that a mismatch does not print a megabyte of text.
    EXPECT_TRUE(server.frames().front().data == big);
    server.sendText(client, big);
    ASSERT_TRUE(waitFor([&] { return !log.messages.empty(); }));
    EXPECT_TRUE(log.messages.front().first == big);
}

TEST_F(WebSocketTest, AMessagePastTheLimitFailsTheConnectionUndelivered) {
    struct Case {
        const char* name;
        size_t bytes;
        bool delivered;
    };
    const size_t limit = 4096;
    // The limit is inclusive: 4096 bytes arrive, 4097 end the connection.
    const std::vector<Case> cases = {{"at the limit", limit, true}, {"one byte past it", limit + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        RoomSocketServer server;
        ASSERT_NO_FATAL_FAILURE(connect(server, {.maxMessageBytes = limit}));
        server.sendText(client, std::string(c.bytes, 'x'));
        // A second message settles both cases: its arrival shows that the connection outlived the
        // first one, and its absence shows that nothing is delivered past a failure.
        server.sendText(client, "after");
        ASSERT_TRUE(waitFor([&] { return log.messages.size() == 2 || log.ended(); }));
        if (c.delivered) {
            EXPECT_EQ(log.messages.front().first.size(), c.bytes);
            EXPECT_FALSE(log.ended());
        } else {
            EXPECT_TRUE(log.messages.empty());
            EXPECT_EQ(log.failures.size(), 1u);
        }
        // The socket goes before its server does, so the server's end cannot add an event to the
        // shared log.
        socket.reset();
    }
}

TEST_F(WebSocketTest, ServerEndingIsReportedAsClosedWithItsCode) {
    struct Case {
        const char* name;
        std::function<void(RoomSocketServer&, RoomSocketServer::ClientId)> end;
        Closed expected;
    };
    // The last two cases report codes that the server never sent: passing 0 makes a close frame
    // with no code, which reads as 1005, while a drop sends no close frame at all and reads as
    // 1001.
    const std::vector<Case> cases = {
        {"close frame 1000", [](auto& server, auto id) { server.close(id, 1000, "bye"); }, {1000, "bye"}},
        {"close frame 4001", [](auto& server, auto id) { server.close(id, 4001, ""); }, {4001, ""}},
        {"close frame without a code", [](auto& server, auto id) { server.close(id, 0, ""); }, {1005, ""}},
        {"connection dropped", [](auto& server, auto id) { server.drop(id); }, {1001, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        RoomSocketServer server;
        ASSERT_NO_FATAL_FAILURE(connect(server));
        c.end(server, client);
        ASSERT_TRUE(waitFor([&] { return log.ended(); }));
        EXPECT_TRUE(log.failures.empty());
        // Matching the whole list also checks that the end was reported once, not just that the
        // right code is among the closes.
        EXPECT_EQ(log.closes, std::vector<Closed>{c.expected});
        socket.reset();
    }
}

TEST_F(WebSocketTest, ServerPingIsAnsweredWithAPong) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));

    server.ping(client, "are-you-there");
    ASSERT_TRUE(waitFor([&] { return hasFrames(server, 1); }));
    // The client's own pings start only after the default 10 seconds, so the first recorded frame
    // is the answer to this ping.
    const Frame pong = server.frames().front();
    EXPECT_EQ(pong.kind, Frame::Kind::Pong);
    EXPECT_EQ(pong.data, "are-you-there");
    EXPECT_TRUE(log.messages.empty());
    EXPECT_FALSE(log.ended());
}

TEST_F(WebSocketTest, BinaryFramesAndExtraHandshakeHeadersReachTheServer) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server, {.headers = {{"X-Room-Token", "t-42"}, {"User-Agent", "VyxLive"}}}));
    // The length is given because the data starts with a zero byte; without it the string would
    // end there and be empty. The bytes fe and ff cannot occur in UTF-8, so only a binary frame
    // can carry them.
    const std::string bytes("\0\x01\xfe\xff", 4);

    socket->sendBinary(bytes);
    socket->sendText("after the bytes");

    ASSERT_TRUE(waitFor([&] { return hasFrames(server, 2); }));
    const auto frames = server.frames();
    EXPECT_EQ(frames[0].kind, Frame::Kind::Binary);
    EXPECT_EQ(frames[0].data, bytes);
    EXPECT_EQ(frames[1].kind, Frame::Kind::Text);
    // Asked for in lower case though sent as X-Room-Token, since header names ignore case.
    EXPECT_EQ(server.handshakeHeader(client, "x-room-token"), "t-42");
    EXPECT_EQ(server.handshakeHeader(client, "User-Agent"), "VyxLive");
}

TEST_F(WebSocketTest, ServerThatFallsSilentIsReportedClosedWith1001) {
    RoomSocketServer server;
    const WebSocket::Options options{.pingIntervalSeconds = 0.05, .silenceLimitSeconds = 0.4};
    ASSERT_NO_FATAL_FAILURE(connect(server, options));

    // Answered pings keep a quiet link open well past the silence limit.
    const auto answering = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] {
        // 800 ms is twice the silence limit, so only answered pings can have kept the link open.
        // At one ping per 50 ms about 16 are due; asking for 8 leaves room for a slow machine.
        return std::chrono::steady_clock::now() - answering > std::chrono::milliseconds(800) && pingsAt(server) >= 8;
    }));
    EXPECT_FALSE(log.ended());

    server.fallSilent(client);
    const auto silent = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return log.ended(); }));

    const double reportedAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - silent).count();
    EXPECT_TRUE(log.failures.empty());
    EXPECT_EQ(log.closes, (std::vector<Closed>{{1001, ""}}));
    // The limit counts from the last frame received, which may have come one ping interval before
    // the silence began: 0.4 - 0.05 gives 0.35 s, and 0.3 leaves a little slack.
    EXPECT_GE(reportedAfter, 0.3);
    EXPECT_LT(reportedAfter, 2.0);
}

TEST_F(WebSocketTest, UnusableAddressesFailWithoutOpening) {
    RoomSocketServer room({.path = "/room"});
    ASSERT_TRUE(room.start());
    RoomSocketServer gone;
    ASSERT_TRUE(gone.start());
    // Taken while the server still runs; stopping it then leaves an address whose port has no
    // listener.
    const std::string nothingListens = gone.url();
    gone.stop();

    struct Case {
        const char* name;
        std::string url;
        WebSocket::Options options = {};
    };
    // The cases fail at different stages: a refused connection, a refused upgrade, and addresses
    // or headers that cannot be used at all. 70000 is above the highest port, 65535. A line break
    // would start a new line in the handshake request, and the last case puts it in a header while
    // its address is good.
    const std::vector<Case> cases = {
        {"nothing listens", nothingListens},
        {"path the server refuses", "ws://127.0.0.1:" + std::to_string(room.port()) + "/lobby"},
        {"not a websocket scheme", "http://127.0.0.1:" + std::to_string(room.port()) + "/room"},
        {"port out of range", "ws://127.0.0.1:70000/room"},
        {"no host", "ws:///room"},
        {"line break in the address", "ws://127.0.0.1:" + std::to_string(room.port()) + "/room\r\nX: y"},
        {"line break in a handshake header", room.url(), {.headers = {{"X-Token", "t\r\nX-Injected: 1"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog events;
        WebSocket failing(c.url, events.events(), c.options);
        // Queued before any open, so it must be discarded with the failed connection; the room's
        // empty frame list is checked after the loop.
        failing.sendText("dropped");
        ASSERT_TRUE(waitFor([&] { return events.ended(); }));
        EXPECT_EQ(events.opened, 0);
        EXPECT_EQ(events.failures.size(), 1u);
        EXPECT_TRUE(events.closes.empty());
    }
    EXPECT_TRUE(room.frames().empty());
}

TEST_F(WebSocketTest, OwnersCloseGoesOutAfterTheQueuedFrames) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));
    // Big enough that a close or a short frame sent ahead of its turn would have time to overtake
    // it.
    const std::string chat(256 * 1024, 'x');

    socket->sendText(chat);
    socket->sendText(R"({"type":"leave"})");
    socket->close(1000, "left the room");
    socket->sendText("after close");

    ASSERT_TRUE(waitFor([&] { return log.ended(); }));
    // The event carries the server's answering close frame, which echoes the code only.
    EXPECT_EQ(log.closes, (std::vector<Closed>{{1000, ""}}));
    // Once the client has left, no more frames can come from it, so the count of three also proves
    // that the text sent after close() was ignored.
    ASSERT_TRUE(server.waitForClients(0, kTimeout));
    const auto frames = server.frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames[0].data == chat);
    EXPECT_EQ(frames[1].data, R"({"type":"leave"})");
    EXPECT_EQ(frames[2].kind, Frame::Kind::Close);
    EXPECT_EQ(frames[2].closeCode, 1000);
    EXPECT_EQ(frames[2].data, "left the room");
}

TEST_F(WebSocketTest, SendingAfterTheConnectionEndedIsIgnored) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));
    server.drop(client);
    ASSERT_TRUE(waitFor([&] { return log.ended(); }));

    socket->sendText("nobody listens");
    socket->close(1000, "");
    // Runs whatever the two late calls might have posted; without it a second close event could
    // still be waiting when the count is checked.
    core::RunLoop::main().drain();
    EXPECT_EQ(log.closes.size(), 1u);
    EXPECT_TRUE(server.frames().empty());
}

TEST_F(WebSocketTest, DestroyedSocketIsSilentButFinishesItsQueuedFrames) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));

    socket->sendText(R"({"type":"leave"})");
    socket.reset();
    {
        // Destroyed while still opening: it must neither crash nor report anything.
        WebSocket opening(server.url(), log.events());
    }

    // Three frames are due: the text and the 1001 close from the first socket, and a 1001 close
    // from the one destroyed while opening. The two connections may interleave, so the frames are
    // sorted out by client before their order is checked.
    ASSERT_TRUE(waitFor([&] { return hasFrames(server, 3); }));
    std::vector<Frame> fromFirst;
    for (const auto& frame : server.frames())
        if (frame.client == client) fromFirst.push_back(frame);
    ASSERT_EQ(fromFirst.size(), 2u);
    EXPECT_EQ(fromFirst[0].data, R"({"type":"leave"})");
    EXPECT_EQ(fromFirst[1].kind, Frame::Kind::Close);
    EXPECT_EQ(fromFirst[1].closeCode, 1001);
    ASSERT_TRUE(server.waitForClients(0, kTimeout));
    core::RunLoop::main().drain();
    // The one open event is from connect(); the second socket finished opening in the background
    // without reporting it.
    EXPECT_EQ(log.opened, 1);
    EXPECT_FALSE(log.ended());
}

TEST_F(WebSocketTest, OpensOverTlsWithACertificateItTrusts) {
    testing::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << certificates.error();
    RoomSocketServer server({.path = "/room", .tls = certificates.server()});
    ASSERT_NO_FATAL_FAILURE(connect(server, {.caFile = certificates.caCertificate().string()}));
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(server.url().rfind("wss://", 0), 0u);

    socket->sendText("over tls");
    ASSERT_TRUE(waitFor([&] { return hasFrames(server, 1); }));
    server.sendText(client, server.frames().front().data);
    ASSERT_TRUE(waitFor([&] { return !log.messages.empty(); }));
    EXPECT_EQ(log.messages.front().first, "over tls");
}

TEST_F(WebSocketTest, TlsRefusesServersItCannotVerify) {
    testing::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << certificates.error();
    // Issued by the same test authority as the good certificate, so in its case the chain is
    // accepted and only the host name is wrong.
    const devserver::TlsFiles otherHost = certificates.issue({"rooms.example.com"});
    ASSERT_FALSE(otherHost.certificate.empty()) << certificates.error();

    struct Case {
        const char* name;
        devserver::TlsFiles serverFiles;
        std::string caFile;
    };
    // Each case breaks one check. In the second the name is right, but an empty caFile means the
    // system's certificates, which do not include the test authority.
    const std::vector<Case> cases = {
        {"certificate for another host", otherHost, certificates.caCertificate().string()},
        {"authority not trusted", certificates.server(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoomSocketServer server({.path = "/", .tls = c.serverFiles});
        ASSERT_TRUE(server.start());
        EventLog events;
        WebSocket refused(server.url(), events.events(), {.caFile = c.caFile});
        ASSERT_TRUE(waitFor([&] { return events.ended(); }));
        EXPECT_EQ(events.opened, 0);
        ASSERT_EQ(events.failures.size(), 1u);
        // The text ties the failure to TLS; a refused connection would also fail without opening
        // and prove nothing about certificates.
        EXPECT_NE(events.failures.front().find("TLS handshake"), std::string::npos) << events.failures.front();
        EXPECT_TRUE(server.clients().empty());
    }
}

// Inside a hanging resolver: opens a socket to a host whose lookup is never answered, lets
// the lookup run for VYX_QUIT_AFTER seconds, then ends the program as the app does at a
// quit (the room's socket goes, then the process ends). Just before the end it tells the
// test, on the descriptor VYX_QUIT_MARK, whether the lookup was still waiting: 'w' with the
// name server asked, 'n' not asked yet, 'f' when the socket had failed.
[[noreturn]] void quitWhileTheHostIsLookedUp() {
    // The parent test must set both variables, as neither is checked for null.
    const double moment = std::atof(std::getenv("VYX_QUIT_AFTER"));
    const int mark = std::atoi(std::getenv("VYX_QUIT_MARK"));
    EventLog events;
    {
        // The inner scope destroys the socket before the state is read. That reports nothing, so a
        // failure seen below came while the loop was running.
        WebSocket socket("ws://room.never-answers.test:8080/room", events.events());
        core::RunLoop::main().runUntil([&] { return events.ended(); }, moment);
    }
    // Failure is tested first, because a lookup that was heard and then failed would otherwise
    // pass for one still waiting.
    const char state = events.ended() ? 'f' : testing::HangingResolver::lookupsHeard() > 0 ? 'w' : 'n';
    (void)!::write(mark, &state, 1);
    // exit() runs the destructors of static objects, so one that waited for the connection's
    // thread would show up as a slow end.
    std::exit(0);
}

// A quit at any moment of a name lookup that is never answered ends the program at once.
TEST(WebSocketLookupTest, AProgramEndsAtOnceWhileItsHostIsStillBeingLookedUp) {
    // The child runs this same test and leaves it here; the call never returns.
    if (testing::HangingResolver::inside()) quitWhileTheHostIsLookedUp();
    using Seconds = std::chrono::duration<double>;
    const std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    for (const char* moment : {"0", "0.02", "0.3", "1.5"}) {
        SCOPED_TRACE(std::string("quit after ") + moment + " s");
        int mark[2];
        // Close-on-exec keeps the pipe out of unrelated programs; the write end is handed to the
        // child by name. The parent closes its own copy afterwards, or the read end would never
        // see the child's end close.
        ASSERT_EQ(::pipe2(mark, O_CLOEXEC), 0);
        // The leak check's own time at the end is not the program's.
        testing::HangingResolver child({std::string("VYX_QUIT_AFTER=") + moment, "VYX_QUIT_MARK=" + std::to_string(mark[1]),
                                        "ASAN_OPTIONS=" + sanitizer + ":detect_leaks=0"},
                                       mark[1]);
        ::close(mark[1]);
        if (!child.started()) {
            ::close(mark[0]);
            // Skipping returns from the whole test, so the remaining moments are not tried either.
            GTEST_SKIP() << child.problem();
        }
        pollfd said{mark[0], POLLIN, 0};
        char state = 0;
        // Waits at most a minute. If the child dies without writing, the closed pipe wakes poll,
        // read gets no bytes and state stays 0, which the assertion below reports.
        if (::poll(&said, 1, 60000) == 1) (void)!::read(mark[0], &state, 1);
        // The clock starts at the mark, so the child's start and its time in the run loop do not
        // count towards the ending.
        const auto quit = std::chrono::steady_clock::now();
        const int status = child.wait();
        const double ending = Seconds(std::chrono::steady_clock::now() - quit).count();
        ::close(mark[0]);
        ASSERT_NE(state, 0) << "the child never came to its quit";
        EXPECT_NE(state, 'f') << "the lookup ended before the quit: nothing shows what a pending one does";
        // After 0 or 0.02 s the query may not have reached the name server yet, so 'n' is accepted
        // there; from 0.3 s on it must have.
        if (std::atof(moment) >= 0.3) {
            EXPECT_EQ(state, 'w') << "no lookup had reached the name server";
        }
        EXPECT_EQ(status, 0);
        EXPECT_LT(ending, 0.5);
    }
}

}  // namespace web_socket_test_cpp
}  // namespace vyx::net
