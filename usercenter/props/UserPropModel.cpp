/*
 * Turns the two kinds of props request into form posts and their replies into callbacks. Both
 * kinds of prop share one model and one field table; the service name passed in decides what is
 * listed or switched.
 */
#include "usercenter/props/UserPropModel.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/HttpList.h"
#include "foundation/network/VyxHttpClient.h"

namespace vyx {

// The strings are the reply's keys, "vailddate" included: correcting the spelling of one would
// leave its member at the default.
ModelFieldList UserPropModel::fields() {
    return {field("vailddate", &UserPropModel::vailddate), field("active", &UserPropModel::active),
            field("giftimage", &UserPropModel::giftimage), field("icon", &UserPropModel::icon),
            field("images", &UserPropModel::images),       field("carid", &UserPropModel::carid),
            field("giftname", &UserPropModel::giftname),   field("number", &UserPropModel::number),
            field("userid", &UserPropModel::userid),       field("current", &UserPropModel::current),
            field("is_choose", &UserPropModel::is_choose)};
}

void UserPropModel::queryPropListWithURLString(const std::string& service,
                                               std::function<void(std::optional<Props>)> complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", service}}, true, [complate = std::move(complate)](const HttpResponse& response) {
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                // Nothing, rather than an empty list, lets the caller tell a failed load from a
                // user without props.
                if (complate) complate(std::nullopt);
                return;
            }
            if (complate) {
                // The limit keeps the front of the list: with a page of 26, a reply of 1000 props
                // gives the first 26.
                complate(modelArrayWithDictArray(SafeAccess::objectForKey(response.response, "list"),
                                                 static_cast<std::size_t>(pageSize())));
            }
        });
}

void UserPropModel::setupPropStateWithURLString(const std::string& service, const std::string& propId,
                                                std::function<void(bool ok, const std::string& message)> complate) {
    // One id fills both parameters, so callers need not say which kind of prop it is: number
    // "666666" goes out as "carid" and "number" alike.
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", service}, {"carid", propId}, {"number", propId}}, false,
        [complate = std::move(complate)](const HttpResponse& response) { HttpList::answerReply(response, complate); });
}

}  // namespace vyx
