#include "usercenter/pay/UserBalance.h"

#include <cstdio>
#include <optional>
#include <string>

#include "foundation/base/NewestLoad.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Text.h"

namespace vyx::UserBalance {
namespace user_balance_cpp {

// A plain decimal number ("160", "-3", "12.5"), as a server writes a balance in text.
bool isNumericText(const std::string& text) {
    std::size_t at = text.rfind('-', 0) == 0 ? 1 : 0;
    bool digits = false, point = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9') {
            digits = true;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// Whole coins as the user record writes them; an integer stays exact at any size.
std::optional<std::string> wholeCoins(const core::Json& data) {
    if (data.is_number_integer()) return data.dump();
    double coins = 0;
    if (data.is_number_float()) {
        coins = data.get<double>();
    } else if (data.is_string() && isNumericText(data.get<std::string>())) {
        coins = core::text::doubleValue(data.get<std::string>());
    } else {
        return std::nullopt;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", coins);
    return std::string(text);
}

}  // namespace user_balance_cpp

bool storeServerBalance(const core::Json& data) {
    const auto coins = user_balance_cpp::wholeCoins(data);
    return coins && UserInfo::updateDBField("balance", *coins);
}

void reloadFromServer() {
    // Two purchases in a row ask twice; the older answer may tell of a balance before the
    // newer purchase and must not land after the newer one.
    static NewestLoad loads;
    const unsigned load = loads.start();
    VyxHttpClient::sharedHttpClient().requestWithMethod(VyxHttpClient::kFormPost, {{"service", "App.User.balance"}}, false,
                                                        [load](const HttpResponse& response) {
                                                            if (!loads.finish(load)) return;
                                                            if (response.status == 200) storeServerBalance(response.response);
                                                        });
}

}  // namespace vyx::UserBalance
