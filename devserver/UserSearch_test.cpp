/*
 * Runs the search against the real fixture folder and a folder that does not exist, comparing the
 * userids or just the number of users found.
 */
#include "devserver/UserSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vyx::devserver::user_search_test_cpp {

TEST(UserSearchTest, AnswersTheUsersWhoseNicknameOrNumberHoldsTheWordAtMostThirty) {
    struct Case {
        const char* what;
        // Empty optional means the request has no "word" at all, as opposed to an empty one; both
        // must match everyone.
        std::optional<std::string> word;
        std::vector<std::string> userids;
        // Above 0, only the size of the list is checked; at 0, the exact userids in their order
        // are compared, so "no match" expects an empty list.
        std::size_t count = 0;
    };
    const std::vector<Case> cases = {
        {"by nickname", "鹿", {"30001"}},
        {"by number", "880003", {"30003"}},
        {"no match", "不存在的人", {}},
        {"no word: the first thirty of everyone", std::nullopt, {}, 30},
        {"an empty word matches everyone too", "", {}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedRequest request;
        if (c.word) request.parameters.emplace_back("word", *c.word);
        const auto reply = core::json::parse(UserSearch::searchall(request, VYX_DEVSERVER_FIXTURES).body);
        ASSERT_EQ(reply["code"], 200);
        const auto& list = reply["data"]["list"];
        if (c.count > 0) {
            EXPECT_EQ(list.size(), c.count);
            continue;
        }
        std::vector<std::string> userids;
        for (const auto& user : list) userids.push_back(user["userid"]);
        EXPECT_EQ(userids, c.userids);
    }
}

TEST(UserSearchTest, AMissingOrBrokenFixtureAnswersNoUsers) {
    // The request has no word, which would match every user, so an empty list can only come from
    // the fixture that could not be read.
    const auto reply = core::json::parse(UserSearch::searchall(RecordedRequest{}, "/nonexistent").body);
    EXPECT_EQ(reply["code"], 200);
    EXPECT_TRUE(reply["data"]["list"].empty());
}

}  // namespace vyx::devserver::user_search_test_cpp
