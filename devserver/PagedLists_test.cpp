/*
 * Calls the live index directly with hand-built requests, without a server, and checks one table
 * of cases against the real fixture file. The expected counts and user ids therefore change with
 * that file.
 */
#include "devserver/PagedLists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vyx::devserver::paged_lists_test_cpp {

// A page or page size of nullopt leaves the parameter out altogether, which is a different case
// from sending it empty.
RecordedRequest listRequest(const std::string& type, const std::string& show, std::optional<std::string> page,
                            std::optional<std::string> pagesize) {
    RecordedRequest request;
    request.parameters = {{"type", type}, {"show", show}};
    if (page) request.parameters.emplace_back("page", *page);
    if (pagesize) request.parameters.emplace_back("pagesize", *pagesize);
    return request;
}

TEST(PagedListsTest, TheAnchorListsAnswerTheAskedPageWithAShortLastPage) {
    struct Case {
        const char* what;
        RecordedRequest request;
        int code;
        std::size_t count;
        std::string firstUserid = "";
    };
    // The counts follow from the list lengths: 40 lobby anchors make a page of 36 and then 4, and
    // 30 in the "any" list leave 4 after a page of 26. The twenty-digit page is more than a 64-bit
    // number can hold, so it must be refused before it is converted.
    const std::vector<Case> cases = {
        {"lobby page 1 is full", listRequest("anchor-tag", "show", "1", "36"), 200, 36, "10086"},
        {"lobby page 2 is the short rest", listRequest("anchor-tag", "show", "2", "36"), 200, 4, "22036"},
        {"past the end", listRequest("anchor-tag", "show", "3", "36"), 200, 0},
        {"latest lists every anchor", listRequest("anchor-tag", "any", "2", "26"), 200, 4, "21026"},
        {"hot", listRequest("hot", "show", "1", "26"), 200, 26, "10086"},
        {"an unknown list is empty", listRequest("new", "show", "1", "26"), 200, 0},
        {"page 0", listRequest("hot", "show", "0", "26"), 400, 0},
        {"no page size", listRequest("hot", "show", "1", std::nullopt), 400, 0},
        {"a page that is no number", listRequest("hot", "show", "x1", "26"), 400, 0},
        {"an endless page number", listRequest("hot", "show", "99999999999999999999", "26"), 400, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = core::json::parse(PagedLists::liveIndex(c.request, VYX_DEVSERVER_FIXTURES).body);
        EXPECT_EQ(reply["code"], c.code);
        // Count and first user id apply to answered pages only.
        if (c.code != 200) continue;
        ASSERT_EQ(reply["data"]["list"].size(), c.count);
        // An empty list has no element 0 to read.
        if (c.count > 0) {
            EXPECT_EQ(reply["data"]["list"][0]["userid"], c.firstUserid);
        }
    }
}

}  // namespace vyx::devserver::paged_lists_test_cpp
