/*
 * Calls the shop's handlers directly with hand-built requests and reads the JSON they reply with,
 * checking coins, purchases and paging. Requests get the same login token from `ask`, and `data`
 * unwraps the reply, so a test reads as call and result. The balance and the goods bought live in
 * the `shop` member and carry over from one call to the next within a test. GoogleTest builds a
 * new fixture for each test, so nothing passes between tests.
 */
#include "devserver/UserShop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/UserCentre.h"
#include "platform/core/Json.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::user_shop_test {

class UserShopTest : public vyx::testing::AppTest {
protected:
    static RecordedRequest ask(Parameters parameters) {
        RecordedRequest request;
        request.parameters = std::move(parameters);
        request.parameters.push_back({"token", kToken});
        return request;
    }
    static core::Json data(const AppServerReply& reply) { return core::json::parse(reply.body)["data"]; }

    static constexpr const char* kToken = "e3b0c44298fc1c149afbf4c8996fb924";  // the login fixture's account
    // Declared before `shop`, whose initializer uses it: members are built in declaration order.
    std::shared_ptr<UserCentre> accounts = std::make_shared<UserCentre>(VYX_DEVSERVER_FIXTURES, "", "http://127.0.0.1:1/");
    UserShop shop{accounts, VYX_DEVSERVER_FIXTURES};
};

TEST_F(UserShopTest, ABalanceStartsAtTheAccountsAndAPaidOrderAddsItsCoinsOnce) {
    EXPECT_EQ(data(shop.balance(ask({}))), 120);
    const auto order = data(shop.order(ask({{"type", "amusement"}, {"extra", "886655_6_0"}})));
    // The order id sits in a `data` field inside the reply's own `data`. The confirmations below
    // need it as a string, so the test stops here otherwise.
    ASSERT_TRUE(order["data"].is_string());
    EXPECT_EQ(data(shop.queryPaySuccess(ask({{"orderId", order["data"]}})))["status"], 200);
    // The second confirmation of the same order succeeds too but adds nothing: 120 + 60 = 180, not
    // 240.
    EXPECT_EQ(data(shop.queryPaySuccess(ask({{"orderId", order["data"]}})))["status"], 200);
    EXPECT_EQ(data(shop.balance(ask({}))), 180);
    EXPECT_EQ(data(shop.queryPaySuccess(ask({{"orderId", "VX0"}})))["status"], 404);
    shop.reset();
    EXPECT_EQ(shop.balanceOf(kToken), 120);
}

TEST_F(UserShopTest, PurchasesLowerTheBalanceAndARefusalKeepsIt) {
    struct Case {
        const char* what;
        int64_t balance;
        bool car;
        Parameters parameters;
        int status;
        std::string msg;
        int64_t after;
        std::size_t cars, numbers;
    };
    // Prices show in the balances: car 101 costs 1000 - 700 = 300, number 2 costs 400 and number 1
    // costs 200. A gift is paid for but does not join the giver's own list. Goods id 1 exists as a
    // number but not as a car, so `payCars` refuses it.
    const std::vector<Case> cases = {
        {"buy a car", 1000, true, {{"goodid", "101"}, {"type", "1"}}, 1, "购买成功", 700, 1, 0},
        {"give a number", 1000, false, {{"goodid", "2"}, {"type", "0"}, {"tousernumber", "900200"}}, 1, "赠送成功", 600, 0, 0},
        {"buy a number", 1000, false, {{"goodid", "1"}, {"type", "1"}}, 1, "购买成功", 800, 0, 1},
        {"above the balance", 200, true, {{"goodid", "102"}, {"type", "1"}}, 0, "余额不足,无法购买", 200, 0, 0},
        {"unknown goods", 1000, true, {{"goodid", "1"}, {"type", "1"}}, 0, "商品不存在", 1000, 0, 0},
        {"give to nobody", 1000, true, {{"goodid", "101"}, {"type", "0"}}, 0, "请输入对方的靓号", 1000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one shop. Reset comes first because it puts the balance back to the
        // account's.
        shop.reset();
        shop.setBalance(kToken, c.balance);
        const auto reply = data(c.car ? shop.payCars(ask(c.parameters)) : shop.payNumber(ask(c.parameters)));
        EXPECT_EQ(reply["status"], c.status);
        EXPECT_EQ(reply["msg"], c.msg);
        EXPECT_EQ(shop.balanceOf(kToken), c.after);
        EXPECT_EQ(data(shop.myCars(ask({})))["list"].size(), c.cars);
        EXPECT_EQ(data(shop.myNumbers(ask({})))["list"].size(), c.numbers);
    }
}

TEST_F(UserShopTest, OneCarAndOneNumberAreInUseAtATime) {
    shop.setBalance(kToken, 5000);
    for (const char* car : {"101", "104"}) shop.payCars(ask({{"goodid", car}, {"type", "1"}}));
    for (const char* number : {"1", "2"}) shop.payNumber(ask({{"goodid", number}, {"type", "1"}}));
    auto flags = [&](bool cars) {
        std::vector<bool> inUse;
        const auto list = data(cars ? shop.myCars(ask({})) : shop.myNumbers(ask({})))["list"];
        for (const auto& prop : list) {
            inUse.push_back(prop[cars ? "active" : "is_choose"].get<bool>());
        }
        return inUse;
    };
    EXPECT_EQ(data(shop.useCar(ask({{"carid", "101"}})))["status"], 1);
    EXPECT_EQ(data(shop.useCar(ask({{"carid", "104"}})))["status"], 1);
    // The flags follow the order of purchase, so using 104 has switched 101 off.
    EXPECT_EQ(flags(true), (std::vector<bool>{false, true}));
    EXPECT_EQ(data(shop.stopCar(ask({{"carid", "104"}})))["status"], 1);
    // Stopping 104 does not bring 101 back into use.
    EXPECT_EQ(flags(true), (std::vector<bool>{false, false}));
    EXPECT_EQ(data(shop.useCar(ask({{"carid", "999"}})))["status"], 0);
    EXPECT_EQ(data(shop.useNumber(ask({{"number", "666666"}})))["status"], 1);
    EXPECT_EQ(flags(false), (std::vector<bool>{false, true}));
}

TEST_F(UserShopTest, TheGoodsComeInPages) {
    const auto page2 = data(shop.goodsList(ask({{"page", "2"}, {"pagesize", "26"}})))["list"];
    // 26 goods on page 1 and 3 here make 29. The size is asserted before the first entry is read.
    ASSERT_EQ(page2.size(), 3u);
    EXPECT_EQ(page2[0]["giftid"], "127");
    EXPECT_EQ(data(shop.numberList(ask({{"page", "1"}, {"pagesize", "26"}})))["list"].size(), 4u);
    EXPECT_EQ(data(shop.balanceList(ask({})))["pay_RMB_XNB"], "10");
}

}  // namespace vyx::devserver::user_shop_test
