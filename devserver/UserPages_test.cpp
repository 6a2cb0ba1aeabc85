/*
 * Calls UserPages directly, without a server: the tests build requests, hand in the caller's
 * account themselves and read the JSON body of the reply. One test covers where a profile comes
 * from, the other the life of a follow from adding to reset().
 */
#include "devserver/UserPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/UserLists.h"
#include "platform/core/Json.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::user_pages_test {

class UserPagesTest : public vyx::testing::AppTest {
protected:
    // The token is the same "t" for everyone. Callers in these tests carry a userid, which takes
    // precedence, so they are still told apart.
    static RecordedRequest asking(const char* service, const char* key, const std::string& value) {
        RecordedRequest request;
        request.parameters = {{"service", service}, {key, value}, {"token", "t"}};
        return request;
    }
    core::Json profile(const std::string& userId, const core::Json& caller) const {
        return core::json::parse(pages.userinfo(asking("App.User.Userinfo", "touserid", userId), caller).body);
    }
    static core::Json data(const AppServerReply& reply) { return core::json::parse(reply.body)["data"]; }

    const core::Json viewer = {{"userid", "10086"}, {"nickname", "我"}};
    // GoogleTest makes a new fixture object for each test, so follows recorded in one don't reach
    // the next.
    UserPages pages{VYX_DEVSERVER_FIXTURES, "http://127.0.0.1:1/", UserLists("http://127.0.0.1:1/").listedUsers()};
};

TEST_F(UserPagesTest, ProfilesComeFromTheOwnAccountTheFixturesOrTheListedUsers) {
    struct Case {
        std::string userId;
        int64_t code;
        std::string nickname;
    };
    // One id per source, in the order userinfo() tries them, and last an id that none of them
    // knows.
    const std::vector<Case> cases = {
        {"10086", 200, "我"},       // the caller's own record
        {"10300", 200, "夜航船"},   // the off-air anchor of the fixtures
        {"31001", 200, "星河"},     // a fan of the user lists
        {"37001", 200, "星河"},     // a fan of a user's page
        {"99999", 400, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userId);
        const auto reply = profile(c.userId, viewer);
        EXPECT_EQ(reply["code"], c.code);
        // An error reply is checked by its code alone, as it carries no profile.
        if (c.code == 200) {
            EXPECT_EQ(reply["data"]["userinfo"]["nickname"], c.nickname);
        }
    }
    EXPECT_EQ(profile("10300", viewer)["data"]["userinfo"]["isshow"], "0");
}

TEST_F(UserPagesTest, FollowingIsKeptPerCallerAndShowsInTheProfile) {
    const core::Json other = {{"userid", "20009"}};
    EXPECT_EQ(data(pages.follow(asking("App.Live.Addfollow", "touserid", "10300"), viewer, true))["status"], 1);
    EXPECT_EQ(profile("10300", viewer)["data"]["userinfo"]["isfav"], "1");
    // The second caller has no entry for this user, so the fixture's own "isfav" shows through.
    EXPECT_EQ(profile("10300", other)["data"]["userinfo"]["isfav"], "0");

    const auto unfollow = [&] { return data(pages.follow(asking("App.User.Nofollow", "touserid", "10300"), viewer, false)); };
    EXPECT_EQ(unfollow()["status"], 1);
    EXPECT_EQ(profile("10300", viewer)["data"]["userinfo"]["isfav"], "0");
    // The first unfollow left false in the map, which this one finds and answers with status 0.
    EXPECT_EQ(unfollow()["status"], 0);  // no longer following

    pages.reset();
    // With the entry gone, the value comes from the fixture again, not from the earlier unfollow.
    EXPECT_EQ(profile("10300", viewer)["data"]["userinfo"]["isfav"], "0");
    EXPECT_EQ(data(UserPages::block(asking("App.User.Addblack", "tosuerid", "10300")))["msg"], "拉黑成功");
    // Uses the other spelling of the key on purpose: the id is there, but not under "tosuerid".
    EXPECT_EQ(core::json::parse(UserPages::block(asking("App.User.Addblack", "touserid", "10300")).body)["code"], 400);
}

}  // namespace vyx::devserver::user_pages_test
