/*
 * Runs the launch as a fixed series of steps and afterwards reacts to notifications, incoming URLs
 * and WeChat answers. The main window is the shared base: the root screen and the refusal notice
 * both go into it, so it is made before either. Login changes lead to basisSet(), which replaces
 * the whole root, while network changes show or hide the notice or are posted on as connection
 * reports. Payment answers from different sources all end in one notification, which carries no
 * result. Callbacks that need the delegate hold it weakly and do nothing once it is gone.
 */
#include "foundation/app/AppDelegate.h"

#include "foundation/assets/AppAssets.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/config/APPConfig.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/KyvSafeCategory.h"
#include "foundation/login/UserSelectLoginWayVC.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/resources/ResourceManager.h"
#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/Registry.h"
#include "platform/kits/AlipaySDK.h"
#include "platform/kits/KeyboardManager.h"
#include "platform/kits/ModalPopup.h"
#include "platform/kits/MobClick.h"
#include "platform/kits/UMConfigure.h"
#include "platform/net/NetworkAccessWatcher.h"
#include "platform/net/Reachability.h"
#include "platform/store/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace app_delegate_cpp {

constexpr const char* kHomeScreenClass = "HomePageVC";
constexpr double kForegroundPaymentRecheckDelay = 0.5;
constexpr double kKeyboardDistanceFromTextField = 15;
constexpr uint64_t kWechatSupportedContent = 8191;
constexpr const char* kAnalyticsChannel = "Public";

std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

}  // namespace app_delegate_cpp

// The observers added during launch are registered under this object, so one call removes them
// together.
AppDelegate::~AppDelegate() { core::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<AppDelegate> AppDelegate::sharedAppDelegate() {
    return std::dynamic_pointer_cast<AppDelegate>(ui::Application::sharedApplication().delegate());
}

// The order matters. The window comes before the steps that use it, and the login observer before
// the root screen, so a login change from then on rebuilds the root. The result is true whatever
// the single steps did.
bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& application, const core::Json& /*options*/) {
    AppAssets::registerNamedImages();
    setLightStatusBar(application);
    makeMainWindow();
    addWecomeVC();
    installKeyboardManager();
    insertUserLoginStateNTS();
    buildRootScreen();
    checkNetworkAccessibity();
    checkNetworkConnecting();
    initThirdLibs();
    registWechatOpenSourceApp();
    registerUMeng();
    queryLaunchResources();
    installCrashGuards();
    return true;
}

void AppDelegate::setLightStatusBar(ui::Application& application) {
    application.setStatusBarStyle(ui::StatusBarStyle::LightContent);
}

void AppDelegate::makeMainWindow() {
    window_ = ui::Window::create(ui::Screen::mainScreen().bounds());
    window_->setBackgroundColor(ui::Color::whiteColor());
}

// The guide starts before there is a root screen and does not touch window_.
void AppDelegate::addWecomeVC() {
    guidePages_ = kits::GuidePagePresenter::create({"begin1", "begin2", "begin3", "begin4"});
    guidePages_->setDismissOnDragPastLastPage(true);
    guidePages_->begin();
}

void AppDelegate::installKeyboardManager() {
    auto& keyboard = kits::KeyboardManager::sharedManager();
    keyboard.setEnable(true);
    keyboard.setEnableAutoToolbar(false);
    keyboard.setKeyboardDistanceFromTextField(app_delegate_cpp::kKeyboardDistanceFromTextField);
    keyboard.setToolbarManageBehaviour(kits::KeyboardToolbarManageBehaviour::BySubviews);
    keyboard.setShouldResignOnTouchOutside(true);
}

void AppDelegate::insertUserLoginStateNTS() {
    auto weak = weakSelf<AppDelegate>();
    core::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kUserLoginStateUpdateNTSNames,
                                                          [weak](const core::Notification&) {
                                                              if (auto self = weak.lock()) self->basisSet();
                                                          });
}

// Called directly for the first root screen and by the login observer for later ones. It needs
// window_, and it builds a new screen even if the login state is the same as before.
void AppDelegate::basisSet() {
    // A login can come from a screen of the stack this replaces: keep the delegate alive
    // through the swap whoever started it.
    auto keep = shared_from_this();
    ui::ViewControllerPtr root;
    if (UserInfo::sharedUserInfo()->isLoginState) {
        // The home screen is looked up by name, so its class must be registered before the launch
        // reaches this step.
        root = core::Registry::shared().createAs<ui::ViewController>(app_delegate_cpp::kHomeScreenClass);
    } else {
        root = UserSelectLoginWayVC::create();
    }
    // What the old screens put up over themselves goes with them: their panels and modal
    // popup here, and what they presented as the window drops the old root.
    PopupHelper::sharedInstance()->removeAllContentViewsAtOnce();
    kits::ModalPopup::shared().dismiss(false);
    // The new navigation controller takes over the window in one assignment, so no screen of the
    // old stack remains under the new root.
    window_->setRootViewController(BasisNavigationVC::sharedInstanceRoot(root));
    window_->makeKeyAndVisible();
}

