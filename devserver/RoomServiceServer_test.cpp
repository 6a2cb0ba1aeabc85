/*
 * Drives the room service over real HTTP: it logs in with the fixture's signature record, then
 * uses the returned token on the other commands. Each call goes through post(), which makes the
 * asynchronous session look synchronous by running the main loop until the reply arrives.
 */
#include "devserver/RoomServiceServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpSession.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::room_service_server_test {

class RoomServiceServerTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A fatal failure here keeps the test body from running without a server.
        ASSERT_TRUE(server_.start());
    }

    core::Json post(const std::string& commandAndQuery, const core::Json& body = core::Json::object()) {
        std::optional<net::HttpResult> result;
        session_.send(net::HttpRequest::jsonPost(server_.baseURL() + "/" + commandAndQuery, core::json::dump(body)),
                      [&](net::HttpResult reply) { result = std::move(reply); });
        // The callback fills result while the loop runs. If none arrives in time, the expectation
        // fails and the caller gets null JSON.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
        return result ? core::json::parse(result->body) : core::Json();
    }

    // Only the signature is a parameter, so a refused login differs from an accepted one in that
    // value alone.
    std::string loginQuery(const std::string& userSig) const {
        const auto sign = server_.signRecord();
        return "login?sdkAppID=" + sign["sdkAppID"].get<std::string>() + "&accountType=" +
               sign["accType"].get<std::string>() + "&userID=" + sign["userid"].get<std::string>() +
               "&userSig=" + userSig;
    }

    // Declared before the session, so it is destroyed after it.
    RoomServiceServer server_;
    net::HttpSession session_;
};

TEST_F(RoomServiceServerTest, OnlyTheFixturesSignatureLogsInAndOnlyItsTokenOpensTheCommands) {
    EXPECT_EQ(post(loginQuery("forged"))["code"], 1002);
    const auto login = post(loginQuery(server_.signRecord()["userSig"].get<std::string>()));
    ASSERT_EQ(login["code"], 0);
    const std::string userID = login["userID"];
    const std::string token = login["token"];
    EXPECT_EQ(userID, server_.signRecord()["userid"]);

    const auto pushURL = post("get_push_url?userID=" + userID + "&token=" + token, {{"userID", userID}});
    EXPECT_EQ(pushURL["code"], 0);
    EXPECT_TRUE(pushURL["pushURL"].is_string());
    const auto mix = post("merge_stream?userID=" + userID + "&token=" + token);
    EXPECT_EQ(mix["result"]["code"], 0);
    EXPECT_TRUE(mix["result"].contains("timestamp"));
    EXPECT_EQ(post("logout?userID=" + userID + "&token=" + token)["code"], 0);
    EXPECT_EQ(post("logout?userID=" + userID + "&token=other")["code"], 1003);
    // The token is genuine but was issued to another user, which is refused like an unknown token.
    EXPECT_EQ(post("merge_stream?userID=someone&token=" + token)["code"], 1003);
    // The accepted call and the refused one are both recorded.
    EXPECT_EQ(server_.requestsFor("merge_stream").size(), 2u);
}

}  // namespace vyx::devserver::room_service_server_test
