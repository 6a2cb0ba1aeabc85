#pragma once
// The goods of the store: cars ("座驾", by `giftid`, priced in `giftprice`) and pretty user
// numbers ("靓号", by the record's id, priced in `price` a month), with the list and purchase
// services.
//
//   UserStoreModel::queryStoreTypeURL("App.Goods.Goodslist", 1, [weak](auto goods) { ... });
//   UserStoreModel::shopServiceURLString("App.Goods.Paycars", car->giftid, UserStoreModel::kBuy, "", done);
//
// Threading: main thread only; replies arrive there.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

inline constexpr const char* kStoreCarListService = "App.Goods.Goodslist";
inline constexpr const char* kStoreNumberListService = "App.Goods.Numberlist";
inline constexpr const char* kStoreBuyCarService = "App.Goods.Paycars";
inline constexpr const char* kStoreBuyNumberService = "App.Goods.Paynumber";

class UserStoreModel : public Model<UserStoreModel> {
public:
    using Goods = std::vector<std::shared_ptr<UserStoreModel>>;
    using ShopComplate = std::function<void(bool ok, const std::string& message)>;

    // Purchase types: for oneself, or a gift to another user.
    static constexpr int kBuy = 1;
    static constexpr int kGive = 0;

    std::string giftid, giftname, giftprice, icon, number, price, ids, giftimage, images;
    bool isused = false;

    static ModelFieldList fields();

    // A pretty number when `number` is set; otherwise a car.
    bool isPrettyNumber() const { return !number.empty(); }
    // The price the card lists for its kind (`price` or `giftprice`) is whole coins of no
    // less than 0 ("300", "0"; not "12.5", "1e3" or "1e300"); goods without one are not for
    // sale.
    bool hasValidPrice() const;

    // One page of a list service ("page" and "pagesize" 26 as numbers, loading indicator). A
    // 200 reply gives the goods of its data's "list" (none when that is no list), at most a
    // page of them however many the server sends; any other shows the message as a 1 s tip
    // and gives nothing.
    static void queryStoreTypeURL(const std::string& service, int page,
                                  std::function<void(std::optional<Goods>)> complate);

    // A purchase: "goodid", "type" (kBuy or kGive, a number), and "tousernumber" only when
    // `giveUserNumber` is not empty; no loading indicator. A 200 reply answers its data's
    // "status" as a boolean and "msg"; any other answers false and the reply's message.
    static void shopServiceURLString(const std::string& service, const std::string& goodsId, int shopType,
                                     const std::string& giveUserNumber, ShopComplate complate);
};

}  // namespace vyx
