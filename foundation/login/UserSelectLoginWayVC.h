#pragma once
// The login-way screen: the root screen while nobody is logged in. It offers WeChat login,
// phone login and the privacy page. Before the first WeChat login on this device it shows
// the registration agreement in the modal popup and goes on only when the user agrees
// (user default "resiterReadAgreement", never cleared). WeChat login runs: authorization in
// the WeChat app -> code exchange and user information at WeChat's OAuth service
// (WechatOAuthClient) -> "App.Login.Wechatlogin" at the app server, whose user record logs
// the user in; the app delegate then replaces the whole stack with the home screen.
//
//   window->setRootViewController(BasisNavigationVC::sharedInstanceRoot(UserSelectLoginWayVC::create()));
//
// The screen is its navigation controller's delegate while it shows: the bar is hidden
// exactly while this screen is the one shown, so pushed login pages have one.
//
// The phone login ("UserLoginVC") and web ("BasisWebVC") screens are made by class name
// through core::Registry; the web screen takes its address through its registered action
// "setWebURLString". A name nobody registered pushes nothing.
//
// Threading: main thread only. The three requests of a login run one after another, each
// from the completion of the one before; they hold the screen, so a login finishes even
// when the screen is no longer shown.

#include <memory>
#include <string>

#include "foundation/app/AppDelegate.h"
#include "foundation/base/BasisVC.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

namespace vyx {

inline constexpr const char* kResiterReadAgreementKey = "resiterReadAgreement";
inline constexpr const char* kWechatLoggingInText = "微信登录中...";
inline constexpr const char* kWechatLoginFailedTip = "微信登录失败,请重试!";
inline constexpr const char* kWechatAuthFailedTip = "微信授权失败,请重试!";

class UserSelectLoginWayVC : public BasisVC,
                             public ui::NavigationControllerDelegate,
                             public AppDelegateWechatOpenSoureDelegate {
public:
    static std::shared_ptr<UserSelectLoginWayVC> create() { return std::make_shared<UserSelectLoginWayVC>(); }
    UserSelectLoginWayVC();

    // --- Outlets (made when the view loads) ---
    const std::shared_ptr<ui::Button>& wechatLoginBtn() const { return wechatLoginBtn_; }
    const std::shared_ptr<ui::Button>& phoneActionBtn() const { return phoneActionBtn_; }
    const std::shared_ptr<ui::Button>& readServiceBtn() const { return readServiceBtn_; }
    const ui::ViewPtr& agreementPopupView() const { return agreementPopupView_; }
    const std::shared_ptr<ui::WebView>& agreementWebView() const { return agreementWebView_; }
    const std::shared_ptr<ui::Button>& agreeBtn() const { return agreeBtn_; }
    const std::shared_ptr<ui::Button>& cancelBtn() const { return cancelBtn_; }

    // The code kept while the agreement panel is up, and the last code exchange's values.
    const std::string& successCode() const { return successCode_; }
    const std::string& access_token() const { return access_token_; }
    const std::string& openid() const { return openid_; }
    const std::string& unionid() const { return unionid_; }

    // --- Actions ---
    void phoneActionClicked();
    void readServiceClauseClicked();
    void wechatLoginClicked();
    void agreeClicked();
    void cancelClicked();
    // WeChat granted a code: the agreement check, then the exchange.
    void onWechatLoginSuccessCode(const std::string& code);
    void requestUserInfoByToken(const std::string& accessToken, const std::string& openid);
    void requestWechatLogin(const core::Json& wechatUserInfo);

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    void willShowViewController(ui::NavigationController& navigationController,
                                const ui::ViewControllerPtr& viewController, bool animated) override;

protected:
    void initializeUserInterface() override;
    void initializeNavigationBar() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildAgreementPanel();
    void requestAccessToken(const std::string& code);
    void pushScreenNamed(const std::string& className, const core::Json& webURL);

    std::shared_ptr<ui::Button> wechatLoginBtn_;
    std::shared_ptr<ui::Button> phoneActionBtn_;
    std::shared_ptr<ui::Button> readServiceBtn_;
    ui::ViewPtr agreementPopupView_;
    std::shared_ptr<ui::WebView> agreementWebView_;
    std::shared_ptr<ui::Button> agreeBtn_;
    std::shared_ptr<ui::Button> cancelBtn_;
    std::string successCode_;
    std::string access_token_;
    std::string openid_;
    std::string unionid_;
};

}  // namespace vyx
