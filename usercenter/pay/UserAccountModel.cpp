#include "usercenter/pay/UserAccountModel.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/VyxHttpClient.h"

namespace vyx {

ModelFieldList UserAccountListModel::fields() {
    return {field("balance", &UserAccountListModel::balance), field("ids", &UserAccountListModel::ids)};
}

ModelFieldList UserAccountModel::fields() {
    return {field("data", &UserAccountModel::data), field("pay_RMB_XNB", &UserAccountModel::pay_RMB_XNB),
            field("iosp", &UserAccountModel::iosp), field("iosw", &UserAccountModel::iosw),
            field("iosa", &UserAccountModel::iosa)};
}

void UserAccountModel::queryRechargeList(std::function<void(std::shared_ptr<UserAccountModel>)> completion) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Goods.Balancelist"}, {"type", "ios"}, {"vers", "1.0"}}, true,
        [completion = std::move(completion)](const HttpResponse& response) {
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                if (completion) completion(nullptr);
                return;
            }
            if (completion) completion(modelOfReply(response.response));
        });
}

std::shared_ptr<UserAccountModel> UserAccountModel::modelOfReply(const core::Json& data) {
    // The packages are mapped apart, so that the mapper never walks more of them than a page.
    core::Json rest = core::Json::object();
    if (data.is_object()) {
        for (auto entry = data.begin(); entry != data.end(); ++entry) {
            if (entry.key() != "data") rest[entry.key()] = entry.value();
        }
    }
    auto model = modelWithDictionary(rest);
    model->data = UserAccountListModel::modelArrayWithDictArray(SafeAccess::objectForKey(data, "data"),
                                                                static_cast<std::size_t>(pageSize()));
    return model;
}

}  // namespace vyx
