/*
 * Runs the list queries against a test server and checks both directions: what the callback and
 * the tip make of each reply, and which parameters the server received. Answers are set before a
 * query starts, and the main run loop is turned until the callbacks have run, since they arrive
 * there later.
 */
#include "usercenter/user/UserListModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"
#include "testing/AppServerTest.h"

namespace vyx::user_list_model_test {

using devserver::AppServerReply;

class UserListQueryTest : public vyx::testing::AppServerTest {
protected:
    // Fixes page 2 and guard type 0, values the test looks for in the request afterwards. The
    // separate flag is needed because an empty optional is itself a valid answer, for a refusal.
    std::optional<UserListModel::Users> guardsAnswering(AppServerReply reply) {
        answerWith("App.User.Guard", std::move(reply));
        bool answered = false;
        std::optional<UserListModel::Users> users;
        UserListModel::queryGuardUserListWithPage(2, 0, [&](auto page) {
            answered = true;
            users = std::move(page);
        });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answered; }));
        return users;
    }
};

TEST_F(UserListQueryTest, AnAcceptedReplyGivesItsListAndARefusedOneNothing) {
    struct Case {
        const char* what;
        AppServerReply reply;
        // nullopt stands for a refusal, an empty vector for an accepted reply without users.
        std::optional<std::vector<std::string>> ids;
        std::string tip;
    };
    // In the first case the bare 5 is no user and is skipped, and the unknown key "id" does not
    // disturb "userid", which leaves 7 and 8.
    const std::vector<Case> cases = {
        {"a list", AppServerReply::envelope(200, "", {{"list", {{{"userid", "7"}, {"id", "x"}}, 5, {{"userid", "8"}}}}}),
         std::vector<std::string>{"7", "8"}, ""},
        {"no list", AppServerReply::envelope(200, "", core::Json::object()), std::vector<std::string>{}, ""},
        {"a list that is none", AppServerReply::envelope(200, "", {{"list", "x"}}), std::vector<std::string>{}, ""},
        {"no data", AppServerReply::envelope(200, ""), std::vector<std::string>{}, ""},
        {"refused", AppServerReply::envelope(500, "服务繁忙"), std::nullopt, "服务繁忙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto users = guardsAnswering(c.reply);
        // A fatal check, because *c.ids below may be read only when both sides hold a value.
        ASSERT_EQ(users.has_value(), c.ids.has_value());
        if (users) {
            std::vector<std::string> ids;
            for (const auto& user : *users) ids.push_back(user->userid);
            EXPECT_EQ(ids, *c.ids);
        }
        EXPECT_EQ(tipText(), c.tip);
    }
    // All the cases send the same parameters, so looking at the last request is enough; the
    // numbers arrive as text.
    const auto request = requestsFor("App.User.Guard").back();
    EXPECT_EQ(request.parameter("type"), "0");
    EXPECT_EQ(request.parameter("page"), "2");
    EXPECT_EQ(request.parameter("pagesize"), "20");
}

TEST_F(UserListQueryTest, EveryListSendsItsServiceAndPageAndAnotherUsersListItsId) {
    answerWith("App.User.Followgz", AppServerReply::envelope(200, "", {{"list", core::Json::array()}}));
    int answers = 0;
    UserListModel::queryUserListWithURLString("App.User.Followgz", 3, [&](auto) { ++answers; });
    UserListModel::queryOtherUserListWithURLString("App.User.Followgz", "2002", 1, [&](auto) { ++answers; });
    // Both callbacks must have run before the requests are counted, or the second might not have
    // reached the server yet.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answers == 2; }));
    auto requests = requestsFor("App.User.Followgz");
    ASSERT_EQ(requests.size(), 2u);
    // The two may reach the server in either order.
    if (requests[0].parameter("page") == "1") std::swap(requests[0], requests[1]);
    EXPECT_EQ(requests[0].parameter("page"), "3");
    // The current user's own list must leave the parameter out altogether, not send it empty.
    EXPECT_EQ(requests[0].parameter("touserid"), std::nullopt);
    EXPECT_EQ(requests[1].parameter("page"), "1");
    EXPECT_EQ(requests[1].parameter("touserid"), "2002");
    EXPECT_EQ(requests[1].parameter("pagesize"), "20");
}

}  // namespace vyx::user_list_model_test
