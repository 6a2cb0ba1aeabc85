#pragma once
// The app server's coin shop for the demo and the tests: recharge packages, a coin balance
// per account, the store's cars and pretty numbers, and the props an account owns. An account
// is told by the request's "token"; its balance starts at its user record's "balance" (the
// user centre's accounts), or 0 for a token no account holds.
//
//   auto shop = devserver::installUserShop(server, userCentre);   // after installUserCentre
//   shop->setBalance(token, 1000);
//   shop->reset();                                                // before the next run
//
//   App.Goods.Balancelist  six packages, 10 coins a yuan ("pay_RMB_XNB")
//   App.User.balance       the account's balance in coins, as a number
//   App.Pay.Order          the fixture's reply with an order number of its own; the order
//                          remembers the yuan of its "extra" ("usernumber_yuan_0")
//   App.Pay.queryPaySuccess the fixture's reply; the first query of an order adds its coins
//   App.Goods.Goodslist    29 cars, App.Goods.Numberlist 4 pretty numbers, paged by "page"
//                          and "pagesize"
//   App.Goods.Paycars      "goodid" a car's giftid, App.Goods.Paynumber a number's id; "type"
//                          1 buys for oneself (the prop is added), 0 gives to "tousernumber";
//                          a price above the balance gets "status" 0 and a msg
//   App.User.Mycar, App.User.Mynumber      {"list": the account's cars or numbers}
//   App.Goods.Usecar, App.Goods.Delmycar   one car in use at a time, by "carid"
//   App.User.Setmynumber                   one number in use at a time, by "number"
//
// Threading: handlers run on the server's threads; the state is locked.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

class UserCentre;

class UserShop {
public:
    static constexpr int kCoinsPerYuan = 10;
    static constexpr std::size_t kCarCount = 29;
    static constexpr std::size_t kNumberCount = 4;

    UserShop(std::shared_ptr<const UserCentre> accounts, std::filesystem::path fixtures);

    AppServerReply balanceList(const RecordedRequest& request);
    AppServerReply balance(const RecordedRequest& request);
    AppServerReply order(const RecordedRequest& request);
    AppServerReply queryPaySuccess(const RecordedRequest& request);
    AppServerReply goodsList(const RecordedRequest& request);
    AppServerReply numberList(const RecordedRequest& request);
    AppServerReply payCars(const RecordedRequest& request);
    AppServerReply payNumber(const RecordedRequest& request);
    AppServerReply myCars(const RecordedRequest& request);
    AppServerReply myNumbers(const RecordedRequest& request);
    AppServerReply useCar(const RecordedRequest& request);
    AppServerReply stopCar(const RecordedRequest& request);
    AppServerReply useNumber(const RecordedRequest& request);

    // The goods on sale, as the list services page them.
    static core::Json cars();
    static core::Json numbers();

    void setBalance(const std::string& token, int64_t coins);
    int64_t balanceOf(const std::string& token);
    // Every balance, prop and order forgotten.
    void reset();

private:
    struct Account {
        int64_t balance = 0;
        core::Json cars = core::Json::array();     // owned: {carid, giftname, images, vailddate, active}
        core::Json numbers = core::Json::array();  // owned: {number, vailddate, is_choose}
    };
    struct Order {
        std::string token;
        int64_t coins = 0;
        bool paid = false;
    };

    // The account of the request's token, made on first use; the lock must be held.
    Account& accountLocked(const std::string& token);
    AppServerReply pay(const RecordedRequest& request, const core::Json& goods, const char* idKey, const char* priceKey,
                       bool isCar);
    AppServerReply switchProp(const RecordedRequest& request, bool isCar, const char* key, bool inUse);

    const std::shared_ptr<const UserCentre> accounts_;
    const std::filesystem::path fixtures_;
    std::mutex mutex_;
    std::map<std::string, Account> byToken_;
    std::map<std::string, Order> orders_;
    uint64_t nextOrder_ = 1;
};

// Installs the shop's services on a started server.
std::shared_ptr<UserShop> installUserShop(AppServer& server, std::shared_ptr<const UserCentre> accounts,
                                          const std::filesystem::path& fixtures = VYX_DEVSERVER_FIXTURES);

}  // namespace vyx::devserver
