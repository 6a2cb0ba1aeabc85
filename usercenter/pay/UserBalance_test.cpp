/*
 * Runs UserBalance::reloadFromServer against a test server and reads the stored balance once the
 * reply is in. Both tests log user 1001 in with 100 coins before each case, ask, and wait until
 * the server has recorded the request. The first then holds the reply at a gate, so that logins
 * and logouts can happen between ask and answer; the second varies the data of the reply.
 */
#include "usercenter/pay/UserBalance.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"

namespace vyx::user_balance_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

class UserBalanceTest : public vyx::testing::AppServerTest {
protected:
    // A failed ASSERT leaves a test early, perhaps with the handler still waiting at the gate, so
    // the gate opens before the base class tears down.
    void TearDown() override {
        gate.open();
        AppServerTest::TearDown();
    }

    static void logIn(const std::string& userid, const std::string& balance) {
        UserInfo::insertLoginInfo({{"userid", userid}, {"balance", balance}}, 0);
        VyxHttpClient::saveUserLoginToken("t-" + userid);
    }

    // The balance service answers with `data` written as it stands in the reply's text.
    void answerBalanceAs(const std::string& data) {
        server_->setHandler("App.User.balance", [data](const RecordedRequest&) {
            AppServerReply reply;
            // The data goes in without quoting, so 160 gives a JSON number and "160" with its
            // quotes a JSON string.
            reply.body = R"({"code":200,"msg":"","data":)" + data + "}";
            return reply;
        });
    }

    vyx::testing::ReplyGate gate;
};

TEST_F(UserBalanceTest, ABalanceAskedBeforeALogoutChangesNothingAfterIt) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;  // after user 1001 asked, before the reply comes
        std::string after;                // the stored balance once the reply is in
    };
    // The same user logging in again must also refuse the old answer, so comparing user ids alone
    // would not pass: 60 has to stay, not 777777.
    const std::vector<Case> cases = {
        {"another user logged in",
         [] {
             UserInfo::logoutApp();
             logIn("2002", "50");
         },
         "50"},
        {"the same user logged in again",
         [] {
             UserInfo::logoutApp();
             logIn("1001", "60");
         },
         "60"},
        {"logged out", [] { UserInfo::logoutApp(); }, ""},
        {"still logged in", [] {}, "777777"},
    };
    server_->setHandler("App.User.balance", [this](const RecordedRequest&) {
        gate.wait();
        return AppServerReply::envelope(200, "", 777777);  // 1001's balance
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logIn("1001", "100");
        // The cases share one server, so the wait below looks for one request more than there were
        // before.
        const auto asked = requestsFor("App.User.balance").size();
        UserBalance::reloadFromServer();
        // The request must have reached the server before the login changes; otherwise the case
        // would not test an ask made by the earlier login.
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.User.balance").size() == asked + 1; }));
        c.meanwhile();
        gate.open();
        ASSERT_TRUE(waitForEveryReply());
        EXPECT_EQ(UserInfo::sharedUserInfo()->balance, c.after);
        // Closed again so that the next case's reply waits too.
        gate.close();
    }
}

TEST_F(UserBalanceTest, OnlyExactWholeCoinsBecomeTheStoredBalance) {
    // A 1 with 400 zeros is beyond the range of a double (about 1.8e308) as well as of 64 bits.
    const std::string kHuge = "1" + std::string(400, '0');
    struct Case {
        std::string data;   // as written in the reply
        std::string after;  // the stored balance, was "100"
    };
    // 9223372036854775807 is 2^63 - 1, the largest signed 64-bit value; one more leaves the 100 in
    // place. A fraction of zeros passes in a string ("160.00") but not in a number (160.0).
    const std::vector<Case> cases = {
        {"160", "160"},
        {R"("160")", "160"},
        {R"(" 160 ")", "160"},
        {R"("160.00")", "160"},
        {"9223372036854775807", "9223372036854775807"},
        {R"("9223372036854775807")", "9223372036854775807"},
        {"0", "0"},
        {R"("-0")", "0"},
        {"9223372036854775808", "100"},
        {R"("9223372036854775808")", "100"},
        {'"' + kHuge + '"', "100"},
        {kHuge, "100"},
        {"1e300", "100"},
        {R"("1e300")", "100"},
        {R"("12.7")", "100"},
        {"12.7", "100"},
        {"160.0", "100"},
        {R"("-0.4")", "100"},
        {R"("inf")", "100"},
        {R"("0x10")", "100"},
        {R"("")", "100"},
        {R"("abc")", "100"},
        {"true", "100"},
        {"null", "100"},
        {"[160]", "100"},
        {R"({"balance":160})", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Logging in again puts the balance back to 100, so a value accepted in one case cannot
        // pass for the result of the next.
        logIn("1001", "100");
        answerBalanceAs(c.data);
        const auto asked = requestsFor("App.User.balance").size();
        UserBalance::reloadFromServer();
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.User.balance").size() == asked + 1; }));
        ASSERT_TRUE(waitForEveryReply());
        EXPECT_EQ(UserInfo::sharedUserInfo()->balance, c.after);
    }
}

}  // namespace vyx::user_balance_test
