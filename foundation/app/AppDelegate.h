#pragma once
// The app's first object, alive for the whole run. At launch it builds the main window,
// starts the guide pages, the keyboard manager and the network watchers, chooses the root
// screen by the login state and starts the launch-time loads. Afterwards it rebuilds the
// root screen on every login or logout (kUserLoginStateUpdateNTSNames), turns the answers
// of other apps (WeChat, Alipay, web payment pages) into the app's own events, and
// re-checks a pending payment when the app comes back to the foreground. It does nothing
// when the app goes to the background or is terminated.
//
//   auto& app = ui::Application::sharedApplication();
//   app.setDelegate(AppDelegate::create());
//   app.launch();
//
// Root screen: a new BasisNavigationVC over a new home screen ("HomePageVC", made by name
// through core::Registry, since the home screens build on the foundation) while logged in,
// else over a new UserSelectLoginWayVC; the old stack is dropped whole.
//
// Payments: kQueryUserPayResultNTSNames is posted for a web payment page's return URL,
// an Alipay answer (after the kit's callback), a WeChat payment answer, and a return to
// the foreground that no URL follows within 0.5 s.
//
// Threading: main thread only; notifications are posted synchronously.

#include <functional>
#include <memory>
#include <string>

#include "foundation/network/APPRefuseView.h"
#include "platform/core/Object.h"
#include "platform/kits/GuidePagePresenter.h"
#include "platform/kits/WXApi.h"
#include "platform/net/Ping.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace vyx {

// A payment may have finished: the waiting payment model asks the server.
inline constexpr const char* kQueryUserPayResultNTSNames = "kQueryUserPayResultNTSNames";
// The connection came or went; value {"status": bool}.
inline constexpr const char* networkContentErrorNTSName = "networkContentErrorNTSName";

// The app's own URL scheme; a web payment page returns through kH5PayResultURL.
inline constexpr const char* kAppURLScheme = "zidizoziduvirazivurizi";
inline constexpr const char* kH5PayResultURL = "zidizoziduvirazivurizi://H5PayResult";

inline constexpr const char* kNetworkTroubleTip = " 网络好像出现了问题 ";
inline constexpr const char* kWechatLoginDeniedTip = "您已拒绝微信登录";
inline constexpr const char* kWechatLoginCancelledTip = "您已取消微信登录";
inline constexpr const char* kWechatLoginUnknownErrorTip = "出现了未知错误,请重试!";

inline constexpr unsigned kNetworkAccessRefused = 3;

// A screen waiting for a WeChat authorization code. The operation is optional: a receiver
// that leaves it empty gets no code, and the user sees an error tip instead.
class AppDelegateWechatOpenSoureDelegate {
public:
    virtual ~AppDelegateWechatOpenSoureDelegate() = default;
    std::function<void(const std::string& code)> wechatLoginSuccessCode;
};

class AppDelegate : public core::Object, public ui::ApplicationDelegate, public kits::WXApiDelegate {
public:
    static std::shared_ptr<AppDelegate> create() { return std::make_shared<AppDelegate>(); }
    ~AppDelegate() override;

    // The application's delegate; null before one is set or when it is another class.
    static std::shared_ptr<AppDelegate> sharedAppDelegate();

    std::shared_ptr<ui::Window> window() const override { return window_; }
    // The watcher's last report (0 until the first); the server client refuses while it is 3.
    unsigned networkAccessibleState() const { return networkAccessibleState_; }
    bool isClickedSystemLeftButton() const { return isClickedSystemLeftButton_; }

    // The receiver of the next WeChat authorization code, held weakly; it stays after an answer.
    std::shared_ptr<AppDelegateWechatOpenSoureDelegate> wechatOpenSoureDelegate() const {
        return wechatOpenSoureDelegate_.lock();
    }
    void setWechatOpenSoureDelegate(const std::shared_ptr<AppDelegateWechatOpenSoureDelegate>& receiver) {
        wechatOpenSoureDelegate_ = receiver;
    }

    // Made on first use; null until then.
    const std::shared_ptr<APPRefuseView>& refuseView() const { return refuseView_; }
    const std::shared_ptr<kits::GuidePagePresenter>& guidePages() const { return guidePages_; }

    // --- Application and WeChat callbacks ---
    bool didFinishLaunchingWithOptions(ui::Application& application, const core::Json& options) override;
    bool openURL(ui::Application& application, const std::string& url, const core::Json& options) override;
    void applicationWillEnterForeground(ui::Application& application) override;
    void onResp(const kits::BaseResp& resp) override;

    // Builds a new root screen for the current login state; the panels and the modal popup
    // shown over the old one go at once.
    void basisSet();

protected:
    // The launch steps, in the order the launch runs them.
    virtual void setLightStatusBar(ui::Application& application);
    virtual void makeMainWindow();
    virtual void addWecomeVC();
    virtual void installKeyboardManager();
    virtual void insertUserLoginStateNTS();
    virtual void buildRootScreen() { basisSet(); }
    virtual void checkNetworkAccessibity();
    virtual void checkNetworkConnecting();
    virtual void initThirdLibs();
    virtual void registWechatOpenSourceApp();
    virtual void registerUMeng();
    virtual void queryLaunchResources();
    virtual void installCrashGuards();

private:
    void networkAccessibityChanged();
    void networkConnectingChanged();
    void presentNetworkAccessAlert();
    std::shared_ptr<APPRefuseView> makeRefuseViewIfNeeded();
    std::shared_ptr<net::Ping> makePingToolIfNeeded();
    void postPayResultQuery();

    std::shared_ptr<ui::Window> window_;
    std::weak_ptr<AppDelegateWechatOpenSoureDelegate> wechatOpenSoureDelegate_;
    unsigned networkAccessibleState_ = 0;
    bool isClickedSystemLeftButton_ = false;
    std::shared_ptr<APPRefuseView> refuseView_;
    std::shared_ptr<net::Ping> pingTool_;
    std::shared_ptr<kits::GuidePagePresenter> guidePages_;
};

}  // namespace vyx
