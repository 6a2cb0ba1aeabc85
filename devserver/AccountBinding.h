#pragma once
// The app server's account-safety and verification services for the demo, beside the user
// centre's accounts (UserCentre.h), which they change:
//
//   App.User.Bindphone   type "2" binds the WeChat account of the user-info fields sent
//                        ("openid", "nickname"): data "status" 1 and the account's
//                        "bindwechat" "1" and "weixin_nickname"; data "status" 0 when the
//                        fields name no openid or that WeChat account is already bound here.
//                        Any other type gets the App.User.Bindphone.json fixture reply.
//   App.User.Anchor      an application with "truename", "idcard", "zfbaccount", "phone",
//                        "yzm" and the parts "sfz1" and "sfz2": data "status" 1 and the
//                        account's "applysign_pass" 2 (so App.User.Myinfo shows it under
//                        review); anything missing gets data "status" 0 and nothing changes.
//
// A token no account holds gets code 409. WeChat bindings stick until reset().
//
//   AccountBinding::install(binding, server, [userCentre](const RecordedRequest& r, const auto& edit) {
//       return userCentre->editAccount(r, edit);
//   });
//
// Threading: handlers run on the server's threads; the state is locked.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

class AccountBinding {
public:
    // Changes the record of the account holding the request's token; false when none does.
    using AccountEdit = std::function<bool(const RecordedRequest&, const std::function<void(core::Json& user)>&)>;

    explicit AccountBinding(std::filesystem::path fixtures);

    AppServerReply bindphone(const RecordedRequest& request, const AccountEdit& editAccount);
    static AppServerReply anchor(const RecordedRequest& request, const AccountEdit& editAccount);
    // No WeChat account is bound any more.
    void reset();

    static void install(const std::shared_ptr<AccountBinding>& binding, AppServer& server, AccountEdit editAccount);

private:
    const std::filesystem::path fixtures_;
    std::mutex mutex_;
    std::set<std::string> boundOpenids_;
};

}  // namespace vyx::devserver
