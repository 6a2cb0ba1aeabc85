/*
 * Runs the ranking queries against the test server and checks three things: the parameters sent,
 * what the completion receives and which tips appear on screen. A query goes through run, which
 * turns the main run loop until the completion has fired and hands back its list as the short text
 * made by summary. The first test walks a table of cases that share one fixture, so it clears the
 * screen and looks at the newest request in each round. The last test parses a record directly and
 * sends nothing.
 */
#include "home/rank/RankListModel.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "testing/AppServerTest.h"

namespace vyx::rank_list_model_test {

using devserver::AppServerReply;

// What a completion got: "nil", or the count and the entries' userids ("2:7,8").
std::string summary(const std::optional<RankListModel::RankList>& list) {
    // "nil" stays apart from "0:", which is an empty list, so a refusal and an empty ranking can't
    // be confused.
    if (!list) return "nil";
    std::string ids;
    for (const auto& entry : *list) ids += (ids.empty() ? "" : ",") + entry->userid;
    return std::to_string(list->size()) + ":" + ids;
}

class RankListModelTest : public vyx::testing::AppServerTest {
protected:
    // If the loop gives up before the completion fires, the expectation fails and "no reply" is
    // returned, so the caller's comparison fails with readable text.
    std::string run(const std::function<void(RankListModel::Complate)>& query) {
        std::optional<std::string> result;
        query([&result](auto list) { result = summary(list); });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }));
        return result.value_or("no reply");
    }
};

TEST_F(RankListModelTest, RankingsSendServiceTypeAndPageSizeAndHandOnTheListOrNil) {
    struct Case {
        const char* what;
        const char* service;
        const char* type;
        int pageSize;
        std::optional<AppServerReply> reply;  // else the devserver's own lists
        // Written as summary writes it, except that "30:" stands for any 30 entries, without their
        // userids.
        std::string result;
        std::string tip = "";
    };
    // With a page size of 1 these two entries must come back as "1:7", which shows that the list
    // is cut after it arrives.
    const core::Json two = core::Json::array({{{"userid", "7"}}, {{"userid", "8"}}});
    const std::vector<Case> cases = {
        {"the popularity day list of 30", "App.User.Renqi", "2", 30, std::nullopt, "30:"},
        {"the popularity week list of 3", "App.User.Renqi", "3", 30, std::nullopt, "3:20200,20201,20202"},
        {"the empty month list", "App.User.Renqi", "4", 30, std::nullopt, "0:"},
        {"a preview asks for 3", "App.User.Costlist", "2", 3, std::nullopt, "3:30200,30201,30202"},
        {"more entries than asked give the first ones asked", "App.User.Costlist", "1", 1,
         AppServerReply::envelope(200, "", {{"list", two}}), "1:7"},
        {"no list is an empty list", "App.User.Costlist", "1", 30, AppServerReply::envelope(200, "", core::Json::object()), "0:"},
        {"a list that is no array is an empty list", "App.User.Costlist", "1", 30,
         AppServerReply::envelope(200, "", {{"list", "x"}}), "0:"},
        {"a refusal shows its message and gives nil", "App.User.Costlist", "1", 30, AppServerReply::envelope(500, "繁忙"), "nil",
         "繁忙"},
        {"a refusal without a message shows no tip", "App.User.Costlist", "1", 30, AppServerReply::envelope(500, ""), "nil"},
    };
    // For both services the cases without a planted reply come first, so they run before
    // answerWith has been called for their service.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // HUDs left by the previous case would otherwise be counted by the checks on tipText and
        // shownHUDs.
        for (const auto& hud : huds()) hud->removeFromSuperview();
        if (c.reply) answerWith(c.service, *c.reply);
        auto got = run([&](auto complate) {
            RankListModel::queryRankListWithRankURL(c.service, c.type, c.pageSize, std::move(complate));
        });
        // Keeps the count and the colon, so "30:7,8" would become "30:". A "nil" has no colon:
        // npos + 1 wraps to 0, got becomes empty and the comparison still fails.
        if (c.result == "30:") got = got.substr(0, got.find(':') + 1);
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(tipText(), c.tip);
        // Several cases use the same service, so the last request is the one this case sent.
        const auto sent = requestsFor(c.service).back();
        // Other parameters may travel along and are ignored. "page" is collected but not expected
        // below, so a request that sends it fails.
        std::map<std::string, std::string> own;
        for (const auto& [name, value] : sent.parameters) {
            if (name == "service" || name == "type" || name == "pagesize" || name == "page") own[name] = value;
        }
        EXPECT_EQ(own, (std::map<std::string, std::string>{
                           {"service", c.service}, {"type", c.type}, {"pagesize", std::to_string(c.pageSize)}}));
        // The tip is itself the one HUD expected after a refusal with a message.
        EXPECT_EQ(shownHUDs(), c.tip.empty() ? 0 : 1) << "no loading indicator";
    }
}

TEST_F(RankListModelTest, AFansRankingNamesItsUserAndSendsNothingWithoutOne) {
    // "0" counts as a user and is sent as it stands; the empty string further down is what stops
    // the request.
    auto got = run([](auto complate) { RankListModel::queryFanRankListWithType("1", 30, "0", std::move(complate)); });
    EXPECT_EQ(got.substr(0, 3), "30:");
    const auto sent = requestsFor("App.User.Pointlist");
    // Asserted, because the lines below index sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameter("touserid"), "0");
    EXPECT_EQ(sent[0].parameter("type"), "1");
    EXPECT_EQ(sent[0].parameter("pagesize"), "30");
    EXPECT_EQ(sent[0].parameter("page"), std::nullopt);

    bool called = false;
    RankListModel::queryFanRankListWithType("1", 30, "", [&called](auto) { called = true; });
    // Gives a queued completion the chance to run before the test claims that there was none.
    core::RunLoop::main().drain();
    EXPECT_FALSE(called);
    EXPECT_EQ(requestsFor("App.User.Pointlist").size(), 1u);
}

// The record gives eleven fields and lacks point, which reads as empty and stays out of the JSON,
// hence 11 keys. The numbers 1 and 900 arrive as the texts "1" and "900".
TEST_F(RankListModelTest, AnEntryTakesItsTwelveTextFieldsAndLeavesMissingOnesEmpty) {
    const core::Json entry = {{"userid", "7"},   {"gender", 1},       {"avatar", "a.png"}, {"nickname", "星河"},
                              {"age", "20"},     {"guizhu", "3.png"}, {"signature", "s"},  {"gxqm", "g"},
                              {"birthday", "0"}, {"usernumber", "88"}, {"totalcost", 900}};
    auto model = RankListModel::modelWithDictionary(entry);
    EXPECT_EQ(model->gender, "1");
    EXPECT_EQ(model->totalcost, "900");
    EXPECT_EQ(model->guizhu, "3.png");
    EXPECT_EQ(model->usernumber, "88");
    EXPECT_EQ(model->point, "");
    EXPECT_EQ(model->modelToJSONObject().size(), 11u);
}

}  // namespace vyx::rank_list_model_test