// --- Network-access watcher ---

void AppDelegate::checkNetworkAccessibity() {
    // The observer, the alert switch and the presenter are in place before start(), so that the
    // first report finds them ready.
    auto watcher = net::NetworkAccessWatcher::shared();
    auto weak = weakSelf<AppDelegate>();
    core::NotificationCenter::defaultCenter().addObserver(shared_from_this(), net::kNetworkAccessibilityChangedNotification,
                                                          [weak](const core::Notification&) {
                                                              if (auto self = weak.lock()) self->networkAccessibityChanged();
                                                          });
    watcher->setAlertEnabled(true);
    watcher->setAlertPresenter([weak] {
        if (auto self = weak.lock()) self->presentNetworkAccessAlert();
    });
    // State changes are handled through the notification above, which leaves this callback with
    // nothing to do.
    watcher->setStateDidUpdateNotifier([](net::NetworkAccessState) {});
    watcher->start();
}

// The state is read from the watcher, not from the notification, so the newest value counts even
// if several changes came close together.
void AppDelegate::networkAccessibityChanged() {
    networkAccessibleState_ = static_cast<unsigned>(net::NetworkAccessWatcher::shared()->currentState());
    if (networkAccessibleState_ == kNetworkAccessRefused) {
        auto notice = makeRefuseViewIfNeeded();
        notice->setRefusecause(kRefuseCauseNetworkAccess);
        notice->setHidden(false);
        // A login or logout may have put a new root view into the window since the notice was
        // added, so it is raised each time it is shown.
        window_->bringSubviewToFront(notice);
    } else if (refuseView_) {
        // When access was never refused there is no notice, and none is made just to be hidden.
        refuseView_->setHidden(true);
    }
}

// The notice is created hidden and added to the window once, then reused. The caller sets its
// cause and shows it.
std::shared_ptr<APPRefuseView> AppDelegate::makeRefuseViewIfNeeded() {
    if (!refuseView_) {
        refuseView_ = APPRefuseView::create(ui::Screen::mainScreen().bounds());
        refuseView_->setHidden(true);
        window_->addSubview(refuseView_);
    }
    return refuseView_;
}

// The watcher's own alert: the platform layer has no screens, so the app presents it.
void AppDelegate::presentNetworkAccessAlert() {
    auto keyWindow = ui::Application::sharedApplication().keyWindow();
    auto host = keyWindow ? keyWindow->rootViewController() : nullptr;
    // Without a key window or a root screen there is nothing to present on, and the alert is
    // dropped.
    if (!host) return;
    auto alert = ui::AlertController::create(net::kNetworkAccessAlertTitle, net::kNetworkAccessAlertMessage,
                                             ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create(net::kNetworkAccessAlertCancel, ui::AlertActionStyle::Cancel, nullptr));
    alert->addAction(ui::AlertAction::create(net::kNetworkAccessAlertSettings, ui::AlertActionStyle::Default,
                                             [](ui::AlertAction&) {
                                                 ui::Application::sharedApplication().openURL(
                                                     ui::kApplicationOpenSettingsURLString);
                                             }));
    host->presentViewController(alert, true);
}

// --- Reachability ---

void AppDelegate::checkNetworkConnecting() {
    // Both hosts are set before the notifier starts, so its checks begin with the configured ones.
    const auto& settings = store::Settings::current();
    auto monitor = net::Reachability::shared();
    monitor->setHostForPing(settings.pingHost);
    monitor->setHostForCheck(settings.checkHost);
    monitor->startNotifier();
    auto weak = weakSelf<AppDelegate>();
    core::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), net::kReachabilityChangedNotification,
        [weak](const core::Notification&) {
            if (auto self = weak.lock()) self->networkConnectingChanged();
        },
        monitor);
    // The first evaluation is made by hand, so listeners learn the starting state without waiting
    // for a change.
    networkConnectingChanged();
}

// A usable connection is reported at once. A lost one is only a suspicion until the ping has
// failed too; if the ping gets an answer, nothing is posted and no tip appears.
void AppDelegate::networkConnectingChanged() {
    auto& center = core::NotificationCenter::defaultCenter();
    if (net::Reachability::shared()->currentStatus() != net::ReachabilityStatus::NotReachable) {
        center.post(networkContentErrorNTSName, nullptr, {{"status", true}});
        return;
    }
    // The callback captures nothing, so it does not depend on the delegate still being alive when
    // the ping ends.
    makePingToolIfNeeded()->start([](bool reachable) {
        if (reachable) return;
        core::NotificationCenter::defaultCenter().post(networkContentErrorNTSName, nullptr, {{"status", false}});
        HUDShow::showHudTipStr(kNetworkTroubleTip);
    });
}

