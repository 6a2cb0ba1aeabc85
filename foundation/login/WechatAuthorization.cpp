/*
 * Registers the asking screen with the app delegate before sending WeChat the authorization
 * request, so the receiver is already in place when a code comes back.
 */
#include "foundation/login/WechatAuthorization.h"

#include "platform/kits/WXApi.h"
#include "platform/store/Settings.h"

namespace vyx::WechatAuthorization {

void requestWithReceiver(const std::shared_ptr<AppDelegateWechatOpenSoureDelegate>& receiver) {
    if (auto appDelegate = AppDelegate::sharedAppDelegate()) appDelegate->setWechatOpenSoureDelegate(receiver);
    auto request = std::make_shared<kits::SendAuthReq>(kScope, kState);
    request->openID = store::Settings::current().wechatAppID;
    kits::WXApi::sendReq(request);
}

}  // namespace vyx::WechatAuthorization
