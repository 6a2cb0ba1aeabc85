#include "devserver/OAuthServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpSession.h"
#include "platform/store/Settings.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::oauth_server_test {

class OAuthServerTest : public vyx::testing::AppTest {
protected:
    // The server comes after the base set-up because its constructor reads Settings::current().
    // ASSERT_TRUE here keeps the test body from running without a server.
    void SetUp() override {
        AppTest::SetUp();
        server_ = std::make_unique<OAuthServer>();
        ASSERT_TRUE(server_->start());
    }
    // The client goes before the server it talks to, and the base environment last.
    void TearDown() override {
        session_.reset();
        server_.reset();
        AppTest::TearDown();
    }

    // Gives null JSON when no reply came in time or its status was not a success. The path has no
    // leading slash, since baseURL() ends with one.
    core::Json get(const std::string& pathAndQuery) {
        std::optional<net::HttpResult> result;
        session_->send(net::HttpRequest::get(server_->baseURL() + pathAndQuery),
                       [&](net::HttpResult reply) { result = std::move(reply); });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
        if (!result || !result->isSuccess()) return nullptr;
        return core::json::parse(result->body);
    }

    // The values go into the URL unescaped, so pass only characters that may stand in a query.
    std::string exchangeQuery(const std::string& secret, const std::string& code) const {
        return "sns/oauth2/access_token?appid=" + store::Settings::current().wechatAppID + "&secret=" + secret +
               "&code=" + code + "&grant_type=authorization_code";
    }

    std::unique_ptr<OAuthServer> server_;
    std::unique_ptr<net::HttpSession> session_ = std::make_unique<net::HttpSession>();
};

TEST_F(OAuthServerTest, ExchangesOnlyAGoodCodeForTheTokenItThenAccepts) {
    const std::string secret = store::Settings::current().wechatAppSecret;
    // Equals the server's own account, as this test doesn't call setAccount().
    const WechatAccount account;
    struct Case {
        const char* name;
        std::string pathAndQuery;
        int errcode;  // 0: a good answer
    };
    // Each refused case differs from a good request in one value, so its errcode can come from
    // that value alone.
    const std::vector<Case> cases = {
        {"good code", exchangeQuery(secret, "c0de"), 0},
        {"wrong secret", exchangeQuery("nope", "c0de"), 40125},
        {"empty code", exchangeQuery(secret, ""), 40029},
        {"user info with the token", "sns/userinfo?access_token=" + account.accessToken + "&openid=" + account.openid, 0},
        {"user info with another token", "sns/userinfo?access_token=stale&openid=" + account.openid, 40001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::Json reply = get(c.pathAndQuery);
        ASSERT_TRUE(reply.is_object());
        // A good answer carries no errcode, so the default 0 stands for success.
        EXPECT_EQ(reply.value("errcode", 0), c.errcode);
        if (c.errcode == 0) {
            EXPECT_EQ(reply.value("openid", ""), account.openid);
        }
    }
    // Refused requests are recorded too: five cases make five records, the first being the good
    // code.
    EXPECT_EQ(server_->requests().size(), cases.size());
    EXPECT_EQ(server_->requests().front().parameter("code"), "c0de");
}

TEST_F(OAuthServerTest, AnAccountWithoutUnionidLeavesItOutAndFailuresCanBeForced) {
    WechatAccount account;
    account.unionid.clear();
    server_->setAccount(account);
    core::Json token = get(exchangeQuery(store::Settings::current().wechatAppSecret, "c0de"));
    EXPECT_FALSE(token.contains("unionid"));

    // Token and openid are right here, so null can only come from the forced 500.
    server_->setFailure(OAuthServer::Endpoint::UserInfo, OAuthServer::Failure::ServerError);
    EXPECT_TRUE(get("sns/userinfo?access_token=" + account.accessToken + "&openid=" + account.openid).is_null());
}

}  // namespace vyx::devserver::oauth_server_test
