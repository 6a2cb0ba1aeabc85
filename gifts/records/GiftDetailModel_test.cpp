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
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return done; }));
        return gifts;
    }
};

TEST_F(GiftListsTest, TheGiftListAndTheBackpackAreTheReplysList) {
    auto gifts = load(GiftDetailModel::queryLiveRoomGIFTListComplate);
    ASSERT_TRUE(gifts.has_value());
    ASSERT_EQ(gifts->size(), 3u);
    EXPECT_EQ(gifts->at(1)->giftid, "205");
    EXPECT_EQ(gifts->at(1)->type, "热门");
    EXPECT_EQ(gifts->at(1)->color, "#FF4B6E");

    auto backpack = load(GiftDetailModel::queryLiveRoomPacksackListComplate);
    ASSERT_TRUE(backpack.has_value());
    ASSERT_EQ(backpack->size(), 2u);
    EXPECT_EQ(backpack->at(0)->num, "9") << "a number arrives as its text";
    EXPECT_EQ(backpack->at(1)->num, "1");
    EXPECT_EQ(shownHUDs(), 0) << "no loading indicator, no tip";
}

TEST_F(GiftListsTest, EachQuerySendsOnlyItsServiceBesidesTheCommonParameters) {
    const std::set<std::string> common = {"request_number", "device", "version", "x",
                                          "token",          "timestamp", "signature"};
    for (const auto& c : kQueries) {
        load(c.query);
        const auto sent = requestsFor(c.service);
        ASSERT_EQ(sent.size(), 1u) << c.service;
        EXPECT_TRUE(sent.front().accepted()) << sent.front().rejection;
        std::set<std::string> own;
        for (const auto& [name, value] : sent.front().parameters) {
            if (!common.count(name)) own.insert(name);
        }
        EXPECT_EQ(own, std::set<std::string>{"service"}) << c.service;
    }
}

TEST_F(GiftListsTest, AReplyWithoutAListGivesAnEmptyList) {
    for (const auto& c : kQueries) {
        for (const core::Json& data : {core::Json(), core::Json{{"list", "none"}}, core::Json{{"count", 3}}}) {
            answerWith(c.service, AppServerReply::envelope(200, "", data));
            auto gifts = load(c.query);
            ASSERT_TRUE(gifts.has_value()) << c.service << " " << data.dump();
            EXPECT_TRUE(gifts->empty()) << c.service << " " << data.dump();
        }
    }
}

TEST_F(GiftListsTest, AFailedQueryShowsTheServersMessageAndGivesNothing) {
    for (const auto& c : kQueries) {
        answerWith(c.service, AppServerReply::envelope(500, "礼物列表获取失败", {{"list", core::Json::array()}}));
        EXPECT_FALSE(load(c.query).has_value()) << c.service;
        EXPECT_EQ(tipText(), "礼物列表获取失败") << c.service;
    }
}

}  // namespace vyx::gift_detail_model_test
