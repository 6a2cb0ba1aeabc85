#pragma once
// "账号安全": the phone number and the WeChat account bound to the current user, and the
// ways to change the password by SMS code, bind a phone and bind a WeChat account. The
// settings screen opens it by name. Each row button acts by its tag:
//   103 the password reset page (kind 1002), with this screen as its delegate
//   102 WeChat binding: nothing when bound; "请先安装微信" without the WeChat app; else the
//       authorization in WeChat, then the code exchange and user information at WeChat's
//       OAuth service (WechatOAuthClient), then "App.User.Bindphone" type "2" with WeChat's
//       user-information fields, under the loading indicator "微信绑定中..."
//   101 and any other: the phone binding page, unless a phone is bound
// The rows are filled once, from the user record as it was when the screen was built. Only
// the server's data "status" 1 binds: the WeChat nickname goes into the record and the
// screen pops; every failure on the way ends with "微信绑定失败,请重试!" (or the server's
// message when the request itself failed) and stores nothing. The token and ids WeChat
// hands back live only in this screen, never on the device or in a tip.
//
//   navigation->pushViewController(UserActionAccountSafeVC::create(), true);
//
// Threading: main thread only. A binding holds the screen until its last reply.

#include <memory>
#include <string>
#include <vector>

#include "foundation/app/AppDelegate.h"
#include "foundation/base/BasisVC.h"
#include "foundation/login/UserSignSendMessageVC.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx {

inline constexpr const char* kWechatBindingText = "微信绑定中...";
inline constexpr const char* kWechatBindFailedTip = "微信绑定失败,请重试!";
inline constexpr const char* kInstallWechatTip = "请先安装微信";

class UserActionAccountSafeVC : public BasisVC,
                                public UserSignSendMessageVCDelegate,
                                public AppDelegateWechatOpenSoureDelegate {
public:
    static constexpr int kPhoneTag = 101;
    static constexpr int kWechatTag = 102;
    static constexpr int kPasswordTag = 103;

    static std::shared_ptr<UserActionAccountSafeVC> create() { return std::make_shared<UserActionAccountSafeVC>(); }
    UserActionAccountSafeVC();

    const std::shared_ptr<ui::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<ui::Label>& wechatLabel() const { return wechatLabel_; }
    // The row button with that tag.
    std::shared_ptr<ui::Button> button(int tag) const;

    void actionClicked(int tag);
    void bandWechat();
    // WeChat granted a code: the exchange, the user information, the binding.
    void onWechatLoginSuccessCode(const std::string& code);

protected:
    void initializeUserInterface() override;
    void initializeNavigationBar() override { setNavTitle("账号安全"); }

private:
    void requestUserInfoByToken();
    void requestWechatLogin(const core::Json& wechatUserInfo);
    void bindingFailed(const std::string& tip = kWechatBindFailedTip);

    std::shared_ptr<ui::Label> phoneLabel_, wechatLabel_;
    std::vector<std::shared_ptr<ui::Button>> buttons_;
    std::string access_token_, openid_;
};

}  // namespace vyx
