/*
 * Sends a form POST and splits its reply into data on 200, or a tip followed by a null pointer
 * otherwise.
 */
#include "foundation/network/ServiceQuery.h"

#include <utility>

#include "foundation/helpers/HUDShow.h"
#include "foundation/network/VyxHttpClient.h"

namespace vyx::ServiceQuery {

void formPost(const core::Json& parameters, bool showHUD, Complate complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, showHUD, [complate = std::move(complate)](const HttpResponse& response) {
            if (response.status == 200) {
                // Points into the reply itself, so a caller must copy what it needs beyond this
                // call.
                if (complate) complate(&response.response, response.message);
                return;
            }
            HUDShow::showHudTipStr(response.message);
            if (complate) complate(nullptr, response.message);
        });
}

}  // namespace vyx::ServiceQuery
