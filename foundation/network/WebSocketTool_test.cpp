/*
 * Runs WebSocketTool against a real loopback server while the manual clock drives the reconnect
 * delays. The fixture owns the tool and a recording delegate; its helpers open a connection, close
 * it from the server's end and measure when the tool opens the next one. Socket traffic needs the
 * run loop to turn, whereas a waiting reconnect needs the clock to advance, so the tests first
 * wait for the tool to drop its socket and only then move the clock. The delegate's counters are
 * the main evidence: opens, errors and messages add up over a whole test.
 */
#include "foundation/network/WebSocketTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/RoomSocketServer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx {
namespace web_socket_tool_test_cpp {

using devserver::RoomSocketServer;
using Frame = RoomSocketServer::ReceivedFrame;

// Upper bound in seconds for a wait that should succeed; a met condition ends the wait earlier.
constexpr double kTimeout = 10.0;
// Long enough for a stray connection attempt on loopback to show up.
constexpr double kQuietPeriod = 0.3;

// Counts and stores the events instead of acting on them, so a test can wait on the totals and
// compare them later.
class RecordingDelegate : public WebSocketToolDelegate {
public:
    void websocketConnectSuccess() override { ++opens; }
    void websocketConnectError(const std::string& error) override { errors.push_back(error); }
    void websocketdidReceiveMessage(const core::Json& message) override { messages.push_back(message); }

    int opens = 0;
    std::vector<std::string> errors;
    std::vector<core::Json> messages;
};

// Holds the only strong reference to the delegate, because the tool keeps it weakly; without this
// member no event would be recorded.
class WebSocketToolTest : public testing::AppTest {
protected:
    void TearDown() override {
        // The owner's close comes before the release because a scheduled reconnect keeps the tool
        // alive by itself. Marked as quit, such a reconnect opens nothing, and the drain then runs
        // what is still queued before the base class tears down.
        if (tool) tool->disconnectWebSocket(true);
        tool.reset();
        core::RunLoop::main().drain();
        AppTest::TearDown();
    }

    static bool waitFor(const std::function<bool()>& condition) {
        return core::RunLoop::main().runUntil(condition, kTimeout);
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }

    void open(const std::string& url) {
        tool = WebSocketTool::initWithWebSocketAddress(url);
        // Setting the delegate after the connection has started misses nothing: events arrive
        // through the main run loop, which does not turn between these two lines.
        tool->setDelegate(delegate);
    }

    // Starts the server and waits until the tool's first connection is open on both sides.
    void connect(RoomSocketServer& server) {
        ASSERT_TRUE(server.start());
        open(server.url());
        // An error ends the wait as well, so a failed connection is reported at once by the next
        // assertion instead of after the full timeout.
        ASSERT_TRUE(waitFor([&] { return delegate->opens == 1 || !delegate->errors.empty(); }));
        ASSERT_EQ(delegate->opens, 1);
        // The tool may see the open before the server lists the client. Callers use
        // clients().front(), which needs a non-empty list.
        ASSERT_TRUE(server.waitForClients(1, kTimeout));
    }

    // Closes the server's only client with `code` and waits for the tool to reopen after
    // exactly `expectedDelay` seconds of the manual clock.
    void closeAndExpectReopenAfter(RoomSocketServer& server, int code, double expectedDelay) {
        const int opensBefore = delegate->opens;
        server.close(server.clients().front(), code);
        // A zero delay may reopen within the same wait, so the moment without a socket could be
        // missed; only positive delays are checked for it. With 2 s the clock stops at 1.99 s,
        // where no socket may exist, and then reaches 2.00 s.
        if (expectedDelay > 0) {
            ASSERT_TRUE(waitFor([&] { return tool->webSocket() == nullptr; }));
            advance(expectedDelay - 0.01);
            EXPECT_EQ(tool->webSocket(), nullptr) << "reopened before " << expectedDelay << " s";
            advance(0.01);
        }
        ASSERT_TRUE(waitFor([&] { return delegate->opens == opensBefore + 1; }));
        ASSERT_TRUE(server.waitForClients(1, kTimeout));
    }

