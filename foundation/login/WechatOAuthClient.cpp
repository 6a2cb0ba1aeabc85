/*
 * Builds the two WeChat OAuth addresses from the current settings and passes both calls through
 * one send helper, which sets the limits, judges the reply and parses it. The two requests differ
 * in their address and in whether the reply's content type is checked. The completion gets a
 * single reply object, in which a failed transfer and a body that is not JSON can still be told
 * apart.
 */
#include "foundation/login/WechatOAuthClient.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "foundation/helpers/StringHelpers.h"
#include "platform/core/Text.h"
#include "platform/net/HttpSession.h"
#include "platform/store/Settings.h"

namespace vyx {
namespace wechat_oauth_client_cpp {

std::string serviceURL(const std::string& path, const std::string& query) {
    std::string base = store::Settings::current().wechatOAuthBaseURL;
    // A base with or without its final slash gives the same address: "host/api" and "host/api/"
    // both lead to "host/api/sns/userinfo?...". The empty test must come first, because back() on
    // an empty string is undefined.
    if (base.empty() || base.back() != '/') base.push_back('/');
    return base + path + "?" + query;
}

// The media type alone, lower-case: "text/plain; charset=utf-8" -> "text/plain".
std::string mediaType(const net::HttpResult& result) {
    std::string type = result.header("Content-Type").value_or("");
    // Without a semicolon find returns npos and substr keeps the whole text. A missing header ends
    // up as "", which matches no accepted type.
    type = type.substr(0, type.find(';'));
    type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
    return core::text::asciiLowercased(type);
}

bool acceptsExchangeType(const net::HttpResult& result) {
    static const std::array<std::string, 4> kAccepted = {"text/html", "application/json", "text/json", "text/plain"};
    return std::find(kAccepted.begin(), kAccepted.end(), mediaType(result)) != kAccepted.end();
}

// One session (one transfer thread) for every call of the run; it keeps no cookies, so each
// call still starts afresh.
net::HttpSession& oauthSession() {
    static net::HttpSession session;
    return session;
}

void send(const std::string& url, bool anyContentType, WechatOAuthClient::Completion completion) {
    auto request = net::HttpRequest::get(url);
    request.timeoutSeconds = WechatOAuthClient::kTimeoutSeconds;
    request.maxBytes = WechatOAuthClient::kMaxReplyBytes;
    // The completion moves into the callback because the reply is handled after this function has
    // returned.
    oauthSession().send(std::move(request), [anyContentType, completion = std::move(completion)](
                                                net::HttpResult result) {
        WechatOAuthReply reply;
        // Whether a reply arrived does not depend on its body: a 200 "text/plain" reply with the
        // body "oops" has arrived, but its json stays null because the parse result is discarded.
        reply.arrived = result.isSuccess() && (anyContentType || acceptsExchangeType(result));
        if (reply.arrived) {
            core::Json parsed = core::json::parse(result.body);
            if (!parsed.is_discarded()) reply.json = std::move(parsed);
        }
        if (completion) completion(reply);
    });
}

}  // namespace wechat_oauth_client_cpp

std::string WechatOAuthClient::accessTokenURL(const std::string& code) {
    using StringHelpers::escapeQueryValue;
    // The settings are read on each call, so a changed AppID or secret applies to the next
    // request. Each value is escaped by itself; otherwise a code such as "a&b" would end at the
    // ampersand and start another parameter.
    const auto& settings = store::Settings::current();
    return wechat_oauth_client_cpp::serviceURL(
        "sns/oauth2/access_token", "appid=" + escapeQueryValue(settings.wechatAppID) + "&secret=" +
                                       escapeQueryValue(settings.wechatAppSecret) + "&code=" + escapeQueryValue(code) +
                                       "&grant_type=authorization_code");
}

std::string WechatOAuthClient::userInfoURL(const std::string& accessToken, const std::string& openid) {
    using StringHelpers::escapeQueryValue;
    return wechat_oauth_client_cpp::serviceURL(
        "sns/userinfo", "access_token=" + escapeQueryValue(accessToken) + "&openid=" + escapeQueryValue(openid));
}

void WechatOAuthClient::requestAccessToken(const std::string& code, Completion completion) {
    wechat_oauth_client_cpp::send(accessTokenURL(code), false, std::move(completion));
}

void WechatOAuthClient::requestUserInfo(const std::string& accessToken, const std::string& openid,
                                        Completion completion) {
    // Here true turns the content type check off; the code exchange passes false and keeps it.
    wechat_oauth_client_cpp::send(userInfoURL(accessToken, openid), true, std::move(completion));
}

}  // namespace vyx
