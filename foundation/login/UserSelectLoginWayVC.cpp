/*
 * Builds the login choices and the agreement panel, then carries a WeChat login through its steps.
 * A granted code enters at onWechatLoginSuccessCode, which either parks it in successCode_ behind
 * the panel or starts the exchange. From there requestAccessToken, requestUserInfoByToken and
 * requestWechatLogin call one another from their completions, sharing access_token_ and one
 * loading indicator. That indicator goes up once before the exchange, so each branch that ends the
 * chain has to take it down. The views must exist before a code arrives, because the agreement
 * step uses the panel's web view directly.
 */
#include "foundation/login/UserSelectLoginWayVC.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/login/WechatAuthorization.h"
#include "foundation/login/WechatOAuthClient.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/kits/ModalPopup.h"
#include "platform/kits/WXApi.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace user_select_login_way_vc_cpp {

constexpr const char* kPhoneLoginScreen = "UserLoginVC";
constexpr const char* kWebScreen = "BasisWebVC";
constexpr const char* kWebScreenAddressAction = "setWebURLString";
constexpr const char* kWechatLoginService = "App.Login.Wechatlogin";
constexpr double kButtonWidth = 255;
constexpr double kButtonHeight = 50;
constexpr double kPanelButtonHeight = 40;

// Sets the 16-point font shared by these buttons; a caller that wants another size sets it
// afterwards, as the privacy button does with 12.
std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, const std::string& title, const ui::Color& titleColor) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(titleColor, ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(16));
    return button;
}

}  // namespace user_select_login_way_vc_cpp

// The callback captures a plain this because shared_from_this() cannot work inside a constructor:
// no shared_ptr owns the object yet. A strong capture would also make the screen own itself
// through its own member. The callback is therefore valid exactly as long as the screen lives.
UserSelectLoginWayVC::UserSelectLoginWayVC() {
    // The app delegate calls this while it holds the screen.
    wechatLoginSuccessCode = [this](const std::string& code) { onWechatLoginSuccessCode(code); };
}

// --- Appearance ---

void UserSelectLoginWayVC::initializeNavigationBar() {
    // shared_from_this() needs the screen to be owned by a shared_ptr, which create() provides; a
    // screen built on the stack would throw here.
    if (auto navigation = navigationController()) {
        navigation->setDelegate(std::static_pointer_cast<UserSelectLoginWayVC>(shared_from_this()));
    }
}

// Claims the delegate role again on each appearance, since the screen may have had no navigation
// controller earlier, then hides the bar itself rather than waiting for the delegate call.
void UserSelectLoginWayVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    initializeNavigationBar();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void UserSelectLoginWayVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

// The cast yields null for a screen of another class, and that decides the bar. Pushing the phone
// login page gives false, so the bar shows; coming back to this screen gives true, so it hides.
void UserSelectLoginWayVC::willShowViewController(ui::NavigationController& navigationController,
                                                  const ui::ViewControllerPtr& viewController, bool animated) {
    navigationController.setNavigationBarHidden(std::dynamic_pointer_cast<UserSelectLoginWayVC>(viewController) != nullptr,
                                                animated);
}