    // No further connection reaches the server, however long the clock runs.
    void expectNoReconnect(RoomSocketServer& server, int opensSoFar = 1) {
        // The condition is never true, so this turns the loop for the whole quiet period. The
        // close event must reach the tool before the clock jumps, or a reconnect scheduled
        // afterwards would not be due yet and would go unnoticed. The jump of 1000 s exceeds the
        // longest delay, 64 s.
        core::RunLoop::main().runUntil([] { return false; }, kQuietPeriod);
        advance(1000);
        EXPECT_FALSE(server.waitForClients(1, kQuietPeriod));
        core::RunLoop::main().drain();
        EXPECT_EQ(delegate->opens, opensSoFar);
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<WebSocketTool> tool;
};

TEST_F(WebSocketToolTest, RefusedAddressRetriesSevenTimesWithDoublingDelaysThenStops) {
    // Starting and stopping a server yields a well-formed loopback address on which nothing
    // listens any more.
    RoomSocketServer closed;
    ASSERT_TRUE(closed.start());
    const std::string url = closed.url();
    closed.stop();

    open(url);
    // The first failure retries at once; each later one waits the next delay.
    const std::vector<double> delays = {0, 2, 4, 8, 16, 32, 64};
    for (size_t attempt = 0; attempt < delays.size(); ++attempt) {
        SCOPED_TRACE("after failure " + std::to_string(attempt + 1));
        // A zero delay may already have run while waiting for the failure.
        ASSERT_TRUE(waitFor([&] {
            // The error count alone is not enough for a positive delay: the socket must also be
            // gone, since the checks below take a non-null socket as an early retry.
            return delegate->errors.size() >= attempt + 1 && (delays[attempt] == 0 || tool->webSocket() == nullptr);
        }));
        if (delays[attempt] > 0) {
            // For attempt 1 the delay is 2 s: two errors are recorded, at 1.99 s there must still
            // be two and no socket, and at 2.00 s the retry starts.
            advance(delays[attempt] - 0.01);
            EXPECT_EQ(tool->webSocket(), nullptr) << "retried early";
            EXPECT_EQ(delegate->errors.size(), attempt + 1) << "retried early";
            advance(0.01);
        } else {
            core::RunLoop::main().drain();
        }
        // A refused retry can fail again within the same turn of the loop, so a retry shows
        // either as an open socket or as the next failure.
        EXPECT_TRUE(tool->webSocket() != nullptr || delegate->errors.size() == attempt + 2)
            << "no retry after " << delays[attempt] << " s";
    }
    // Eight failures are the first attempt plus seven retries; no later clock advance may add a
    // ninth.
    ASSERT_TRUE(waitFor([&] { return delegate->errors.size() == 8; }));
    advance(10000);
    EXPECT_EQ(tool->webSocket(), nullptr);
    EXPECT_EQ(delegate->errors.size(), 8u);
    EXPECT_EQ(delegate->opens, 0);
}

TEST_F(WebSocketToolTest, GoingAwayClosesReconnectWithoutRestartingTheDelays) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));

    // The reopen between the two closes succeeds, yet the second wait is 2 s rather than 0. After
    // both, the stored delay is 4, the next in the series.
    ASSERT_NO_FATAL_FAILURE(closeAndExpectReopenAfter(server, 1001, 0));
    ASSERT_NO_FATAL_FAILURE(closeAndExpectReopenAfter(server, 1001, 2));
    EXPECT_EQ(tool->reConnecTime(), 4);
}

TEST_F(WebSocketToolTest, ConnectionEndingWithoutCloseFrameReconnects) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));

    server.drop(server.clients().front());
    // No clock advance is needed because the first reconnect has a zero delay.
    ASSERT_TRUE(waitFor([&] { return delegate->opens == 2; }));
    EXPECT_TRUE(server.waitForClients(1, kTimeout));
}

TEST_F(WebSocketToolTest, NormalServerCloseStartsNoReconnect) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));

    server.close(server.clients().front(), 1000);
    // The old client must be gone first, as expectNoReconnect takes any listed client for a new
    // connection.
    ASSERT_TRUE(waitFor([&] { return server.clients().empty(); }));
    expectNoReconnect(server);
    EXPECT_EQ(tool->reConnecTime(), 0);
}

TEST_F(WebSocketToolTest, OwnersCloseSendsTheQueuedLeaveFrameFirstAndNeverReconnects) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));

    const core::Json leave = {{"type", "leave"}, {"roomnumber", "7"}};
    tool->sendMessage(leave);
    tool->disconnectWebSocket(true);
    EXPECT_EQ(tool->webSocket(), nullptr);
    EXPECT_TRUE(tool->isQuitClose());

    // Waits for at least two frames and then asserts exactly two, so an extra frame already
    // received fails the test instead of prolonging the wait.
    ASSERT_TRUE(waitFor([&] { return server.frames().size() >= 2; }));
    const std::vector<Frame> frames = server.frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, Frame::Kind::Text);
    EXPECT_EQ(core::json::parse(frames[0].data), leave);
    // Parsing accepts any layout, so the line break and two-space indent are checked on the raw
    // text.
    EXPECT_NE(frames[0].data.find("\n  \"type\": \"leave\""), std::string::npos) << "not the readable form";
    EXPECT_EQ(frames[1].kind, Frame::Kind::Close);
    EXPECT_EQ(frames[1].closeCode, 1000);
    expectNoReconnect(server);
}

TEST_F(WebSocketToolTest, OwnersCloseWhileAReconnectWaitsCallsItOff) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));
    ASSERT_NO_FATAL_FAILURE(closeAndExpectReopenAfter(server, 1001, 0));

    // The second going-away close waits 2 s before reconnecting; the owner closes meanwhile.
    server.close(server.clients().front(), 1001);
    // A null socket here means the close has been handled and the 2 s reconnect is pending. Two
    // opens are expected below: the first connection and the immediate reopen.
    ASSERT_TRUE(waitFor([&] { return tool->webSocket() == nullptr; }));
    tool->disconnectWebSocket(true);
    EXPECT_TRUE(tool->isQuitClose());
    expectNoReconnect(server, 2);
    EXPECT_EQ(tool->webSocket(), nullptr);
}

TEST_F(WebSocketToolTest, MessagesReachTheDelegateExceptEmptyOnesAndEachIsAnnounced) {
    RoomSocketServer server;
    ASSERT_NO_FATAL_FAILURE(connect(server));
    int announced = 0;
    auto watcher = std::make_shared<core::Object>();
    core::NotificationCenter::defaultCenter().addObserver(
        watcher, kWebSocketToolDidReceiveMessageNotification, [&](const core::Notification&) { ++announced; },
        tool);

    const RoomSocketServer::ClientId client = server.clients().front();
    // The empty frame goes first: frames keep their order, so once the ping has arrived the empty
    // one has already been passed over, and a count of one proves it.
    server.sendText(client, "");
    server.sendText(client, R"({"type":"ping"})");
    ASSERT_TRUE(waitFor([&] { return !delegate->messages.empty(); }));
    ASSERT_EQ(delegate->messages.size(), 1u);
    // The expected value is a JSON string holding the frame's text, not a parsed object.
    EXPECT_EQ(delegate->messages[0], core::Json(R"({"type":"ping"})"));
    EXPECT_EQ(announced, 1);
}

}  // namespace web_socket_tool_test_cpp
}  // namespace vyx
