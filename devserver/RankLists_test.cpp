/*
 * Runs the ranking lookup on the real fixture file through a table of requests, comparing the
 * code, the number of entries and the first user id. The table covers full, shortened, empty and
 * refused answers.
 */
#include "devserver/RankLists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vyx::devserver::rank_lists_test_cpp {

// Without a value the "pagesize" parameter is left out altogether, which is a different request
// from one with an unreadable size.
RecordedRequest rankRequest(const std::string& service, const std::string& type, std::optional<std::string> pagesize) {
    RecordedRequest request;
    request.service = service;
    request.parameters = {{"type", type}};
    if (pagesize) request.parameters.emplace_back("pagesize", *pagesize);
    return request;
}

TEST(RankListsTest, EachRankingAnswersByTypeWithTheFirstPageSizeEntries) {
    struct Case {
        const char* what;
        RecordedRequest request;
        int code;
        std::size_t count;
        std::string firstUserid = "";
    };
    // With a size of 30, the week list gives just the 3 entries it holds, while the spenders'
    // preview is cut to 3 by its size. "3x" shows that leading digits are not enough.
    const std::vector<Case> cases = {
        {"popularity day list of 30", rankRequest("App.User.Renqi", "2", "30"), 200, 30, "20100"},
        {"popularity week list of 3", rankRequest("App.User.Renqi", "3", "30"), 200, 3, "20200"},
        {"empty popularity month list", rankRequest("App.User.Renqi", "4", "30"), 200, 0},
        {"a preview of the spenders' week", rankRequest("App.User.Costlist", "2", "3"), 200, 3, "30200"},
        {"fans of anyone", rankRequest("App.User.Pointlist", "1", "30"), 200, 30, "40100"},
        {"an unknown type is empty", rankRequest("App.User.Costlist", "9", "30"), 200, 0},
        {"no page size", rankRequest("App.User.Renqi", "2", std::nullopt), 400, 0},
        {"a page size that is no number", rankRequest("App.User.Renqi", "2", "3x"), 400, 0},
        {"page size 0", rankRequest("App.User.Renqi", "2", "0"), 400, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = core::json::parse(RankLists::ranking(c.request, VYX_DEVSERVER_FIXTURES).body);
        EXPECT_EQ(reply["code"], c.code);
        // Refusals are judged by their code alone, as the list checks below apply to accepted
        // requests.
        if (c.code != 200) continue;
        ASSERT_EQ(reply["data"]["list"].size(), c.count);
        // An empty list has no first entry to index.
        if (c.count > 0) {
            EXPECT_EQ(reply["data"]["list"][0]["userid"], c.firstUserid);
        }
    }
}

}  // namespace vyx::devserver::rank_lists_test_cpp