void UserSelectLoginWayVC::initializeUserInterface() {
    namespace cpp = user_select_login_way_vc_cpp;
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    view()->setBackgroundColor(HexString::colorWithHexString("#1B1B2F"));

    auto title = ui::Label::create({0, screen.height() * 0.25, screen.width(), 40});
    title->setText("欢迎来到VyxLive");
    title->setFont(ui::Font::boldSystemFont(26));
    title->setTextColor(ui::Color::whiteColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(title);

    // The screen owns the buttons and the buttons own their handlers, so a strong capture would
    // form a cycle and the screen would never be freed. The handlers lock the weak pointer and do
    // nothing once the screen is gone.
    auto weak = weakSelf<UserSelectLoginWayVC>();
    // On a 375-point wide screen left is (375 - 255) / 2 = 60. The buttons are placed upwards from
    // bottom, which on a notched phone is 34 points higher: WeChat covers 230 to 180 above it and
    // phone login 165 to 115, leaving a gap of 15.
    const double left = (screen.width() - cpp::kButtonWidth) / 2;
    const double bottom = screen.height() - (NotchedPhone::isNotchedPhone() ? 34 : 0);

    wechatLoginBtn_ = cpp::makeButton({left, bottom - 230, cpp::kButtonWidth, cpp::kButtonHeight}, "微信登录",
                                      ui::Color::whiteColor());
    wechatLoginBtn_->setBackgroundColor(HexString::colorWithHexString("#09BB07"));
    // Read once while the view is built, so installing WeChat later does not reveal the button on
    // this instance. Hiding it leaves the phone button where it is.
    wechatLoginBtn_->setHidden(!kits::WXApi::isWXAppInstalled());
    wechatLoginBtn_->addTarget(shared_from_this(), [weak](ui::Control&) {
        if (auto self = weak.lock()) self->wechatLoginClicked();
    }, ui::ControlEvent::TouchUpInside);

    phoneActionBtn_ = cpp::makeButton({left, bottom - 165, cpp::kButtonWidth, cpp::kButtonHeight}, "手机号登录",
                                      ui::Color::whiteColor());
    // The gradient image is made at the button's own size so that the pattern covers it once
    // instead of repeating.
    phoneActionBtn_->setBackgroundColor(
        ui::Color::pattern(CutHelp::getMainGradientImageWithSize({cpp::kButtonWidth, cpp::kButtonHeight})));
    phoneActionBtn_->addTarget(shared_from_this(), [weak](ui::Control&) {
        if (auto self = weak.lock()) self->phoneActionClicked();
    }, ui::ControlEvent::TouchUpInside);

    // A radius of 25 is half of kButtonHeight, which makes the ends half circles; change the two
    // together.
    for (const auto& button : {wechatLoginBtn_, phoneActionBtn_}) {
        button->layer()->setCornerRadius(25);
        button->setClipsToBounds(true);
        view()->addSubview(button);
    }

    readServiceBtn_ = cpp::makeButton({left, bottom - 80, cpp::kButtonWidth, 30}, "登录即代表同意《隐私及服务条款》",
                                      HexString::colorWithHexString("#999999"));
    readServiceBtn_->setTitleFont(ui::Font::systemFont(12));
    readServiceBtn_->addTarget(shared_from_this(), [weak](ui::Control&) {
        if (auto self = weak.lock()) self->readServiceClauseClicked();
    }, ui::ControlEvent::TouchUpInside);
    view()->addSubview(readServiceBtn_);

    // The panel is built now, not at first use, because onWechatLoginSuccessCode uses
    // agreementWebView_ without a null check.
    buildAgreementPanel();
}

// Lays out the panel from its own height and leaves it out of the screen's view tree; the member
// keeps it alive until the popup shows it, and between showings.
void UserSelectLoginWayVC::buildAgreementPanel() {
    namespace cpp = user_select_login_way_vc_cpp;
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    const double width = screen.width() - 60;
    const double height = screen.height() - (NotchedPhone::isNotchedPhone() ? 176 : 128);
    agreementPopupView_ = ui::View::create({0, 0, width, height});
    agreementPopupView_->setBackgroundColor(ui::Color::whiteColor());

    auto title = ui::Label::create({0, 10, width, 30});
    title->setText("用户注册协议");
    title->setFont(ui::Font::boldSystemFont(16));
    title->setTextAlignment(ui::TextAlignment::Center);
    agreementPopupView_->addSubview(title);

    // The web view fills what is left between title and buttons. With a panel height of 636,
    // buttonsTop is 636 - 40 - 15 = 581, and the web view runs from 45 for 526 points to 571,
    // ending 10 above the buttons.
    const double buttonsTop = height - cpp::kPanelButtonHeight - 15;
    agreementWebView_ = ui::WebView::create({10, 45, width - 20, buttonsTop - 55});
    agreementWebView_->scrollView()->setShowsVerticalScrollIndicator(false);
    agreementWebView_->scrollView()->setShowsHorizontalScrollIndicator(false);
    agreementPopupView_->addSubview(agreementWebView_);

    // The 45 is three gaps of 15: left, middle and right. A panel 315 wide gives buttons of 135,
    // the first from 15 to 150 and the second from 165 to 300.
    const double buttonWidth = (width - 45) / 2;
    auto weak = weakSelf<UserSelectLoginWayVC>();
    cancelBtn_ = cpp::makeButton({15, buttonsTop, buttonWidth, cpp::kPanelButtonHeight}, "不同意",
                                 HexString::colorWithHexString("#999999"));
    cancelBtn_->addTarget(shared_from_this(), [weak](ui::Control&) {
        if (auto self = weak.lock()) self->cancelClicked();
    }, ui::ControlEvent::TouchUpInside);
    agreeBtn_ = cpp::makeButton({30 + buttonWidth, buttonsTop, buttonWidth, cpp::kPanelButtonHeight}, "同意",
                                HexString::colorWithHexString("#FF5A8C"));
    agreeBtn_->addTarget(shared_from_this(), [weak](ui::Control&) {
        if (auto self = weak.lock()) self->agreeClicked();
    }, ui::ControlEvent::TouchUpInside);
    agreementPopupView_->addSubview(cancelBtn_);
    agreementPopupView_->addSubview(agreeBtn_);

    // Radius 20 is half of kPanelButtonHeight, so it has to follow that constant.
    Corners::cutCornerWithRadius(cancelBtn_, 20, ui::Color::whiteColor(), HexString::colorWithHexString("999999"), 0.5);
    Corners::cutCornerWithRadius(agreeBtn_, 20, ui::Color::whiteColor());
    Corners::cutCornerWithRadius(agreementPopupView_, 8, ui::RectCornerAllCorners);
}

// --- Ways on ---

void UserSelectLoginWayVC::phoneActionClicked() {
    // The nullptr becomes a null Json, which tells pushScreenNamed that this screen takes no
    // address.
    pushScreenNamed(user_select_login_way_vc_cpp::kPhoneLoginScreen, nullptr);
}

void UserSelectLoginWayVC::readServiceClauseClicked() {
    pushScreenNamed(user_select_login_way_vc_cpp::kWebScreen,
                    URLModel::pageAddress(&URLModel::privacy));
}

// Does nothing when there is no navigation controller or the name yields no screen. Only a null
// webURL skips the address action; an empty string still counts as an address and is handed over.
void UserSelectLoginWayVC::pushScreenNamed(const std::string& className, const core::Json& webURL) {
    auto navigation = navigationController();
    auto screen = core::Registry::shared().createAs<ui::ViewController>(className);
    if (!navigation || !screen) return;
    if (!webURL.is_null()) {
        // The address goes in before the push, so the screen already has it when it comes to be
        // shown.
        core::Registry::shared().perform(*screen, user_select_login_way_vc_cpp::kWebScreenAddressAction, webURL);
    }
    navigation->pushViewController(screen, true);
}

// --- WeChat login ---

void UserSelectLoginWayVC::wechatLoginClicked() {
    // Nothing is returned here: the answer comes later through wechatLoginSuccessCode, once the
    // WeChat app has opened this one again.
    WechatAuthorization::requestWithReceiver(std::static_pointer_cast<UserSelectLoginWayVC>(shared_from_this()));
}

// Runs twice for a first login. Without the stored consent it keeps the code, shows the panel and
// stops; agreeClicked then stores the consent and calls it again with the same code, which now
// takes the path below to the exchange.
void UserSelectLoginWayVC::onWechatLoginSuccessCode(const std::string& code) {
    if (!store::UserDefaults::standard().boolForKey(kResiterReadAgreementKey)) {
        successCode_ = code;
        // The agreement's address comes from the server: only a web page loads.
        const std::string agreement = URLModel::pageAddress(&URLModel::regist);
        if (core::text::isWebAddress(agreement)) agreementWebView_->loadRequest(ui::URLRequest{agreement});
        kits::ModalPopup::shared().show(agreementPopupView_, true);
        return;
    }
    // Goes up only on the path that sends requests, so a user who is still reading the agreement
    // sees no loading indicator.
    HUDShow::showHUDQueryStr(kWechatLoggingInText);
    requestAccessToken(code);
}

// Stores no consent and sends nothing. The kept code stays in successCode_ until the next grant
// overwrites it.
void UserSelectLoginWayVC::cancelClicked() { kits::ModalPopup::shared().dismiss(true); }

// The consent must be stored before onWechatLoginSuccessCode is called, or that call would find it
// missing and open the panel again.
void UserSelectLoginWayVC::agreeClicked() {
    kits::ModalPopup::shared().dismiss(true);
    auto& defaults = store::UserDefaults::standard();
    defaults.setBool(true, kResiterReadAgreementKey);
    defaults.synchronize();
    onWechatLoginSuccessCode(successCode_);
}

void UserSelectLoginWayVC::requestAccessToken(const std::string& code) {
    // The strong self keeps the screen, and so the members written below, alive until the reply
    // has been handled.
    auto self = std::static_pointer_cast<UserSelectLoginWayVC>(shared_from_this());
    WechatOAuthClient::requestAccessToken(code, [self](const WechatOAuthReply& reply) {
        // No reply arrived at all, which gets the login-failed tip; a reply that arrived without
        // usable values gets the authorization tip further down.
        if (!reply.arrived) {
            HUDShow::hideHUDQuery();
            HUDShow::showFailTipStr(kWechatLoginFailedTip);
            return;
        }
        self->access_token_ = core::json::textOrEmpty(reply.json, "access_token");
        self->openid_ = core::json::textOrEmpty(reply.json, "openid");
        self->unionid_ = core::json::textOrEmpty(reply.json, "unionid");
        // WeChat reports a refused code as JSON without these fields, so empty text is the sign of
        // refusal. unionid is left out of the check: an account may have none and can still log
        // in.
        if (self->access_token_.empty() || self->openid_.empty()) {
            HUDShow::hideHUDQuery();
            HUDShow::showFailTipStr(kWechatAuthFailedTip);
            return;
        }
        self->requestUserInfoByToken(self->access_token_, self->openid_);
    });
}

void UserSelectLoginWayVC::requestUserInfoByToken(const std::string& accessToken, const std::string& openid) {
    auto self = std::static_pointer_cast<UserSelectLoginWayVC>(shared_from_this());
    WechatOAuthClient::requestUserInfo(accessToken, openid, [self](const WechatOAuthReply& reply) {
        if (!reply.arrived) {
            HUDShow::hideHUDQuery();
            HUDShow::showFailTipStr(kWechatLoginFailedTip);
            return;
        }
        self->requestWechatLogin(reply.json);
    });
}

void UserSelectLoginWayVC::requestWechatLogin(const core::Json& wechatUserInfo) {
    // Brings each field through the same lookup and validity check, so the parameters are built
    // alike whatever the reply contains. It refers to the reply by reference and is used only
    // before this method returns.
    auto field = [&wechatUserInfo](const char* key) {
        return StringHelpers::checkValidity(SafeAccess::objectForKey(wechatUserInfo, key));
    };
    // The profile fields come from the user information reply, while access_token comes from the
    // member that the exchange filled. Calling this method without an earlier exchange would send
    // an empty token.
    const core::Json parameters = {
        {"service", user_select_login_way_vc_cpp::kWechatLoginService},
        {"unionid", field("unionid")},
        {"nickname", field("nickname")},
        {"headimgurl", field("headimgurl")},
        {"openid", field("openid")},
        {"access_token", access_token_},
    };
    // The login replaces the stack this screen sits on: keep it until the completion ends.
    auto self = shared_from_this();
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, false, [self](const HttpResponse& response) {
            // Comes before the status check so that success and failure both end the indicator
            // raised before the exchange.
            HUDShow::hideHUDQuery();
            // Storing the user record is what logs the user in; any other status shows the message
            // that came with the response and leaves the user on this screen.
            if (response.status == 200) {
                UserInfo::insertLoginInfo(response.response, 0);
            } else {
                HUDShow::showHudTipStr(response.message);
            }
        });
}

}  // namespace vyx
