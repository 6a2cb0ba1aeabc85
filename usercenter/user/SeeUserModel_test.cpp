/*
 * Runs the profile query against scripted server replies and checks the requests sent, the records
 * built and the tips shown. A test sets its reply with answerWith, then calls `ask`, which turns
 * the asynchronous query into a plain call by running the main loop until the completion arrives.
 * The fixture logs in as user 8000, so "8000" stands for one's own profile and "8001" for somebody
 * else's.
 */
#include "usercenter/user/SeeUserModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "testing/AppServerTest.h"

namespace vyx::see_user_model_test {

class SeeUserModelTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        // The query compares ids with this login record, so the type test depends on the id given
        // here.
        UserInfo::insertLoginInfo({{"userid", "8000"}, {"nickname", "我"}}, 0);
    }

    // The completion's record (or nullptr), once it has run.
    std::shared_ptr<SeeUserModel> ask(const std::string& uId) {
        // A separate flag is needed because a failed query completes with nullptr, which `answer`
        // alone could not tell from no completion yet.
        bool done = false;
        std::shared_ptr<SeeUserModel> answer;
        SeeUserModel::queryUserInfoWithUId(uId, false, [&](std::shared_ptr<SeeUserModel> user) {
            answer = std::move(user);
            done = true;
        });
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // cannot stand in a function that returns one.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return done; }));
        return answer;
    }
};

TEST_F(SeeUserModelTest, AnEmptyIdSendsNothingAndNeverCompletes) {
    bool completed = false;
    SeeUserModel::queryUserInfoWithUId("", true, [&](auto) { completed = true; });
    // Gives a stray completion time to arrive; without running the loop, the check below could
    // pass merely because nothing had been delivered yet.
    core::RunLoop::main().advance(5);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(requestsFor("App.User.Userinfo").empty());
}

TEST_F(SeeUserModelTest, TheOwnIdAsksWithTypeOneAndAnyOtherWithZero) {
    // One reply serves both calls; its content is irrelevant, since only the recorded requests are
    // checked.
    answerWith("App.User.Userinfo", devserver::AppServerReply::envelope(200, "", {{"userinfo", {{"userid", "x"}}}}));
    ask("8000");
    ask("8001");
    const auto requests = requestsFor("App.User.Userinfo");
    // Stops the test before the indexing below if a request is absent.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].parameter("touserid"), "8000");
    EXPECT_EQ(requests[0].parameter("type"), "1");
    EXPECT_EQ(requests[1].parameter("touserid"), "8001");
    EXPECT_EQ(requests[1].parameter("type"), "0");
}

TEST_F(SeeUserModelTest, RepliesGiveARecordAnEmptyRecordOrATipAndNothing) {
    // `record` tells whether a non-null model is expected; `isfav` and `nickname` are compared
    // only when there is one.
    struct Case {
        const char* what;
        devserver::AppServerReply reply;
        bool record, isfav;
        std::string nickname, tip;
    };
    // The flag is sent both as "1" and as 1, and both must read as true. A 200 reply with a
    // missing or malformed "userinfo" still gives a record with default values; only the 400 gives
    // none.
    const std::vector<Case> cases = {
        {"isfav as text", devserver::AppServerReply::envelope(200, "", {{"userinfo", {{"isfav", "1"}, {"nickname", "星河"}}}}),
         true, true, "星河", ""},
        {"isfav as a number", devserver::AppServerReply::envelope(200, "", {{"userinfo", {{"isfav", 1}}}}), true, true, "", ""},
        {"no userinfo", devserver::AppServerReply::envelope(200, "", core::Json::object()), true, false, "", ""},
        {"userinfo no object", devserver::AppServerReply::envelope(200, "", {{"userinfo", "x"}}), true, false, "", ""},
        {"another status", devserver::AppServerReply::envelope(400, "用户不存在"), false, false, "", "用户不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerWith("App.User.Userinfo", c.reply);
        const auto user = ask("8001");
        ASSERT_EQ(user != nullptr, c.record);
        if (user) {
            EXPECT_EQ(user->isfav, c.isfav);
            EXPECT_EQ(user->nickname, c.nickname);
        }
        EXPECT_EQ(tipText(), c.tip);
        // Runs the loop past the tip's one second, so that it cannot be read as the next case's
        // tip.
        core::RunLoop::main().advance(2);
    }
}

TEST_F(SeeUserModelTest, PhotosKeepTheirOrderEntriesWithoutAPathIncluded) {
    // The middle entry has an id but no path; it must keep its place, so "b.png" stays third.
    answerWith("App.User.Userinfo",
               devserver::AppServerReply::envelope(
                   200, "", {{"userinfo", {{"show_list", {{{"path", "a.png"}}, {{"id", "2"}}, {{"path", "b.png"}}}}}}}));
    const auto user = ask("8001");
    ASSERT_TRUE(user);
    ASSERT_EQ(user->show_list.size(), 3u);
    EXPECT_EQ(user->show_list[0]["path"], "a.png");
    EXPECT_FALSE(user->show_list[1].contains("path"));
}

TEST_F(SeeUserModelTest, AProfileListingFarMorePhotosThanAPageKeepsTheFirstTwentyAndEveryOtherField) {
    core::Json photos = core::Json::array();
    // Each name carries its index, so finding "p19.png" at place 19 of 20 shows that the list was
    // cut at the end.
    for (int at = 0; at < 1000; ++at) photos.push_back({{"path", "p" + std::to_string(at) + ".png"}});
    answerWith("App.User.Userinfo", devserver::AppServerReply::envelope(
                                        200, "", {{"userinfo", {{"nickname", "星河"}, {"show_list", photos}, {"isfav", 1}}}}));
    const auto user = ask("8001");
    ASSERT_TRUE(user);
    ASSERT_EQ(user->show_list.size(), 20u);
    EXPECT_EQ(user->show_list[19]["path"], "p19.png");
    // Cutting the list must leave the rest of the record untouched.
    EXPECT_EQ(user->nickname, "星河");
    EXPECT_TRUE(user->isfav);
}

}  // namespace vyx::see_user_model_test
