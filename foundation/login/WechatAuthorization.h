#pragma once
// Asking WeChat to authorize this app, for a login or for binding an account: the screen
// that asks becomes the app delegate's (weak) receiver of the code WeChat hands back, and
// WeChat gets the request with the scope "snsapi_userinfo,snsapi_base", the state "0744" and
// the AppID of the settings.
//
//   WechatAuthorization::requestWithReceiver(weakSelf<MyScreen>().lock());   // then wechatLoginSuccessCode
//
// Threading: main thread only.

#include <memory>

#include "foundation/app/AppDelegate.h"

namespace vyx::WechatAuthorization {

inline constexpr const char* kScope = "snsapi_userinfo,snsapi_base";
inline constexpr const char* kState = "0744";

void requestWithReceiver(const std::shared_ptr<AppDelegateWechatOpenSoureDelegate>& receiver);

}  // namespace vyx::WechatAuthorization
