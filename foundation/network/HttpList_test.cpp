/*
 * Runs the five HttpList actions from one table against a test app server and checks the requests
 * sent, the answers to empty ids, the reading of the reply's status and the failure answers. Most
 * tests go through a helper that runs the main loop until the answer is in, so they read like
 * synchronous calls. The empty-id test calls the actions directly, since it has to show that the
 * answer comes without the loop.
 */
#include "foundation/network/HttpList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "testing/AppServerTest.h"

namespace vyx::http_list_test {

using devserver::AppServerReply;

using Operation = void (*)(const core::Json&, HttpList::SuccessComplate);

struct Answer {
    bool success = false;
    std::string message;
};

struct OperationCase {
    const char* name;
    Operation operation;
    const char* service;
    const char* parameter;
    const char* emptyIdMessage;
    const char* fixtureMessage;
};

// A new action added here is covered by the request, empty-id and offline tests at once. The last
// column is the text the test server replies with by default, before a test sets another answer.
const std::vector<OperationCase> kOperations = {
    {"follow", HttpList::focusUserWithUId, "App.Live.Addfollow", "touserid", "uId为空", "关注成功"},
    {"like", HttpList::clickedStarWithDynamicId, "App.Live.Giveup", "photoid", "动态Id为空", "点赞成功"},
    {"report post", HttpList::reportWithDynamicId, "App.Live.Report", "photoid", "动态Id为空", "举报成功"},
    {"delete post", HttpList::deleteWithDynamicId, "App.Live.Deletedynamic", "photoid", "动态Id为空", "删除成功"},
    {"report user", HttpList::reportUserWithUserId, "App.User.Reportuser", "reporuserid", "uId为空", "举报成功"},
};

class HttpListTest : public vyx::testing::AppServerTest {
protected:
    // The optional separates "no answer yet" from an answer of false. If none arrives, the
    // expectation fails and a default Answer is returned, so the test can go on to its next case.
    Answer call(Operation operation, const core::Json& id) {
        std::optional<Answer> answer;
        operation(id, [&answer](bool success, const std::string& message) { answer = Answer{success, message}; });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); }));
        return answer.value_or(Answer{});
    }
};

TEST_F(HttpListTest, EachOperationSendsItsServiceWithTheIdAndAnswersTheReply) {
    for (const auto& c : kOperations) {
        const Answer answer = call(c.operation, 42);
        EXPECT_TRUE(answer.success) << c.name;
        EXPECT_EQ(answer.message, c.fixtureMessage) << c.name;

        // The requests are filtered by service, so the count stays 1 in every round although the
        // earlier actions have already sent theirs.
        const auto sent = requestsFor(c.service);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_TRUE(sent.front().accepted()) << c.name << ": " << sent.front().rejection;
        EXPECT_EQ(sent.front().parameter(c.parameter), "42") << c.name;
    }
}

TEST_F(HttpListTest, AnEmptyIdAnswersNoInsideTheCallAndSendsNothing) {
    // The first two are both a JSON null, one by default and one written out; the third is an
    // empty text.
    const std::vector<core::Json> emptyIds = {core::Json(), nullptr, ""};
    for (const auto& c : kOperations) {
        for (const auto& id : emptyIds) {
            std::optional<Answer> answer;
            c.operation(id, [&answer](bool success, const std::string& message) { answer = Answer{success, message}; });
            // This has to be an ASSERT, because the lines below read the optional, which is
            // undefined while it is empty.
            ASSERT_TRUE(answer.has_value()) << c.name;
            EXPECT_FALSE(answer->success) << c.name;
            EXPECT_EQ(answer->message, c.emptyIdMessage) << c.name;
        }
    }
    // Work still queued on the main loop gets its turn before the server's requests are checked,
    // so a merely postponed send could show up too.
    core::RunLoop::main().drain();
    EXPECT_TRUE(server_->requests().empty());
}

TEST_F(HttpListTest, TheReplyStatusIsReadAsABoolean) {
    struct Case {
        core::Json data;
        bool success;
        std::string message;
    };
    // Numbers count as true unless they are zero, so -2 and 0.5 do. In a text, leading spaces, a
    // sign and zeros decide nothing: "  +007" is true because of the 7, while "-0" is false. A
    // "status" that is an array is false, yet the "msg" beside it is still used. The last row's
    // data is no object, which gives false and an empty text.
    const std::vector<Case> cases = {
        {{{"status", 0}, {"msg", "已经关注过了"}}, false, "已经关注过了"},
        {{{"status", 1}}, true, ""},
        {{{"status", -2}}, true, ""},
        {{{"status", 0.5}}, true, ""},
        {{{"status", true}}, true, ""},
        {{{"status", "1"}}, true, ""},
        {{{"status", "0"}}, false, ""},
        {{{"status", "  +007"}}, true, ""},
        {{{"status", "-0"}}, false, ""},
        {{{"status", "yes"}}, true, ""},
        {{{"status", "True"}}, true, ""},
        {{{"status", "no"}}, false, ""},
        {{{"status", nullptr}}, false, ""},
        {{{"msg", "没有状态"}}, false, "没有状态"},
        {{{"status", {1}}, {"msg", 7}}, false, "7"},
        {core::Json::array({1}), false, ""},
    };
    for (const auto& c : cases) {
        // Every row is wrapped in a 200 reply, so the data alone decides the result.
        answerWith("App.Live.Addfollow", AppServerReply::envelope(200, "", c.data));
        const Answer answer = call(HttpList::focusUserWithUId, "9");
        EXPECT_EQ(answer.success, c.success) << c.data.dump();
        EXPECT_EQ(answer.message, c.message) << c.data.dump();
    }
}

TEST_F(HttpListTest, AFailedRequestAnswersNoWithItsMessage) {
    // The data claims success and brings its own "msg", but the 700 around it wins and neither is
    // used.
    answerWith("App.Live.Giveup", AppServerReply::envelope(700, "操作太频繁", {{"status", 1}, {"msg", "ignored"}}));
    const Answer refused = call(HttpList::clickedStarWithDynamicId, "5");
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, "操作太频繁");

    // Going offline comes last because the refused case above needs the server. The id "5" passes
    // the empty check, so the message expected here comes from the failed request and is handed on
    // unchanged.
    net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::NotReachable);
    for (const auto& c : kOperations) {
        const Answer offline = call(c.operation, "5");
        EXPECT_FALSE(offline.success) << c.name;
        EXPECT_EQ(offline.message, "网络出现了一点小问题") << c.name;
    }
}

}  // namespace vyx::http_list_test
