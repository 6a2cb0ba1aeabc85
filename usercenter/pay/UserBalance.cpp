#include "usercenter/pay/UserBalance.h"

#include "foundation/base/NewestLoad.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"

namespace vyx::UserBalance {

void reloadFromServer() {
    // Two purchases in a row ask twice; the older answer may tell of a balance before the
    // newer purchase and must not land after the newer one.
    static NewestLoad loads;
    const unsigned load = loads.start();
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.User.balance"}}, false,
        [load, asked = UserInfo::currentLogin()](const HttpResponse& response) {
            if (!loads.finish(load)) return;
            if (response.status == 200) UserInfo::storeServerBalance(asked, response.response);
        });
}

}  // namespace vyx::UserBalance
