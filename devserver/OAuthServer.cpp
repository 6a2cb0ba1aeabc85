/*
 * Answers the two WeChat login calls from one configurable account. Both routes run Impl::serve(),
 * which records the request, copies the account and any forced failure under the mutex, and builds
 * the reply from those copies after letting the mutex go. The setters and requests() take the same
 * mutex, so a change made while serving applies from the next request that reaches it. The public
 * class forwards to Impl, whose address the route handlers capture.
 */
#include "devserver/OAuthServer.h"

#include <httplib.h>

#include <map>
#include <mutex>

#include "platform/core/Json.h"
#include "platform/store/Settings.h"

namespace vyx::devserver {
namespace oauth_server_cpp {

// The paths begin with a slash and baseURL() ends with one, so a client appends them without their
// first slash.
constexpr const char* kAccessTokenPath = "/sns/oauth2/access_token";
constexpr const char* kUserInfoPath = "/sns/userinfo";
// WeChat sends its JSON as plain text.
constexpr const char* kWechatContentType = "text/plain";

// A missing parameter and an empty one look alike to the checks: "code=" and no code at all both
// end in 40029.
std::string paramOrEmpty(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

core::Json wechatError(int code, const char* message) { return {{"errcode", code}, {"errmsg", message}}; }

}  // namespace oauth_server_cpp

// Gives the first value under the name. nullopt means the parameter was absent, while an empty
// string means it came without a value.
std::optional<std::string> RecordedOAuthRequest::parameter(const std::string& name) const {
    for (const auto& [key, value] : query) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// appID and appSecret are settled in the constructor and not written again, so the worker threads
// read them without the mutex.
struct OAuthServer::Impl {
    std::string appID;
    std::string appSecret;
    LoopbackServer server;

    mutable std::mutex mutex;  // guards the fields below
    WechatAccount account;
    std::map<Endpoint, Failure> failures;
    std::vector<RecordedOAuthRequest> records;

    // The routes use the fields above, so the server stops before they go.
    ~Impl() { server.stop(); }

    // The settings are read once, here: changing them later doesn't reach a server already built.
    // Each credential falls back by itself, so giving just an appID still takes the secret from
    // the settings.
    explicit Impl(Options options) : server(options.tls) {
        const auto& settings = store::Settings::current();
        appID = options.appID.empty() ? settings.wechatAppID : options.appID;
        appSecret = options.appSecret.empty() ? settings.wechatAppSecret : options.appSecret;
        auto& routes = server.routes();
        routes.Get(oauth_server_cpp::kAccessTokenPath, [this](const httplib::Request& request, httplib::Response& response) {
            serve(Endpoint::AccessToken, request, response);
        });
        routes.Get(oauth_server_cpp::kUserInfoPath, [this](const httplib::Request& request, httplib::Response& response) {
            serve(Endpoint::UserInfo, request, response);
        });
    }

    void serve(Endpoint endpoint, const httplib::Request& request, httplib::Response& response) {
        RecordedOAuthRequest record{request.path, request.target, {}};
        // httplib keeps parameters in a multimap, so the recorded query is sorted by name;
        // record.target keeps the order on the wire.
        for (const auto& [name, value] : request.params) record.query.emplace_back(name, value);
        Failure failure = Failure::None;
        WechatAccount current;
        {
            // Held just for the copying. The request is recorded before a failure is applied, so
            // requests() also lists the ones made to fail.
            std::lock_guard lock(mutex);
            records.push_back(record);
            // An endpoint whose failure was never set has no entry and is answered normally.
            auto found = failures.find(endpoint);
            if (found != failures.end()) failure = found->second;
            current = account;
        }
        switch (failure) {
            case Failure::ServerError:
                response.status = 500;
                response.set_content("internal error", "text/html");
                return;
            case Failure::NotJson:
                // The status is left unset, which httplib sends as 200, so a client notices the
                // trouble only when it parses the body.
                response.set_content("<html>busy</html>", oauth_server_cpp::kWechatContentType);
                return;
            case Failure::ErrorReply:
                // The same error serves both endpoints, so a forced failure of the user
                // information also says 40029.
                reply(response, oauth_server_cpp::wechatError(40029, "invalid code"));
                return;
            case Failure::None:
                break;
        }
        reply(response, endpoint == Endpoint::AccessToken ? exchange(request, current) : userInfo(request, current));
    }

    // The first check that fails picks the error: a wrong appid together with a wrong secret gives
    // 40013, not 40125. A wrong grant_type shares 40029 with an empty code. Beyond that, any code
    // that isn't empty is accepted, and more than once.
    core::Json exchange(const httplib::Request& request, const WechatAccount& current) const {
        using oauth_server_cpp::paramOrEmpty;
        if (paramOrEmpty(request, "appid") != appID) return oauth_server_cpp::wechatError(40013, "invalid appid");
        if (paramOrEmpty(request, "secret") != appSecret) return oauth_server_cpp::wechatError(40125, "invalid appsecret");
        if (paramOrEmpty(request, "grant_type") != "authorization_code" || paramOrEmpty(request, "code").empty()) {
            return oauth_server_cpp::wechatError(40029, "invalid code");
        }
        // The refresh token is derived from the access token: "abc" gives "REFRESH_abc".
        core::Json token = {{"access_token", current.accessToken},
                            {"expires_in", 7200},
                            {"refresh_token", "REFRESH_" + current.accessToken},
                            {"openid", current.openid},
                            {"scope", "snsapi_userinfo"}};
        if (!current.unionid.empty()) token["unionid"] = current.unionid;
        return token;
    }

    static core::Json userInfo(const httplib::Request& request, const WechatAccount& current) {
        using oauth_server_cpp::paramOrEmpty;
        // Compared with the account as it is now: after setAccount() with another token, the token
        // handed out earlier gets 40001.
        if (paramOrEmpty(request, "access_token") != current.accessToken ||
            paramOrEmpty(request, "openid") != current.openid) {
            return oauth_server_cpp::wechatError(40001, "invalid credential, access_token is invalid or not latest");
        }
        core::Json info = {{"openid", current.openid}, {"nickname", current.nickname}, {"sex", 1},
                           {"province", "广东"},         {"city", "深圳"},              {"country", "中国"},
                           {"headimgurl", current.headimgurl}, {"privilege", core::Json::array()}};
        if (!current.unionid.empty()) info["unionid"] = current.unionid;
        // Written last, so an entry named like a field above replaces it: {"city", "X"} overrides
        // the city.
        for (const auto& [name, value] : current.moreUserInfo) info[name] = value;
        return info;
    }

    // Errors made by wechatError() go out here with HTTP 200 too; a client has to look at errcode
    // to tell them from a good answer.
    static void reply(httplib::Response& response, const core::Json& body) {
        response.set_content(core::json::dump(body), oauth_server_cpp::kWechatContentType);
    }
};

OAuthServer::OAuthServer() : OAuthServer(Options{}) {}

OAuthServer::OAuthServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defined here because unique_ptr needs the complete Impl to delete it; ~Impl() then stops the
// server.
OAuthServer::~OAuthServer() = default;

bool OAuthServer::start(int port) { return impl_->server.start(port); }

void OAuthServer::stop() { impl_->server.stop(); }

std::string OAuthServer::baseURL() const { return impl_->server.baseURL(); }

void OAuthServer::setAccount(WechatAccount account) {
    std::lock_guard lock(impl_->mutex);
    impl_->account = std::move(account);
}

// The failure stays in force for that endpoint until it is set to None.
void OAuthServer::setFailure(Endpoint endpoint, Failure failure) {
    std::lock_guard lock(impl_->mutex);
    impl_->failures[endpoint] = failure;
}

// Returns a copy, so the caller can walk through it while worker threads add records.
std::vector<RecordedOAuthRequest> OAuthServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records;
}

}  // namespace vyx::devserver
