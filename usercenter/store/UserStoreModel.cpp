/*
 * Maps goods records to model objects and sends the two kinds of store request, lists and
 * purchases. Both post a form through the shared client, and the outcome comes back through the
 * caller's callback. A list reply is judged and mapped here, while a purchase reply goes whole to
 * HttpList::answerReply. Nothing is kept between calls, so the caller keeps count of the pages.
 */
#include "usercenter/store/UserStoreModel.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/HttpList.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/WholeCoins.h"

namespace vyx {

ModelFieldList UserStoreModel::fields() {
    return {field("giftid", &UserStoreModel::giftid), field("giftname", &UserStoreModel::giftname),
            field("giftprice", &UserStoreModel::giftprice), field("icon", &UserStoreModel::icon),
            field("number", &UserStoreModel::number), field("price", &UserStoreModel::price),
            field("ids", &UserStoreModel::ids), field("giftimage", &UserStoreModel::giftimage),
            field("images", &UserStoreModel::images), field("isused", &UserStoreModel::isused)};
}

bool UserStoreModel::hasValidPrice() const {
    // The kind decides which text is parsed: a record with `number` "8888" is judged by `price`
    // alone, even when `giftprice` is filled in.
    const auto coins = WholeCoins::fromText(isPrettyNumber() ? price : giftprice);
    return coins && *coins >= 0;
}

void UserStoreModel::queryStoreTypeURL(const std::string& service, int page,
                                       std::function<void(std::optional<Goods>)> complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", service}, {"page", page}, {"pagesize", pageSize()}}, true,
        [complate = std::move(complate)](const HttpResponse& response) {
            if (response.status != 200) {
                // The tip appears even when no callback was given. The nullopt that follows lets
                // the caller tell a failed request from an empty page, which arrives as a vector
                // with no goods.
                HUDShow::showHudTipStr(response.message);
                if (complate) complate(std::nullopt);
                return;
            }
            if (complate) {
                // The limit is the same pageSize() that the request asked for; change one and the
                // other must follow.
                complate(modelArrayWithDictArray(SafeAccess::objectForKey(response.response, "list"),
                                                 static_cast<std::size_t>(pageSize())));
            }
        });
}

void UserStoreModel::shopServiceURLString(const std::string& service, const std::string& goodsId, int shopType,
                                          const std::string& giveUserNumber, ShopComplate complate) {
    core::Json parameters = {{"service", service}, {"goodid", goodsId}, {"type", shopType}};
    if (!giveUserNumber.empty()) parameters["tousernumber"] = giveUserNumber;
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, false,
        [complate = std::move(complate)](const HttpResponse& response) { HttpList::answerReply(response, complate); });
}

}  // namespace vyx
