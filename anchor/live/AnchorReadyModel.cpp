/*
 * Sends the start and the end of a show to the server and reads the start's reply into the model.
 * The two requests treat failure differently: a start reports it as a tip and a null model, while
 * an end hands the raw response to its caller.
 */
#include "anchor/live/AnchorReadyModel.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/core/Text.h"

namespace vyx {

ModelFieldList AnchorReadyModel::fields() {
    using M = AnchorReadyModel;
    return {field("status", &M::status),     field("videoadress", &M::videoadress), field("showid", &M::showid),
            field("msg", &M::msg),           field("pass", &M::pass),               field("userinfo", &M::userinfo),
            field("sign", &M::sign),         field("isopenpk", &M::isopenpk)};
}

void AnchorReadyModel::anchorStartLive(const core::Json& parameters, Complate complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kMultipartPost, parameters, true, [complate = std::move(complate)](const HttpResponse& response) {
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                complate(nullptr);
                return;
            }
            // Status 200 means only that the request was answered; the caller still has to ask
            // showStarted() whether a show was opened.
            complate(AnchorReadyModel::modelWithDictionary(response.response));
        });
}

void AnchorReadyModel::anchorEndShow(const std::string& showid, std::function<void(const HttpResponse&)> complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Seeding.Endshow"}, {"showid", showid}}, false, std::move(complate));
}

bool AnchorReadyModel::showStarted() const {
    // The field is text, so "1" is read as a number before the comparison.
    return core::text::integerValue(status) == 1;
}

}  // namespace vyx
