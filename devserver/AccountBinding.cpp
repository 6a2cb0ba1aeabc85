/*
 * Answers two account services by checking the fields sent and changing the caller's record
 * through the edit callback it is given. The callback runs only when an account holds the token,
 * so the outcome is worked out inside or beside it and a false return becomes code 409. The set of
 * bound openids is the only state that changes between requests, and one mutex guards it.
 */
#include "devserver/AccountBinding.h"

#include <algorithm>
#include <utility>

#include "devserver/FixtureFiles.h"

namespace vyx::devserver {
namespace account_binding_cpp {

constexpr const char* kWechatBindingType = "2";

AppServerReply answer(int status, const char* message) {
    // The message goes out twice, in the envelope and in the data. A refusal still has envelope
    // code 200, so a client tells it by "status".
    return AppServerReply::envelope(200, message, {{"status", status}, {"msg", message}});
}

AppServerReply expiredLogin() { return AppServerReply::envelope(409, "登录已过期"); }

// A part that was sent with no bytes counts as missing.
bool hasPart(const RecordedRequest& request, const char* name) {
    return std::any_of(request.files.begin(), request.files.end(),
                       [name](const RecordedFile& file) { return file.name == name && !file.bytes.empty(); });
}

}  // namespace account_binding_cpp

AccountBinding::AccountBinding(std::filesystem::path fixtures) : fixtures_(std::move(fixtures)) {}

AppServerReply AccountBinding::bindphone(const RecordedRequest& request, const AccountEdit& editAccount) {
    using account_binding_cpp::answer;
    // A request without a type reads as "" and gets the fixture as well. This branch checks no
    // token and changes no record.
    if (request.parameter("type").value_or("") != account_binding_cpp::kWechatBindingType) {
        AppServerReply reply;
        reply.body = FixtureFiles::textOrEmpty(fixtures_ / "App.User.Bindphone.json");
        return reply;
    }
    const std::string openid = request.parameter("openid").value_or("");
    const std::string nickname = request.parameter("nickname").value_or("");
    // Held across the edit, so claiming an openid and writing the record are one step for
    // concurrent bindings.
    std::lock_guard lock(mutex_);
    int status = 0;
    const char* message = "微信信息不完整";
    const bool known = editAccount(request, [&](core::Json& user) {
        if (openid.empty()) return;
        // The insert both tests and claims the openid. A second binding is refused even for the
        // account that already holds it. An unknown token never gets here, so it uses up no
        // openid.
        if (!boundOpenids_.insert(openid).second) {
            message = "该微信已绑定其他账号";
            return;
        }
        user["bindwechat"] = "1";
        user["weixin_nickname"] = nickname;
        status = 1;
        message = "绑定成功";
    });
    if (!known) return account_binding_cpp::expiredLogin();
    return answer(status, message);
}

AppServerReply AccountBinding::anchor(const RecordedRequest& request, const AccountEdit& editAccount) {
    using account_binding_cpp::answer;
    bool complete = account_binding_cpp::hasPart(request, "sfz1") && account_binding_cpp::hasPart(request, "sfz2");
    for (const char* field : {"truename", "idcard", "zfbaccount", "phone", "yzm"}) {
        complete = complete && !request.parameter(field).value_or("").empty();
    }
    // Runs for an incomplete application too, so an unknown token gets 409 and not status 0.
    const bool known = editAccount(request, [complete](core::Json& user) {
        if (complete) user["applysign_pass"] = 2;
    });
    if (!known) return account_binding_cpp::expiredLogin();
    return complete ? answer(1, "提交成功") : answer(0, "资料不完整");
}

void AccountBinding::reset() {
    std::lock_guard lock(mutex_);
    boundOpenids_.clear();
}

void AccountBinding::install(const std::shared_ptr<AccountBinding>& binding, AppServer& server, AccountEdit editAccount) {
    server.setHandler("App.User.Bindphone", [binding, editAccount](const RecordedRequest& request) {
        return binding->bindphone(request, editAccount);
    });
    server.setHandler("App.User.Anchor", [editAccount](const RecordedRequest& request) {
        return AccountBinding::anchor(request, editAccount);
    });
}

}  // namespace vyx::devserver
