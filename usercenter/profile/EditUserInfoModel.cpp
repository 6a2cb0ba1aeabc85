/*
 * Sends one profile field to the server and passes the yes or no that HttpList::answerReply makes
 * of the reply to the caller.
 */
#include "usercenter/profile/EditUserInfoModel.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/network/HttpList.h"
#include "foundation/network/VyxHttpClient.h"

namespace vyx {

void EditUserInfoModel::editUserInfoWithDBField(const std::string& dbField, const std::string& info,
                                                SuccessComplate complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.User.UpdateUser"}, {"data", info}, {"choice", dbField}}, false,
        [complate = std::move(complate)](const HttpResponse& response) {
            // This lambda captures complate by reference and must not outlive the reply handler.
            HttpList::answerReply(response, [&](bool ok, const std::string& message) {
                // The tip shows on a no even if the caller passed no callback.
                if (!ok) HUDShow::showHudTipStr(message);
                if (complate) complate(ok, message);
            });
        });
}

}  // namespace vyx
