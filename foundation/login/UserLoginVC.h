#pragma once
// The phone login page: the user logs in with a phone number or a pretty number ("靓号")
// and a password. It is pushed from the login-way screen and leads on to phone
// registration and to the password reset, which hands the reset phone back to this page.
//
// A login stores the server's user record as a login; the app delegate then replaces the
// whole logged-out stack, this page with it, by the home screen. The page never pops itself.
// The login button is enabled (alpha 1.0) while both fields hold text, else disabled
// (alpha 0.6); the input checks run at the tap, before anything is sent.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/login/UserJoinBasisVC.h"
#include "foundation/login/UserSignSendMessageVC.h"
#include "foundation/network/HttpResponse.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace vyx {

inline constexpr const char* kLoginEmptyPhoneTip = "手机号/靓号不能为空";
inline constexpr const char* kLoginShortPasswordTip = "密码错误!";

class UserLoginVC : public UserJoinBasisVC, public ui::TextFieldDelegate, public UserSignSendMessageVCDelegate {
public:
    static std::shared_ptr<UserLoginVC> create() { return std::make_shared<UserLoginVC>(); }

    // The height of the page's content area: the screen less the top area.
    double viewHeight() const { return viewHeight_; }
    const std::shared_ptr<ui::TextField>& phoneTF() const { return phoneTF_; }
    const std::shared_ptr<ui::TextField>& passwordTF() const { return passwordTF_; }
    const std::shared_ptr<ui::Button>& loginBtn() const { return loginBtn_; }
    const std::shared_ptr<ui::Button>& registerBtn() const { return registerBtn_; }
    const std::shared_ptr<ui::Button>& forgetPasswordBtn() const { return forgetPasswordBtn_; }
    const std::shared_ptr<ui::Button>& serviceClauseBtn() const { return serviceClauseBtn_; }

    // Recomputes the login button's state; run on every text change in the app.
    void setPhoneTFEnabled(const core::Notification& notification);
    void loginClicked();
    void registerClicked();
    void forgetPasswordClicked();
    // The privacy page.
    void readServiceClauseClicked();

    // A finished reset: its phone goes into the phone field, the password stays.
    void forgetPasswordSuccess(const std::string& phone) override;
    // Always yes; the Done key of the password field also logs in.
    bool textFieldShouldReturn(ui::TextField& textField) override;

protected:
    void initializeUserInterface() override;

private:
    void buildViews();
    void wireActions();
    void loginAnswered(const HttpResponse& response);

    double viewHeight_ = 0;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TextField> phoneTF_, passwordTF_;
    std::shared_ptr<ui::Button> loginBtn_, registerBtn_, forgetPasswordBtn_, serviceClauseBtn_;
};

}  // namespace vyx
