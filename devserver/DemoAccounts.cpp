/*
 * Both functions go back to accounts.json on every call and keep no state of their own: login
 * finds an account by phone and password, userWithToken finds it again by the token inside its
 * user record.
 */
#include "devserver/DemoAccounts.h"

#include <string>

#include "devserver/FixtureFiles.h"
#include "platform/core/Json.h"

namespace vyx::devserver::DemoAccounts {

AppServerReply login(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto accounts = FixtureFiles::json(fixtures / "accounts.json");
    const auto username = request.parameter("username").value_or("");
    if (accounts.is_object() && accounts.contains(username)) {
        const auto& account = accounts[username];
        // The optional is compared as it is, so a request without a password parameter matches no
        // account, not even one whose password is empty.
        if (account.is_object() && request.parameter("password") == core::json::textOrEmpty(account, "password") &&
            account.contains("user")) {
            return AppServerReply::envelope(200, "登录成功", account["user"]);
        }
    }
    // An unknown phone and a wrong password both end here and get the same refusal.
    AppServerReply reply;
    reply.body = FixtureFiles::textOrEmpty(fixtures / "App.Login.Login.json");
    return reply;
}

core::Json userWithToken(const std::filesystem::path& fixtures, const std::string& token) {
    const auto accounts = FixtureFiles::json(fixtures / "accounts.json");
    // A user record without a token reads as empty text, so an empty token would match it if it
    // got past this check.
    if (token.empty() || !accounts.is_object()) return nullptr;
    for (const auto& [phone, account] : accounts.items()) {
        if (!account.is_object() || !account.contains("user")) continue;
        const auto& user = account["user"];
        if (core::json::textOrEmpty(user, "token") == token) return user;
    }
    return nullptr;
}

}  // namespace vyx::devserver::DemoAccounts
