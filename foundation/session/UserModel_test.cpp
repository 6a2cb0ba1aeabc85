/*
 * Checks the profile and banner queries from the request sent to the answer handed back, against
 * scripted server replies. The two fixture helpers start a query, run the main loop until its
 * completion fires, then drain the loop to catch a second call. The tests script replies with
 * answerWith, call a helper, and compare the model, the tip and the stored record. The
 * table-driven tests share one run loop and one tip area between cases, so each case lets its tip
 * expire before the next begins.
 */
#include "foundation/session/UserModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/helpers/HUDShow.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "testing/AppServerTest.h"

namespace vyx::user_model_test {

using devserver::AppServerReply;

class UserModelTest : public vyx::testing::AppServerTest {
protected:
    // The completion's answer; fails the test unless it came exactly once.
    std::shared_ptr<UserModel> queryProfile() {
        int calls = 0;
        std::shared_ptr<UserModel> user;
        // The completion captures locals by reference, which works because this helper stays in
        // the run loop until the answer has arrived.
        UserModel::queryUserAllMessageComplate([&](std::shared_ptr<UserModel> answer) {
            ++calls;
            user = std::move(answer);
        });
        // Looked for right after the call, while the request is still pending; once the answer is
        // in, an indicator could already have gone.
        EXPECT_FALSE(loadingIndicatorShows()) << "the query runs without the loading indicator";
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return calls > 0; }));
        // Runs whatever is still queued, so that a second completion would raise the count above 1
        // before it is compared.
        core::RunLoop::main().drain();
        EXPECT_EQ(calls, 1);
        return user;
    }

    bool loadingIndicatorShows() const { return mainWindow()->viewWithTag(HUDShow::kHUDQueryTag) != nullptr; }

    // Works like queryProfile, but keeps the optional, so a test can tell a failed query (no
    // value) from an empty list.
    std::optional<std::vector<std::shared_ptr<UserBannerModel>>> queryBanners() {
        int calls = 0;
        std::optional<std::vector<std::shared_ptr<UserBannerModel>>> banners;
        UserModel::queryUserBannnerComplate([&](auto answer) {
            ++calls;
            banners = std::move(answer);
        });
        EXPECT_FALSE(loadingIndicatorShows()) << "the query runs without the loading indicator";
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return calls > 0; }));
        core::RunLoop::main().drain();
        EXPECT_EQ(calls, 1);
        return banners;
    }
};

TEST_F(UserModelTest, TheProfileFillsEveryFieldAndBecomesTheStoredRecord) {
    // The token is saved before the query because it is sent with the common parameters; the
    // recorded request is checked for it below.
    VyxHttpClient::saveUserLoginToken("tok-1");
    UserInfo::insertLoginInfo({{"userid", "10086"}}, 0);

    auto user = queryProfile();
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->isLoginState);
    EXPECT_EQ(user->userid, "10086");
    EXPECT_EQ(user->nickname, "小鹿");
    EXPECT_EQ(user->applysign_pass, 2);
    EXPECT_EQ(user->weixin_nickname, "小鹿的微信");
    EXPECT_EQ(user->network_level, "https://img.vyxlive.example/level/3.png");

    const auto sent = requestsFor("App.User.Myinfo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent.front().accepted()) << sent.front().rejection;
    EXPECT_EQ(sent.front().parameter("token"), "tok-1");
    EXPECT_EQ(shownHUDs(), 0) << "no tip";

    const core::Json form = user->modelToJSONObject();
    // 33 is the number of entries in UserModel::fields(). A string the reply leaves out gets no
    // key, so a lower count means a member was not filled. A new field changes this number and
    // needs a value in the server's default reply.
    EXPECT_EQ(form.size(), 33u);
    EXPECT_EQ(form["isLoginState"], true);
    EXPECT_EQ(form["applysign_pass"], 2);
    EXPECT_EQ(form["balance"], "120");
    // The signature is a key of the stored record that this model does not list, so its dictionary
    // form must not carry one.
    EXPECT_FALSE(form.contains("usersign"));

    // Completes the round trip: the dictionary form goes into the store and is read back through
    // UserInfo, for one string and one integer.
    ASSERT_TRUE(UserInfo::insertLoginInfo(form, 1));
    auto stored = UserInfo::sharedUserInfo();
    EXPECT_EQ(stored->weixin_nickname, "小鹿的微信");
    EXPECT_EQ(stored->applysign_pass, 2);
}

