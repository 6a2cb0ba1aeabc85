/*
 * Fetches the recharge packages with a form POST and maps the reply to a model. The request's
 * callback checks the status, then passes the body to modelOfReply, which shortens the package
 * list before the mapper runs.
 */
#include "usercenter/pay/UserAccountModel.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/VyxHttpClient.h"

namespace vyx {

ModelFieldList UserAccountListModel::fields() {
    return {field("balance", &UserAccountListModel::balance), field("ids", &UserAccountListModel::ids)};
}

// The "data" key must stay the same as the one modelOfReply cuts by, or the page limit would act
// on a different list.
ModelFieldList UserAccountModel::fields() {
    return {field("data", &UserAccountModel::data), field("pay_RMB_XNB", &UserAccountModel::pay_RMB_XNB),
            field("iosp", &UserAccountModel::iosp), field("iosw", &UserAccountModel::iosw),
            field("iosa", &UserAccountModel::iosa)};
}

void UserAccountModel::queryRechargeList(std::function<void(std::shared_ptr<UserAccountModel>)> completion) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Goods.Balancelist"}, {"type", "ios"}, {"vers", "1.0"}}, true,
        [completion = std::move(completion)](const HttpResponse& response) {
            // A null model tells the caller of the failure. The tip shows even when completion is
            // empty.
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                if (completion) completion(nullptr);
                return;
            }
            if (completion) completion(modelOfReply(response.response));
        });
}

std::shared_ptr<UserAccountModel> UserAccountModel::modelOfReply(const core::Json& data) {
    // The mapper never walks more packages than a page.
    return modelWithDictionary(
        SafeAccess::dictionaryWithListCut(data, "data", static_cast<std::size_t>(pageSize())));
}

}  // namespace vyx
