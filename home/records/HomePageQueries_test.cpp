/*
 * Runs the home screen's list queries against the test server and checks both directions: the
 * parameters that went out and what the completion received. Each case wraps one query in a
 * function that reports its outcome as a short string, so completions of different types fit one
 * table and one loop. The loop clears old tips, sets the reply if the case has one, runs the query
 * and turns the main run loop until the report arrives. A second test skips the network and checks
 * how the records read their fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "home/records/HomePage_FocusModel.h"
#include "home/records/HomePage_HotModel.h"
#include "home/records/HomePage_Hot_BannerModel.h"
#include "home/records/HomePage_LiveModel.h"
#include "home/records/HomePage_LobbyModel.h"
#include "platform/core/RunLoop.h"
#include "testing/AppServerTest.h"

namespace vyx::home_page_queries_test {

using devserver::AppServerReply;
using Report = std::function<void(std::string)>;

// What a completion got, in a few words: "nil", "2: a,b" (the records' userids or titles).
template <class Record>
std::string summary(const std::optional<std::vector<std::shared_ptr<Record>>>& list) {
    // "nil" is kept apart from "0:", since a refused query and an empty page mean different things
    // to the caller.
    if (!list) return "nil";
    std::string names;
    for (const auto& record : *list) {
        // Chosen at compile time, so a record type without `userid`, such as the banner, still
        // compiles and is listed by title.
        if constexpr (requires { record->userid; }) {
            names += (names.empty() ? "" : ",") + record->userid;
        } else {
            names += (names.empty() ? "" : ",") + record->title;
        }
    }
    return std::to_string(list->size()) + ":" + names;
}

// `sent` names just the parameters to compare; an empty map leaves them unchecked. `tip` is the
// message expected on screen, "" when no tip should show.
struct QueryCase {
    const char* what;
    const char* service;
    std::function<void(Report)> run;
    std::optional<AppServerReply> reply;  // else the devserver's own answer (cases using it come first)
    std::map<std::string, std::string> sent;
    std::string result;
    std::string tip = "";
};

// The second anchor has no id, which does no harm here because summaries use userids: both
// together read "2:7,8".
core::Json twoAnchors() { return core::Json::array({{{"userid", "7"}, {"id", "70"}}, {{"userid", "8"}}}); }

class HomePageQueriesTest : public vyx::testing::AppServerTest {};

TEST_F(HomePageQueriesTest, EachQuerySendsItsParametersAndHandsOnWhatTheReplyHolds) {
    // Binds the page now and leaves a function that takes just the report, the shape
    // QueryCase::run needs. The two lambdas below do the same for their lists.
    const auto hot = [](int page) {
        return [page](Report report) {
            HomePage_HotModel::queryHotAnchorDataSourceWithPage(page, [report](auto list) { report(summary(list)); });
        };
    };
    const auto latest = [](int page) {
        return [page](Report report) {
            HomePage_LiveModel::queryLiveAnchorDataSourceWithPage(page, [report](auto list) { report(summary(list)); });
        };
    };
    const auto lobby = [](int page) {
        return [page](Report report) {
            HomePage_LobbyModel::queryLobbyAnchorDataSourceWithPage(page, [report](auto list) { report(summary(list)); });
        };
    };
    const auto recommend = [](Report report) {
        HomePage_HotModel::queryRecommendAnchorComplete([report](auto list) { report(summary(list)); });
    };
    // This completion gets two lists, so they are joined as "banners / lines"; a refusal gives
    // "nil / nil".
    const auto banner = [](Report report) {
        HomePage_Hot_BannerModel::queryHomePageBannerComplete(
            [report](auto banners, auto lines) { report(summary(banners) + " / " + summary(lines)); });
    };
    // The followed query hands over a plain list, wrapped in an optional only to reuse summary().
    // Its failure therefore reads "0:" and never "nil".
    const auto followed = [](Report report) {
        HomePage_FocusModel::queryUserFocusAnchorComplate(
            [report](FocusAnchorList anchors) { report(summary(std::optional<FocusAnchorList>(anchors))); });
    };
    // Shared by the four hot cases, since the request must be the same whatever the reply turns
    // out to be. The numbers are compared as text.
    const std::map<std::string, std::string> hotPage2 = {
        {"page", "2"}, {"pagesize", "26"}, {"type", "hot"}, {"show", "show"}};

    // A case with std::nullopt comes before any case that sets a reply for the same service. A
    // null "list" and data that is a plain string both end as "0:", because the query passes a
    // null value on to the record array in either case, while code 500 gives "nil".
    const std::vector<QueryCase> cases = {
        {"latest page 2 from the devserver's short last page", "App.Live.Index", latest(2), std::nullopt,
         {{"page", "2"}, {"pagesize", "26"}, {"type", "anchor-tag"}, {"show", "any"}},
         "4:21026,21027,21028,21029"},
        {"lobby page 1", "App.Live.Index", lobby(1), AppServerReply::envelope(200, "", {{"list", twoAnchors()}}),
         {{"page", "1"}, {"pagesize", "36"}, {"type", "anchor-tag"}, {"show", "show"}}, "2:7,8"},
        {"hot page 2", "App.Live.Index", hot(2), AppServerReply::envelope(200, "", {{"list", twoAnchors()}}), hotPage2,
         "2:7,8"},
        {"a null list is an empty page", "App.Live.Index", hot(2), AppServerReply::envelope(200, "", {{"list", nullptr}}),
         hotPage2, "0:"},
        {"data that is no dictionary is an empty page", "App.Live.Index", hot(2),
         AppServerReply::envelope(200, "", "oops"), hotPage2, "0:"},
        {"code 500 shows its message and gives nil", "App.Live.Index", hot(2), AppServerReply::envelope(500, "服务繁忙"),
         hotPage2, "nil", "服务繁忙"},
        {"recommendation is page 1 of 45", "App.Live.Recommend", recommend, std::nullopt,
         {{"page", "1"}, {"pagesize", "45"}}, "3:10086,10021,10230"},
        {"recommendation refused", "App.Live.Recommend", recommend, AppServerReply::envelope(401, "请登录"), {}, "nil",
         "请登录"},
        {"banners and ticker lines in reply order", "App.Live.Banner", banner,
         AppServerReply::envelope(200, "", {{"list", {{{"title", "b1"}}, {{"title", "b2"}}}},
                                            {"gglist", {{{"title", "l1"}}, {{"title", "l2"}}, {{"title", "l3"}}}}}),
         {}, "2:b1,b2 / 3:l1,l2,l3"},
        {"a banner reply without gglist", "App.Live.Banner", banner,
         AppServerReply::envelope(200, "", {{"list", {{{"title", "b1"}}}}}), {}, "1:b1 / 0:"},
        {"banners refused", "App.Live.Banner", banner, AppServerReply::envelope(500, "暂无"), {}, "nil / nil", "暂无"},
        {"followed anchors are the data itself", "App.Live.Love", followed,
         AppServerReply::envelope(200, "", twoAnchors()), {}, "2:7,8"},
        {"a failed followed query is an empty list", "App.Live.Love", followed, AppServerReply::envelope(500, "未登录"),
         {}, "0:", "未登录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes tips of earlier cases. Otherwise "服务繁忙" from the refused hot page could still be
        // read in the recommendation case, which expects no tip.
        for (const auto& hud : huds()) hud->removeFromSuperview();
        if (c.reply) answerWith(c.service, *c.reply);
        // Requests add up over the cases, so the count is taken first; exactly one more afterwards
        // shows that the query was sent once and not repeated.
        const auto before = requestsFor(c.service).size();
        std::optional<std::string> result;
        c.run([&result](std::string got) { result = std::move(got); });
        // An assertion and not an expectation, because the next line dereferences `result`, which
        // is empty if no report came.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.result);
        const auto sent = requestsFor(c.service);
        ASSERT_EQ(sent.size(), before + 1);
        for (const auto& [name, value] : c.sent) EXPECT_EQ(sent.back().parameter(name), value) << name;
        EXPECT_EQ(tipText(), c.tip);
    }
}

TEST_F(HomePageQueriesTest, RecordsTakeTheirOwnFieldsAndTheIdKey) {
    // One dictionary holds the extra fields of all three lists, so each record has to pick out its
    // own and leave the rest.
    const core::Json anchor = {{"id", "70"},         {"userid", "7"},  {"avatar", "a.png"}, {"heat", "25"},
                               {"totalcost", "900"}, {"guizhu", "3"},  {"is_start", "1"},   {"islove", true}};
    auto hotRecord = HomePage_HotModel::modelWithDictionary(anchor);
    auto latestRecord = HomePage_LiveModel::modelWithDictionary(anchor);
    auto lobbyRecord = HomePage_LobbyModel::modelWithDictionary(anchor);
    // The reply's key is "id" while the field is called `ids`.
    EXPECT_EQ(hotRecord->ids, "70");
    EXPECT_EQ(hotRecord->avatar, "a.png");
    // The two flags arrive in different forms, "1" as text and true as a JSON boolean, and both
    // must read as true.
    EXPECT_TRUE(hotRecord->is_start && hotRecord->islove);
    EXPECT_EQ(latestRecord->totalcost, "900");
    EXPECT_EQ(latestRecord->guizhu, "3");
    EXPECT_EQ(lobbyRecord->heat, "25");
    // The lobby record does not list "avatar" among its fields, so the key is dropped on reading
    // and does not come back in the JSON.
    EXPECT_EQ(lobbyRecord->modelToJSONObject().count("avatar"), 0u);
    // query() uses this number both as the "pagesize" it sends and as the limit on the records it
    // keeps, so a change here alters both.
    EXPECT_EQ(HomePage_HotModel::pageSize(), 26);
    EXPECT_EQ(HomePage_LiveModel::pageSize(), 26);
    EXPECT_EQ(HomePage_LobbyModel::pageSize(), 36);
    // Covers the split shape, where one dictionary holds two nested lists. The query itself reads
    // a plain array and does not pass through this record.
    auto followed = HomePage_FocusModel::modelWithDictionary({{"show", twoAnchors()}, {"stop", {{{"userid", "9"}}}}});
    ASSERT_EQ(followed->show.size(), 2u);
    ASSERT_EQ(followed->stop.size(), 1u);
    EXPECT_EQ(followed->stop[0]->userid, "9");
}

}  // namespace vyx::home_page_queries_test
