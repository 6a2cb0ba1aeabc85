/*
 * Drives the account services by direct calls, with requests built by hand and no HTTP or
 * signature check between. Changes pass through a real user centre, and the tests read them back
 * with its own info service, so they check what a client would see and not only the reply. The
 * fixture builds a new user centre for each test, so bindings made in one do not reach the next.
 */
#include "devserver/AccountBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/UserCentre.h"
#include "platform/core/Json.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::account_binding_test {

constexpr const char* kAnchorToken = "anchor-token-20001";
constexpr const char* kViewerToken = "e3b0c44298fc1c149afbf4c8996fb924";

class AccountBindingTest : public vyx::testing::AppTest {
protected:
    static RecordedRequest request(const char* service, const std::string& token, Parameters fields) {
        RecordedRequest recorded;
        recorded.service = service;
        recorded.parameters = {{"service", service}, {"token", token}};
        for (auto& field : fields) recorded.parameters.push_back(std::move(field));
        return recorded;
    }
    // The type goes in last and a lookup returns the first match, so the caller's fields must not
    // hold a type of their own.
    AppServerReply bindWechat(const std::string& token, Parameters userInfo) {
        userInfo.emplace_back("type", "2");
        return userCentre.accountBinding()->bindphone(request("App.User.Bindphone", token, std::move(userInfo)), edit);
    }
    core::Json myinfo(const std::string& token) const {
        return core::json::parse(userCentre.myinfo(request("App.User.Myinfo", token, {})).body)["data"];
    }
    static core::Json reply(const AppServerReply& answer) { return core::json::parse(answer.body); }

    UserCentre userCentre{VYX_DEVSERVER_FIXTURES, {}, "http://127.0.0.1:1/"};
    // Hands the services the same kind of callback that an installed server would, so an edit
    // lands in the user centre above.
    AccountBinding::AccountEdit edit = [this](const RecordedRequest& r, const auto& change) {
        return userCentre.editAccount(r, change);
    };
};

TEST_F(AccountBindingTest, AWechatAccountBindsOnceAndShowsInTheRecord) {
    const Parameters wechat = {{"openid", "oWx1"}, {"nickname", "微信用户"}};
    struct Case {
        const char* name;
        std::string token;
        Parameters userInfo;
        int64_t code;
        // -1 skips the status check, since a 409 reply carries no status.
        int status;
    };
    // The rows share one user centre, so their order matters. The unknown token sends "oWx1"
    // first, and the binding after it succeeds only because that failed try did not claim the
    // openid. The last row then finds it taken.
    const std::vector<Case> cases = {
        {"no openid", kAnchorToken, {{"nickname", "微信用户"}}, 200, 0},
        {"unknown token", "nobody", wechat, 409, -1},
        {"first binding", kAnchorToken, wechat, 200, 1},
        {"bound already, another account", kViewerToken, wechat, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = reply(bindWechat(c.token, c.userInfo));
        EXPECT_EQ(answer["code"], c.code);
        if (c.status >= 0) {
            EXPECT_EQ(answer["data"]["status"], c.status);
        }
    }
    EXPECT_EQ(myinfo(kAnchorToken)["bindwechat"], "1");
    EXPECT_EQ(myinfo(kAnchorToken)["weixin_nickname"], "微信用户");
    // The refused binding must leave the second account's record as it was.
    EXPECT_EQ(myinfo(kViewerToken)["bindwechat"], "0");

    userCentre.reset();
    EXPECT_EQ(myinfo(kAnchorToken)["bindwechat"], "0");
    // The viewer was refused this same openid above, so status 1 shows that the reset cleared the
    // set along with the records.
    EXPECT_EQ(reply(bindWechat(kViewerToken, wechat))["data"]["status"], 1) << "reset forgets the bindings";
}

TEST_F(AccountBindingTest, OtherBindingTypesGetTheFixtureReply) {
    const auto answer =
        reply(userCentre.accountBinding()->bindphone(request("App.User.Bindphone", kAnchorToken, {{"type", "1"}}), edit));
    // The fixture reports success, yet the record stays unbound, because this branch never calls
    // the edit callback.
    EXPECT_EQ(answer["msg"], "绑定成功");
    EXPECT_EQ(myinfo(kAnchorToken)["bindwechat"], "0");
}

TEST_F(AccountBindingTest, OnlyACompleteApplicationPutsTheAccountUnderReview) {
    const Parameters fields = {{"truename", "夏"}, {"idcard", "1101"}, {"zfbaccount", "a@b"}, {"phone", "13900139000"},
                               {"yzm", "1234"}};
    auto application = [&](Parameters sent, std::vector<std::string> parts) {
        auto recorded = request("App.User.Anchor", kAnchorToken, std::move(sent));
        // The content only has to be non-empty, since a part without bytes would count as missing.
        for (auto& part : parts) recorded.files.push_back({part, part + ".png", "image/png", "jpeg"});
        return reply(AccountBinding::anchor(recorded, edit));
    };
    // Drops the last field, "yzm", so both photos are there and one text field is not.
    Parameters noCode(fields.begin(), fields.end() - 1);
    EXPECT_EQ(application(fields, {"sfz1"})["data"]["status"], 0);
    EXPECT_EQ(application(noCode, {"sfz1", "sfz2"})["data"]["status"], 0);
    // Still the value from before the two refused applications, which shows that they changed
    // nothing.
    EXPECT_EQ(myinfo(kAnchorToken)["applysign_pass"], 1);
    EXPECT_EQ(application(fields, {"sfz1", "sfz2"})["data"]["status"], 1);
    EXPECT_EQ(myinfo(kAnchorToken)["applysign_pass"], 2);
}

}  // namespace vyx::devserver::account_binding_test