// The hosts are taken from the settings on first use; later changes to the settings do not reach
// the ping already made.
std::shared_ptr<net::Ping> AppDelegate::makePingToolIfNeeded() {
    if (!pingTool_) {
        const auto& settings = store::Settings::current();
        pingTool_ = net::Ping::create(settings.pingHost, settings.checkHost, net::Ping::kDefaultTimeoutSeconds);
    }
    return pingTool_;
}

// --- Launch-time loads and vendor kits ---

void AppDelegate::initThirdLibs() {
    URLModel::reloadAPPURL();
    APPConfig::reloadAPPConfig();
}

void AppDelegate::registWechatOpenSourceApp() {
    kits::WXApi::registerApp(store::Settings::current().wechatAppID, true);
    kits::WXApi::registerAppSupportContentFlag(app_delegate_cpp::kWechatSupportedContent);
}

void AppDelegate::registerUMeng() {
    kits::UMConfigure::initWithAppkey(store::Settings::current().analyticsAppKey, app_delegate_cpp::kAnalyticsChannel);
    kits::UMConfigure::setLogEnabled(false);
    kits::MobClick::setScenarioType(0);
    kits::MobClick::setCrashReportEnabled(true);
    kits::MobClick::setAutoPageEnabled(true);
}

void AppDelegate::queryLaunchResources() { ResourceManager::queryResource(); }

void AppDelegate::installCrashGuards() { KyvSafeCategory::callSafeCategory(); }

// --- Other apps' answers ---

bool AppDelegate::openURL(ui::Application& /*application*/, const std::string& url, const core::Json& /*options*/) {
    // Set for whatever URL arrives, even one no branch knows, and before any branch runs. It is
    // what stops the delayed check started by applicationWillEnterForeground.
    isClickedSystemLeftButton_ = true;
    const std::string scheme = app_delegate_cpp::schemeOf(url);
    const auto& settings = store::Settings::current();
    if (scheme == settings.wechatAppID) {
        // The kit reads the URL and delivers its answer through onResp on this object.
        return kits::WXApi::handleOpenURL(url, std::static_pointer_cast<AppDelegate>(shared_from_this()));
    }
    if (scheme == settings.webPaymentReturnScheme) {
        postPayResultQuery();
        return false;
    }
    if (scheme == kAppURLScheme) {
        // The whole URL must match. The same address with a trailing slash or a query goes to the
        // Alipay kit instead.
        if (url == kH5PayResultURL) {
            postPayResultQuery();
        } else {
            // The kit's result is not looked at: its callback just means it is time to ask about
            // the payment.
            kits::AlipaySDK::defaultService().processOrderWithPaymentResult(url, [](const core::Json&) {
                core::NotificationCenter::defaultCenter().post(kQueryUserPayResultNTSNames);
            });
        }
    }
    return false;
}

// Clears the flag, then looks at it again after the delay. A URL at 0.3 s sets it and cancels the
// check; with no URL by 0.5 s the payment query is posted.
void AppDelegate::applicationWillEnterForeground(ui::Application& /*application*/) {
    isClickedSystemLeftButton_ = false;
    auto weak = weakSelf<AppDelegate>();
    core::mainQueue().after(app_delegate_cpp::kForegroundPaymentRecheckDelay, [weak] {
        auto self = weak.lock();
        if (self && !self->isClickedSystemLeftButton_) self->postPayResultQuery();
    });
}

// The answer's class decides first, and its error code matters only for logins. A failed or
// cancelled payment therefore also triggers the query.
void AppDelegate::onResp(const kits::BaseResp& resp) {
    if (dynamic_cast<const kits::PayResp*>(&resp)) {
        postPayResultQuery();
        return;
    }
    if (!dynamic_cast<const kits::SendAuthResp*>(&resp)) return;
    const auto& auth = static_cast<const kits::SendAuthResp&>(resp);
    switch (auth.errCode) {
        case kits::WXErrCodeAuthDeny:
            HUDShow::showHudTipStr(kWechatLoginDeniedTip);
            break;
        case kits::WXErrCodeUserCancel:
            HUDShow::showHudTipStr(kWechatLoginCancelledTip);
            break;
        case kits::WXSuccess: {
            // The lock keeps the receiver alive during the call. A receiver that has gone and one
            // with an empty callback both end in the error tip.
            auto receiver = wechatOpenSoureDelegate_.lock();
            if (receiver && receiver->wechatLoginSuccessCode) {
                receiver->wechatLoginSuccessCode(auth.code);
            } else {
                HUDShow::showHudTipStr(kWechatLoginUnknownErrorTip);
            }
            break;
        }
        // Other login errors pass without a tip.
        default:
            break;
    }
}

void AppDelegate::postPayResultQuery() { core::NotificationCenter::defaultCenter().post(kQueryUserPayResultNTSNames); }

}  // namespace vyx
