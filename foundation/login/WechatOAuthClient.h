#pragma once
// The two calls the app makes to WeChat's OAuth service itself after the WeChat app hands
// back an authorization code: the code exchange ("sns/oauth2/access_token") and the user
// information ("sns/userinfo"). Both go to the OAuth base address of the settings, never
// through the app-server client: on one shared HTTP session that keeps no cookies, with a
// 15 s time-out, the values percent-escaped into the query, and the reply (at most
// kMaxReplyBytes) parsed as JSON.
//
//   WechatOAuthClient::requestAccessToken(code, [](const WechatOAuthReply& reply) {
//       if (!reply.arrived) showFailure(); else use(reply.json);     // json null when not JSON
//   });
//
// The exchange's reply counts only with the content types "text/html", "application/json",
// "text/json" or "text/plain"; the user information's with any. A transport failure, a
// reply past kMaxReplyBytes, a status outside 2xx or a refused content type is a reply that
// did not arrive.
//
// Threading: call from the main thread; completions run on the main queue, exactly once.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Json.h"

namespace vyx {

struct WechatOAuthReply {
    bool arrived = false;
    core::Json json;  // the parsed body; null when it is not JSON
};

class WechatOAuthClient {
public:
    using Completion = std::function<void(const WechatOAuthReply& reply)>;
    static constexpr double kTimeoutSeconds = 15;
    static constexpr int64_t kMaxReplyBytes = 1024 * 1024;

    // The request addresses, from the current settings.
    static std::string accessTokenURL(const std::string& code);
    static std::string userInfoURL(const std::string& accessToken, const std::string& openid);

    static void requestAccessToken(const std::string& code, Completion completion);
    static void requestUserInfo(const std::string& accessToken, const std::string& openid, Completion completion);
};

}  // namespace vyx
