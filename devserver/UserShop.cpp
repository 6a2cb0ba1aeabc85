/*
 * Keeps a coin shop in memory: orders add coins to an account, purchases take them away and add
 * props, and props are switched on or off. Accounts are keyed by token and made on first use from
 * the user centre's record; orders are kept by order number until a query credits them. Public
 * methods take the mutex and then call accountLocked(), which relies on it being held. The goods
 * are computed afresh on each call, so they need no lock. installUserShop() ties the service names
 * to the methods.
 */
#include "devserver/UserShop.h"

#include <utility>

#include "devserver/FixtureFiles.h"
#include "devserver/PagedLists.h"
#include "devserver/UserCentre.h"
#include "platform/core/Text.h"

namespace vyx::devserver {
namespace user_shop_cpp {

// Stored as text in every prop bought, car or number.
constexpr const char* kValidity = "2027-12-31";

core::Json fixtureReply(const std::filesystem::path& fixtures, const char* service) {
    return FixtureFiles::json(fixtures / (std::string(service) + ".json"));
}

// Sends a fixture's body as it stands. The fixture is the whole reply, so it does not go through
// envelope(), which would wrap it once more.
AppServerReply replyOf(const core::Json& body) {
    AppServerReply reply;
    reply.body = core::json::dump(body);
    return reply;
}

// A refusal also has code 200; the client tells it from a success by "status" in the data.
AppServerReply outcome(bool ok, const std::string& message) {
    return AppServerReply::envelope(200, "", {{"status", ok ? 1 : 0}, {"msg", message}});
}

// The goods record whose `key` is `id`; null when none is.
core::Json find(const core::Json& goods, const char* key, const std::string& id) {
    // The match is returned as a copy, so changing it does not change the list. switchProp()
    // therefore walks the list itself to set flags.
    for (const auto& item : goods) {
        if (core::json::textOrEmpty(item, key) == id) return item;
    }
    return nullptr;
}

}  // namespace user_shop_cpp

UserShop::UserShop(std::shared_ptr<const UserCentre> accounts, std::filesystem::path fixtures)
    : accounts_(std::move(accounts)), fixtures_(std::move(fixtures)) {}

core::Json UserShop::cars() {
    core::Json list = core::Json::array();
    for (std::size_t at = 1; at <= kCarCount; ++at) {
        const std::string id = std::to_string(at);
        // "id" and "giftid" differ: the third car has id "3" and giftid "103", and payCars() looks
        // it up by the latter. Prices repeat 300, 600, 900, so the fourth car costs 300 again.
        list.push_back({{"id", id},
                        {"giftid", std::to_string(100 + at)},
                        {"giftname", "座驾" + id},
                        {"giftprice", std::to_string(300 * (1 + (at - 1) % 3))},
                        {"icon", "https://img.vyxlive.example/car/" + id + ".png"},
                        {"number", ""},
                        {"price", ""}});
    }
    return list;
}

core::Json UserShop::numbers() {
    core::Json list = core::Json::array();
    const char* pretty[kNumberCount] = {"888888", "666666", "520520", "131419"};
    for (std::size_t at = 0; at < kNumberCount; ++at) {
        // Prices rise by 200, from 200 for the first number to 800 for the fourth. Numbers are
        // bought by "id", as their "giftid" is empty.
        list.push_back({{"id", std::to_string(at + 1)},
                        {"giftid", ""},
                        {"number", pretty[at]},
                        {"price", std::to_string(200 * (at + 1))}});
    }
    return list;
}

// The user centre is asked only when a token is first seen; later changes to the user's record
// don't reach the balance until reset(). The returned reference stays valid while other accounts
// are added, because std::map does not move its elements, but it must not be used after the lock
// is released.
UserShop::Account& UserShop::accountLocked(const std::string& token) {
    auto found = byToken_.find(token);
    if (found != byToken_.end()) return found->second;
    Account account;
    RecordedRequest asked;
    asked.parameters = {{"token", token}};
    // The lookup takes a request, so the token is wrapped in one. It runs with the shop's mutex
    // held and must not call back into the shop, since std::mutex can't be locked twice by one
    // thread.
    const core::Json user = accounts_ ? accounts_->accountFor(asked) : core::Json();
    account.balance = core::text::integerValue(core::json::textOrEmpty(user, "balance"));
    return byToken_.emplace(token, std::move(account)).first->second;
}

void UserShop::setBalance(const std::string& token, int64_t coins) {
    std::lock_guard lock(mutex_);
    // The account is made first, so the user record can't replace this balance later.
    accountLocked(token).balance = coins;
}

int64_t UserShop::balanceOf(const std::string& token) {
    std::lock_guard lock(mutex_);
    return accountLocked(token).balance;
}

// nextOrder_ keeps counting, so an order number from before the reset is not given out again and a
// query for it finds no order.
void UserShop::reset() {
    std::lock_guard lock(mutex_);
    byToken_.clear();
    orders_.clear();
}

AppServerReply UserShop::balanceList(const RecordedRequest&) {
    core::Json packages = core::Json::array();
    for (int yuan : {6, 30, 68, 128, 328, 648}) {
        // The size is read before the package is added, so ids run from "1" to "6"; 30 yuan has id
        // "2".
        packages.push_back({{"id", std::to_string(packages.size() + 1)}, {"balance", std::to_string(yuan)}});
    }
    return AppServerReply::envelope(
        200, "",
        {{"data", packages}, {"pay_RMB_XNB", std::to_string(kCoinsPerYuan)}, {"iosp", "0"}, {"iosw", "0"}, {"iosa", "0"}});
}

AppServerReply UserShop::balance(const RecordedRequest& request) {
    // balanceOf() takes the lock itself, so it must not be held here.
    return AppServerReply::envelope(200, "", balanceOf(request.parameter("token").value_or("")));
}

AppServerReply UserShop::order(const RecordedRequest& request) {
    core::Json body = user_shop_cpp::fixtureReply(fixtures_, "App.Pay.Order");
    const std::string extra = request.parameter("extra").value_or("");
    const auto first = extra.find('_');
    // Skips the second search when there is no first '_', as npos + 1 would wrap to 0 and start
    // over at the front.
    const auto second = first == std::string::npos ? first : extra.find('_', first + 1);
    // Takes the text between the two underscores: in "880003_30_0" they are at 6 and 9, which
    // gives "30", or 300 coins. With fewer than two underscores the order is worth 0 coins.
    const double yuan = second == std::string::npos ? 0 : core::text::doubleValue(extra.substr(first + 1, second - first - 1));
    std::lock_guard lock(mutex_);
    const std::string orderNo = "VX" + std::to_string(20240520000000 + nextOrder_++);
    // The token is stored with the order, so the coins go to whoever placed it. No balance changes
    // yet.
    orders_[orderNo] = {request.parameter("token").value_or(""), static_cast<int64_t>(yuan * kCoinsPerYuan), false};
    // Only a fixture with an object under "data" can take the number; the order is remembered
    // either way.
    if (body.is_object() && body["data"].is_object()) body["data"]["data"] = orderNo;
    return user_shop_cpp::replyOf(body);
}

AppServerReply UserShop::queryPaySuccess(const RecordedRequest& request) {
    const core::Json body = user_shop_cpp::fixtureReply(fixtures_, "App.Pay.queryPaySuccess");
    std::lock_guard lock(mutex_);
    auto found = orders_.find(request.parameter("orderId").value_or(""));
    // The 404 is the "status" inside the data; the reply itself still has code 200.
    if (found == orders_.end()) return AppServerReply::envelope(200, "", {{"status", 404}, {"msg", "订单不存在"}});
    // The flag makes repeated queries harmless: an order of 300 coins adds 300 on the first query
    // and nothing on the next. Flag and balance change under the same lock, so two queries at once
    // can't both add.
    if (!found->second.paid) {
        found->second.paid = true;
        accountLocked(found->second.token).balance += found->second.coins;
    }
    return user_shop_cpp::replyOf(body);
}

AppServerReply UserShop::goodsList(const RecordedRequest& request) { return PagedLists::page(cars(), request); }

AppServerReply UserShop::numberList(const RecordedRequest& request) {
    return PagedLists::page(numbers(), request);
}

// Shared by cars and numbers, which differ in the keys for id and price and in the record kept.
// Every refusal returns before the balance is touched.
AppServerReply UserShop::pay(const RecordedRequest& request, const core::Json& goods, const char* idKey,
                             const char* priceKey, bool isCar) {
    const core::Json item = user_shop_cpp::find(goods, idKey, request.parameter("goodid").value_or(""));
    if (item.is_null()) return user_shop_cpp::outcome(false, "商品不存在");
    // Only "1" means buying; a missing type or any other value counts as a gift and needs a
    // "tousernumber".
    const bool buying = request.parameter("type") == "1";
    if (!buying && request.parameter("tousernumber").value_or("").empty()) {
        return user_shop_cpp::outcome(false, "请输入对方的靓号");
    }
    const int64_t price = core::text::integerValue(core::json::textOrEmpty(item, priceKey));
    std::lock_guard lock(mutex_);
    Account& account = accountLocked(request.parameter("token").value_or(""));
    // A price equal to the balance passes and leaves 0. The check and the subtraction share one
    // lock, so two purchases at the same time can't spend the same coins.
    if (price > account.balance) return user_shop_cpp::outcome(false, "余额不足,无法购买");
    account.balance -= price;
    // A gift ends here: the price is taken and the payer's own props stay as they are.
    if (!buying) return user_shop_cpp::outcome(true, "赠送成功");
    if (isCar) {
        // The goods' "giftid" and "icon" become "carid" and "images" in the owned record, and
        // switchProp() finds the car by "carid". A new prop starts out not in use.
        account.cars.push_back({{"carid", item["giftid"]}, {"giftname", item["giftname"]}, {"images", item["icon"]},
                                {"vailddate", user_shop_cpp::kValidity}, {"active", false}});
    } else {
        account.numbers.push_back({{"number", item["number"]}, {"vailddate", user_shop_cpp::kValidity}, {"is_choose", false}});
    }
    return user_shop_cpp::outcome(true, "购买成功");
}

AppServerReply UserShop::payCars(const RecordedRequest& request) { return pay(request, cars(), "giftid", "giftprice", true); }

AppServerReply UserShop::payNumber(const RecordedRequest& request) { return pay(request, numbers(), "id", "price", false); }

AppServerReply UserShop::myCars(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    return AppServerReply::envelope(200, "", {{"list", accountLocked(request.parameter("token").value_or("")).cars}});
}

AppServerReply UserShop::myNumbers(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    return AppServerReply::envelope(200, "", {{"list", accountLocked(request.parameter("token").value_or("")).numbers}});
}

// Cars and numbers differ in the list, the id field and the name of the flag; the rest is shared.
AppServerReply UserShop::switchProp(const RecordedRequest& request, bool isCar, const char* key, bool inUse) {
    const std::string id = request.parameter(key).value_or("");
    const char* flag = isCar ? "active" : "is_choose";
    std::lock_guard lock(mutex_);
    Account& account = accountLocked(request.parameter("token").value_or(""));
    core::Json& props = isCar ? account.cars : account.numbers;
    // Checked before any flag is changed: otherwise using a prop the account does not own would
    // switch off the one in use.
    if (user_shop_cpp::find(props, isCar ? "carid" : "number", id).is_null()) {
        return user_shop_cpp::outcome(false, "道具不存在");
    }
    for (auto& prop : props) {
        const bool chosen = core::json::textOrEmpty(prop, isCar ? "carid" : "number") == id;
        // With car 101 in use, using 102 sets 101 to false and 102 to true. Stopping 102 then
        // clears only its own flag and leaves the others alone.
        if (chosen) prop[flag] = inUse;
        else if (inUse) prop[flag] = false;  // one in use at a time
    }
    return user_shop_cpp::outcome(true, inUse ? "使用成功" : "已禁用");
}

AppServerReply UserShop::useCar(const RecordedRequest& request) { return switchProp(request, true, "carid", true); }

AppServerReply UserShop::stopCar(const RecordedRequest& request) { return switchProp(request, true, "carid", false); }

AppServerReply UserShop::useNumber(const RecordedRequest& request) { return switchProp(request, false, "number", true); }

// The handlers and the caller share one shop, so a balance set through the returned pointer shows
// in the replies, and the shop lives on in the handlers if the caller drops it.
std::shared_ptr<UserShop> installUserShop(AppServer& server, std::shared_ptr<const UserCentre> accounts,
                                          const std::filesystem::path& fixtures) {
    auto shop = std::make_shared<UserShop>(std::move(accounts), fixtures);
    using Service = AppServerReply (UserShop::*)(const RecordedRequest&);
    // Pairs each service name with a member function. They must all have the same signature, even
    // balanceList(), which does not use its request.
    const std::pair<const char*, Service> services[] = {
        {"App.Goods.Balancelist", &UserShop::balanceList},
        {"App.User.balance", &UserShop::balance},
        {"App.Goods.Goodslist", &UserShop::goodsList},
        {"App.Goods.Numberlist", &UserShop::numberList},
        {"App.Pay.Order", &UserShop::order},
        {"App.Pay.queryPaySuccess", &UserShop::queryPaySuccess},
        {"App.Goods.Paycars", &UserShop::payCars},
        {"App.Goods.Paynumber", &UserShop::payNumber},
        {"App.User.Mycar", &UserShop::myCars},
        {"App.User.Mynumber", &UserShop::myNumbers},
        {"App.Goods.Usecar", &UserShop::useCar},
        {"App.Goods.Delmycar", &UserShop::stopCar},
        {"App.User.Setmynumber", &UserShop::useNumber},
    };
    for (const auto& [name, service] : services) {
        // Unary * binds tighter than .*, so the shared_ptr is dereferenced first and the member
        // function is then called on the shop.
        server.setHandler(name, [shop, service](const RecordedRequest& r) { return (*shop.*service)(r); });
    }
    return shop;
}

}  // namespace vyx::devserver
