/*
 * Logs in over real HTTP against a server started for the purpose and compares the replies with
 * the demo accounts in the fixtures. The first test goes through accepted and refused logins; the
 * second takes the token of one login to a room host and joins a room with it. Both drive the main
 * run loop until the awaited reply has come, because replies arrive through callbacks.
 */
#include "devserver/DemoAccounts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/LiveRoomHost.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpSession.h"
#include "platform/net/WebSocket.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::demo_accounts_test {

class DemoAccountsTest : public vyx::testing::AppTest {
protected:
    // Starts a server of its own for each call and stops using it on return, so no login depends
    // on an earlier one. The result is the parsed body, or a null Json when no reply came in time.
    core::Json login(const std::string& username, const std::string& password) {
        AppServer::Options options;
        options.checkRequests = false;
        AppServer server(options);
        EXPECT_TRUE(server.start());
        net::HttpSession session;
        // Empty until the callback has run, which is what the wait below tests. The callback holds
        // it by reference, so the wait has to come before this function returns.
        std::optional<net::HttpResult> result;
        session.send(net::HttpRequest::formPost(server.baseURL() + "?service=App.Login.Login",
                                                {{"service", "App.Login.Login"},
                                                 {"username", username},
                                                 {"password", password}}),
                     [&](net::HttpResult reply) { result = std::move(reply); });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
        return result ? core::json::parse(result->body) : core::Json();
    }
};

TEST_F(DemoAccountsTest, EachDemoAccountLogsInWithItsPasswordAndAnyOtherLoginIsRefused) {
    struct Case {
        const char* name;
        std::string username, password;
        int code;
        std::string userid, isachor;  // empty: nobody logged in
    };
    // The rows vary one thing at a time: the right password in capitals shows that case counts,
    // and the empty phone shows that it matches no account.
    const std::vector<Case> cases = {
        {"demo anchor", "13900139000", "vyx123456", 200, "20001", "1"},
        {"viewer", "13800138000", "vyx123456", 200, "10086", "0"},
        {"viewer, wrong password", "13800138000", "wrongpass", 1001, "", ""},
        {"anchor, password in capitals", "13900139000", "VYX123456", 1001, "", ""},
        {"unknown phone", "13700137000", "vyx123456", 1001, "", ""},
        {"no phone", "", "vyx123456", 1001, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = login(c.username, c.password);
        EXPECT_EQ(reply["code"], c.code);
        // A refusal has a message and null data, so the field checks further down would have no
        // record to read.
        if (c.userid.empty()) {
            EXPECT_EQ(reply["msg"], "账号或密码错误");
            EXPECT_TRUE(reply["data"].is_null());
            continue;
        }
        EXPECT_EQ(reply["data"]["userid"], c.userid);
        EXPECT_EQ(reply["data"]["isachor"], c.isachor);
        // Only the presence of a token is checked here; the room test shows that it is accepted.
        EXPECT_FALSE(core::json::textOrEmpty(reply["data"], "token").empty());
    }
}

TEST_F(DemoAccountsTest, TheRoomStandInLetsTheDemoAnchorJoinWithItsToken) {
    // The server that gave this token is gone once login returns, so the room host has to know the
    // token from its own fixtures.
    const auto token = core::json::textOrEmpty(login("13900139000", "vyx123456")["data"], "token");
    LiveRoomHost host;
    ASSERT_EQ(host.loadFixtures(VYX_DEVSERVER_FIXTURES), std::nullopt);
    ASSERT_TRUE(host.start());
    // Declared before the socket and so destroyed after it, since the message callback writes into
    // it by reference.
    std::vector<core::Json> received;
    net::WebSocketEvents events;
    events.onMessage = [&](const std::string& data, bool) { received.push_back(core::json::parse(data)); };
    net::WebSocket socket(host.url(), std::move(events));
    socket.sendText(core::json::dump({{"type", "j"}, {"token", token}, {"roomnumber", "900200"}}));
    // Stopping the test here on a timeout keeps received[0] below from reading an empty vector.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !received.empty(); }, 20));
    EXPECT_EQ(received[0]["type"], "j");
    EXPECT_EQ(received[0]["data"]["userid"], "20001");
}

}  // namespace vyx::devserver::demo_accounts_test