// Strings missing from the reply have no key in the dictionary form, while isLoginState and
// applysign_pass appear in every case because a bool and an integer have a value even when nothing
// was sent.
TEST_F(UserModelTest, AFieldTheServerLeftOutStaysOutOfTheDictionaryForm) {
    struct Case {
        const char* name;
        core::Json data;
        std::vector<std::string> keys;
    };
    // The expected keys stand in the order the form iterates them, which is alphabetical, since
    // the vectors are compared element by element. In the second case the number 12.5 still fills
    // the string balance, and the text "2" fills the integer applysign_pass.
    const std::vector<Case> cases = {
        {"no age", {{"userid", "7"}, {"nickname", "阿七"}}, {"applysign_pass", "isLoginState", "nickname", "userid"}},
        {"numbers as text", {{"balance", 12.5}, {"applysign_pass", "2"}}, {"applysign_pass", "balance", "isLoginState"}},
        {"a list", core::Json::array({{{"userid", "7"}}}), {"applysign_pass", "isLoginState"}},
        {"null", nullptr, {"applysign_pass", "isLoginState"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("App.User.Myinfo", AppServerReply::envelope(200, "", c.data));
        auto user = queryProfile();
        ASSERT_TRUE(user) << "any 200 reply gives a model";
        std::vector<std::string> keys;
        const core::Json form = user->modelToJSONObject();
        for (const auto& [key, value] : form.items()) keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
        // No case sends an age, so the member reads as an empty string although its key is absent
        // from the form.
        EXPECT_EQ(user->age, "");
    }
}

TEST_F(UserModelTest, AFailedProfileQueryGivesNothingAndLeavesTheStoredRecord) {
    struct Case {
        const char* name;
        std::optional<AppServerReply> reply;  // none: the network is off
        std::string tip;
    };
    // The network-off case has to stay last: nothing in the loop turns the network back on, so a
    // scripted reply after it would never be reached.
    const std::vector<Case> cases = {
        {"server refusal", AppServerReply::envelope(700, "服务器繁忙"), "服务器繁忙"},
        {"silent refusal", AppServerReply::envelope(700, ""), ""},
        {"network off", std::nullopt, "网络出现了一点小问题"},
    };
    // Gives the store a known nickname, so that a failed query that overwrote the record would
    // show up in the loop.
    UserInfo::insertLoginInfo({{"userid", "10086"}, {"nickname", "旧名字"}}, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) {
            answerWith("App.User.Myinfo", *c.reply);
        } else {
            net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::NotReachable);
        }
        EXPECT_EQ(queryProfile(), nullptr);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(UserInfo::sharedUserInfo()->nickname, "旧名字");
        // The tip lasts 1 s, so 2 s clears it; otherwise the silent refusal, which expects no tip,
        // would still find the text of the case before it.
        core::RunLoop::main().advance(2);  // the tip goes
    }
}

TEST_F(UserModelTest, BannersComeFromTheListOfTheMobileUserType) {
    struct Case {
        const char* name;
        AppServerReply reply;
        std::optional<std::vector<std::string>> banners;  // "ids title"
        std::string tip;
    };
    // The text between the two dictionaries must be skipped without losing the banner after it,
    // and the numeric id 4 must come out as the text "4".
    const core::Json list = core::Json::array(
        {{{"id", "3"}, {"title", "新人礼包"}, {"picSrc", "a.png"}}, "not a banner", {{"id", 4}, {"title", "充值"}}});
    // A server that lists far more banners than a page: only the page's 26 are read.
    core::Json many = core::Json::array();
    std::vector<std::string> page;
    // Ids run from 0 to 999, and the expected page holds "0 b" to "25 b", so the test also proves
    // that the first entries are kept, in order.
    for (int at = 0; at < 1000; ++at) {
        many.push_back({{"id", at}, {"title", "b"}});
        if (at < 26) page.push_back(std::to_string(at) + " b");
    }
    const std::vector<Case> cases = {
        {"list", AppServerReply::envelope(200, "", {{"list", list}}), std::vector<std::string>{"3 新人礼包", "4 充值"}, ""},
        {"far more than a page", AppServerReply::envelope(200, "", {{"list", many}}), page, ""},
        {"no list", AppServerReply::envelope(200, "", {{"count", 0}}), std::vector<std::string>{}, ""},
        {"list not a list", AppServerReply::envelope(200, "", {{"list", "none"}}), std::vector<std::string>{}, ""},
        {"data not a dictionary", AppServerReply::envelope(200, "", "none"), std::vector<std::string>{}, ""},
        {"refused", AppServerReply::envelope(500, "稍后再试"), std::nullopt, "稍后再试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("App.Resources.Picall", c.reply);
        const auto banners = queryBanners();
        // Stops the test on a mismatch, which makes reading *c.banners below valid whenever
        // banners has a value.
        ASSERT_EQ(banners.has_value(), c.banners.has_value());
        if (banners) {
            std::vector<std::string> seen;
            for (const auto& banner : *banners) seen.push_back(banner->ids + " " + banner->title);
            EXPECT_EQ(seen, *c.banners);
        }
        EXPECT_EQ(tipText(), c.tip);
        core::RunLoop::main().advance(2);
    }
    // Holds the requests of all the cases; the front one belongs to the first case, and the type
    // is the same for each.
    const auto sent = requestsFor("App.Resources.Picall");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().parameter("type"), "mobile_user");
    EXPECT_TRUE(sent.front().accepted()) << sent.front().rejection;
}

}  // namespace vyx::user_model_test
