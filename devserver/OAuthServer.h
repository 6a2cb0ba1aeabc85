#pragma once
// Stands in for WeChat's OAuth service on 127.0.0.1: the code exchange
// (GET /sns/oauth2/access_token?appid=&secret=&code=&grant_type=authorization_code) and the
// user information (GET /sns/userinfo?access_token=&openid=), answered as WeChat answers:
// JSON sent as "text/plain", and {"errcode", "errmsg"} for a wrong AppID or AppSecret, an
// empty code, or a token or openid other than the ones it handed out. Every request is
// recorded for tests, and a test can make either endpoint fail.
//
//   devserver::OAuthServer oauth;                     // AppID and AppSecret from Settings::current()
//   oauth.setFailure(OAuthServer::Endpoint::UserInfo, OAuthServer::Failure::ServerError);
//   ASSERT_TRUE(oauth.start());                       // then point wechatOAuthBaseURL at baseURL()
//
// Threading: configure (account, failures) before or while serving, from any thread; the
// routes run on the server's worker threads. requests() is safe from any thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/LoopbackServer.h"
#include "devserver/RequestSignature.h"

namespace vyx::devserver {

// The WeChat account behind every code; an empty unionid is left out of the replies.
struct WechatAccount {
    std::string openid = "oWx8Z0d9fKq1nV2m";
    std::string unionid = "uQp3L7sYt2Kc9Ae";
    std::string nickname = "微信用户";
    std::string headimgurl = "https://wx.qlogo.example/head/132";
    std::string accessToken = "ACCESS_TOKEN_4d2f9b";
    Parameters moreUserInfo;  // further text fields of the user information, after WeChat's own
};

struct RecordedOAuthRequest {
    std::string path;      // "/sns/oauth2/access_token" or "/sns/userinfo"
    std::string target;    // the path and query as they came on the wire, escapes kept
    Parameters query;      // decoded
    std::optional<std::string> parameter(const std::string& name) const;
};

class OAuthServer {
public:
    enum class Endpoint { AccessToken, UserInfo };
    enum class Failure {
        None,
        ErrorReply,   // WeChat's {"errcode", "errmsg"}
        ServerError,  // HTTP 500
        NotJson,      // a 200 whose body is not JSON
    };

    struct Options {
        std::optional<TlsFiles> tls;  // HTTPS when given
        std::string appID;            // empty: the current settings' WeChat AppID
        std::string appSecret;        // empty: the current settings' WeChat AppSecret
    };

    OAuthServer();
    explicit OAuthServer(Options options);
    ~OAuthServer();

    bool start(int port = 0);  // false when the port or the certificate fails
    void stop();
    std::string baseURL() const;

    void setAccount(WechatAccount account);
    void setFailure(Endpoint endpoint, Failure failure);

    std::vector<RecordedOAuthRequest> requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::devserver
