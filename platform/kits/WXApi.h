#pragma once
// Stands in for the WeChat open SDK: the app registers its AppID, asks whether WeChat is
// installed, sends requests to WeChat (authorization, payment, sharing a web page), and hands back the
// URLs WeChat opens the app with; the kit turns such a URL into an answer and gives it to the
// delegate passed with the URL.
//
//   kits::WXApi::registerApp(settings.wechatAppID, true);
//   kits::WXApi::sendReq(kits::SendAuthReq{"snsapi_userinfo", "login"});
//   bool handled = kits::WXApi::handleOpenURL(url, appDelegate);   // onResp runs inside
//
// Answer URLs ("<AppID>://<kind>?<query>"), as WeChat forms them:
//   oauth?code=C&state=S&ret=E   -> SendAuthResp {errCode E (0 when absent), code C, state S}
//   pay/?returnKey=K&ret=E       -> PayResp {errCode E (0 when absent), returnKey K}
// Any other URL, or a scheme other than the registered AppID, is not WeChat's: false, no answer.
// A test may also raise any answer with simulateResponse.
//
// Threading: main thread only.

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace vyx::kits {

inline constexpr int WXSuccess = 0;
inline constexpr int WXErrCodeUserCancel = -2;
inline constexpr int WXErrCodeAuthDeny = -4;

struct BaseResp {
    virtual ~BaseResp() = default;
    int errCode = WXSuccess;
    std::string errStr;
};

// The answer to an authorization request (login or account binding).
struct SendAuthResp : BaseResp {
    std::string code;
    std::string state;
};

struct PayResp : BaseResp {
    std::string returnKey;
};

struct BaseReq {
    virtual ~BaseReq() = default;
    std::string openID;  // the app's AppID on an authorization request
};

struct SendAuthReq : BaseReq {
    SendAuthReq(std::string scope = {}, std::string state = {}) : scope(std::move(scope)), state(std::move(state)) {}
    std::string scope;
    std::string state;
};

struct PayReq : BaseReq {
    std::string partnerId;
    std::string prepayId;
    std::string nonceStr;
    unsigned timeStamp = 0;
    std::string package;
    std::string sign;
};

// A web page shared as a media message: the page address and what the chat shows of it.
struct WXWebpageObject {
    std::string webpageUrl;
};

struct WXMediaMessage {
    std::string title;
    std::string description;
    std::string thumbImageName;  // a named picture of the app
    WXWebpageObject mediaObject;
};

enum WXScene { WXSceneSession = 0, WXSceneTimeline = 1 };

struct SendMessageToWXReq : BaseReq {
    bool bText = false;
    std::string text;  // used when bText
    WXMediaMessage message;
    int scene = WXSceneSession;
};

class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onResp(const BaseResp& /*resp*/) {}
};

class WXApi {
public:
    static bool registerApp(const std::string& appID, bool enableMTA);
    static void registerAppSupportContentFlag(uint64_t flag);
    static const std::string& registeredAppID();
    static bool isMTAEnabled();
    static uint64_t supportContentFlag();

    // True when the test said WeChat is installed (simulateAppInstalled).
    static bool isWXAppInstalled();

    // Records the request; false when no AppID is registered or WeChat is not installed.
    static bool sendReq(std::shared_ptr<BaseReq> request);
    static const std::vector<std::shared_ptr<BaseReq>>& sentRequests();

    static bool handleOpenURL(const std::string& url, const std::shared_ptr<WXApiDelegate>& delegate);
    static const std::vector<std::string>& handledURLs();

    // --- For tests ---
    static void simulateAppInstalled(bool installed);
    // Gives the answer to the delegate of the last handled URL.
    static void simulateResponse(const BaseResp& resp);
    static void resetForTesting();
};

}  // namespace vyx::kits
