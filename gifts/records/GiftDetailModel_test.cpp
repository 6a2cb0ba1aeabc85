/*
 * Checks both gift queries against a test server: the records they give, the tip a refusal shows
 * and the parameters they send. load makes an asynchronous query look like a plain call by running
 * the main loop until the completion has run, and summary flattens the records to text for
 * comparison. The first test walks a table of replies; the second looks at the requests the server
 * received.
 */
#include "gifts/records/GiftDetailModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/AppServerTest.h"
#include "platform/core/RunLoop.h"

namespace vyx::gift_detail_model_test {

using devserver::AppServerReply;
using Query = void (*)(GiftDetailModel::ListComplate);

// Ties a query to the service it has to call, so that its request can be looked up by that name.
struct QueryCase {
    const char* service;
    Query query;
};

const std::vector<QueryCase> kQueries = {
    {"App.Goods.LiveGoodlist", GiftDetailModel::queryLiveRoomGIFTListComplate},
    {"App.Seeding.Giftstore", GiftDetailModel::queryLiveRoomPacksackListComplate},
};

class GiftListsTest : public vyx::testing::AppServerTest {
protected:
    std::optional<GiftDetailModel::List> load(Query query) {
        bool done = false;
        std::optional<GiftDetailModel::List> gifts;
        query([&](std::optional<GiftDetailModel::List> result) {
            gifts = std::move(result);
            done = true;
        });
        // The result is also empty when the completion never runs; this expectation tells that
        // apart from a query that reported failure.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return done; }));
        return gifts;
    }
};

// "id price num" per record, or nothing for a failed query.
std::optional<std::vector<std::string>> summary(const std::optional<GiftDetailModel::List>& gifts) {
    // Keeps failure apart from an empty list, so a case expecting Lines{} does not pass on a
    // refused query.
    if (!gifts) return std::nullopt;
    std::vector<std::string> lines;
    // A gift with id 101, price 1 and no num gives "101 1 ", with the trailing space the gift list
    // cases expect.
    for (const auto& gift : *gifts) lines.push_back(gift->giftid + " " + gift->giftprice + " " + gift->num);
    return lines;
}

TEST_F(GiftListsTest, A200ReplyGivesItsListAsTextRecordsAndAnyOtherNothingAndATip) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        Query query;
        const char* service;
        std::optional<AppServerReply> reply;  // none: the fixture answers
        std::optional<Lines> gifts;
        std::string tip;
    };
    // The values are JSON numbers while the members are text, so the conversion has to yield "5
    // 1314 9".
    const core::Json numbers = {{"list", {{{"giftid", 5}, {"giftprice", 1314}, {"num", 9}}}}};
    // The refused gift list carries an empty list along with its 500, so the outcome must follow
    // the code and not the presence of a list. The two cases without a reply stand first, before
    // an answer has been set for either service.
    const std::vector<Case> cases = {
        {"the fixture's gift list", GiftDetailModel::queryLiveRoomGIFTListComplate, "App.Goods.LiveGoodlist",
         std::nullopt, Lines{"101 1 ", "205 500 ", "301 1314 "}, ""},
        {"the fixture's backpack", GiftDetailModel::queryLiveRoomPacksackListComplate, "App.Seeding.Giftstore",
         std::nullopt, Lines{"101 1 9", "205 500 1"}, ""},
        {"numbers read as texts", GiftDetailModel::queryLiveRoomGIFTListComplate, "App.Goods.LiveGoodlist",
         AppServerReply::envelope(200, "", numbers), Lines{"5 1314 9"}, ""},
        {"gift list without a list", GiftDetailModel::queryLiveRoomGIFTListComplate, "App.Goods.LiveGoodlist",
         AppServerReply::envelope(200, "", {{"count", 3}}), Lines{}, ""},
        {"backpack without data", GiftDetailModel::queryLiveRoomPacksackListComplate, "App.Seeding.Giftstore",
         AppServerReply::envelope(200, "", core::Json()), Lines{}, ""},
        {"a list that is no list", GiftDetailModel::queryLiveRoomPacksackListComplate, "App.Seeding.Giftstore",
         AppServerReply::envelope(200, "", {{"list", "none"}}), Lines{}, ""},
        {"gift list refused", GiftDetailModel::queryLiveRoomGIFTListComplate, "App.Goods.LiveGoodlist",
         AppServerReply::envelope(500, "礼物列表获取失败", {{"list", core::Json::array()}}), std::nullopt,
         "礼物列表获取失败"},
        {"backpack refused", GiftDetailModel::queryLiveRoomPacksackListComplate, "App.Seeding.Giftstore",
         AppServerReply::envelope(500, "背包获取失败"), std::nullopt, "背包获取失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) answerWith(c.service, *c.reply);
        EXPECT_EQ(summary(load(c.query)), c.gifts);
        EXPECT_EQ(tipText(), c.tip);
        // On a refusal the one HUD is the tip itself, so a loading indicator would raise the count
        // in either outcome.
        EXPECT_EQ(shownHUDs(), c.tip.empty() ? 0 : 1) << "no loading indicator";
        // A tip still on screen would be counted in the next case.
        core::RunLoop::main().advance(2);  // the tip goes
    }
}

TEST_F(GiftListsTest, EachQuerySendsOnlyItsServiceBesidesTheCommonParameters) {
    // Names left out of the comparison below, because they are not particular to one query.
    const std::set<std::string> common = {"request_number", "device", "version", "x",
                                          "token",          "timestamp", "signature"};
    for (const auto& c : kQueries) {
        // The result does not matter here; load returns once the reply has been handled, so the
        // request is on record by then.
        load(c.query);
        const auto sent = requestsFor(c.service);
        // An assertion rather than an expectation, because front() below needs an element.
        ASSERT_EQ(sent.size(), 1u) << c.service;
        EXPECT_TRUE(sent.front().accepted()) << sent.front().rejection;
        std::set<std::string> own;
        for (const auto& [name, value] : sent.front().parameters) {
            if (!common.count(name)) own.insert(name);
        }
        // A request with service, token and device leaves only service here; an extra name such as
        // page would stay in the set and fail the test.
        EXPECT_EQ(own, std::set<std::string>{"service"}) << c.service;
    }
}

}  // namespace vyx::gift_detail_model_test
