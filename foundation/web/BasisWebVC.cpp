/*
 * Shows a web page, given as an address or as HTML text, and connects it to the app. Loading
 * starts in initializeUserSource, which also registers the two page messages;
 * initializeUserInterface adds the views and the observers behind the progress bar, title and back
 * handling. Both work on one lazily made web view, whose configuration carries the cookie script.
 * Navigations to payment or phone schemes are handed to other apps, and page messages open the
 * share sheet or start a purchase. A purchase needs payWay_, which is requested just for the noble
 * page and arrives later.
 */
#include "foundation/web/BasisWebVC.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "foundation/app/AppDelegate.h"
#include "foundation/base/NotchedPhone.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserInfo.h"
#include "foundation/share/ShareView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/kits/FullscreenPopGesture.h"
#include "platform/store/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace basis_web_vc_cpp {

constexpr const char* kAddressAction = "setWebURLString";
// Looked for anywhere in an address, with case respected.
constexpr const char* kPayFinishedMarker = "payfinished";
constexpr const char* kTrustedScheme = "https";
constexpr const char* kOpenURLUniversalLinksOnlyOption = "UniversalLinksOnly";
constexpr double kProgressBarHeight = 2;

// Text inside a single-quoted script string: quotes, backslashes and line ends escaped, so a
// cookie cannot end the statement.
std::string scriptStringContent(const std::string& text) {
    std::string out;
    // Going byte by byte leaves multi-byte UTF-8 text intact, since none of its bytes equals one
    // of these ASCII characters. The text it's becomes it\'s.
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// The body's texts under `keys`, in order; nothing when the body is no dictionary or one of
// them is missing or neither text nor a number.
std::optional<std::vector<std::string>> bodyTexts(const core::Json& body, std::initializer_list<const char*> keys) {
    if (!body.is_object()) return std::nullopt;
    std::vector<std::string> texts;
    for (const char* key : keys) {
        auto found = body.find(key);
        if (found == body.end() || !(found->is_string() || found->is_number())) return std::nullopt;
        texts.push_back(core::text::textFromJson(*found));
    }
    // All or nothing: a result has one text per key, so callers may index it by the key's position
    // without checking the size.
    return texts;
}

// The constant exists to run this registration during static initialisation. The action ignores an
// object of another class and a value that is not a string.
const bool basisWebVCAddressActionRegistered = [] {
    auto setAddress = [](core::Object& object, const core::Json& url) {
        auto* screen = dynamic_cast<BasisWebVC*>(&object);
        if (screen && url.is_string()) screen->setWebURLString(url.get<std::string>());
    };
    core::Registry::shared().registerAction("BasisWebVC", kAddressAction, setAddress);
    return true;
}();

}  // namespace basis_web_vc_cpp

VYX_REGISTER_CLASS(BasisWebVC)

std::shared_ptr<BasisWebVC> BasisWebVC::create() {
    return std::make_shared<BasisWebVC>();
}

std::shared_ptr<BasisWebVC> BasisWebVC::initWithURL(const std::string& url) {
    auto screen = create();
    screen->setWebURLString(url);
    return screen;
}

BasisWebVC::~BasisWebVC() {
    // Tests the members instead of calling webView() and webConfig(), which would build what is
    // about to be torn down.
    if (webView_) {
        webView_->removeObserver(this);
        webView_->setNavigationDelegate({});
        webView_->setUIDelegate({});
    }
    if (webConfig_) {
        // These two names must match the ones initializeUserSource registers; a message added
        // there needs its removal here.
        webConfig_->userContentController->removeScriptMessageHandlerForName(kWebShareMessageName);
        webConfig_->userContentController->removeScriptMessageHandlerForName(kWebNoblePurchaseMessageName);
    }
}

void BasisWebVC::setWebModel(std::shared_ptr<BasisWebModel> model) {
    webModel_ = std::move(model);
    // The address is copied, so later changes to the model do not reach the screen. A null model
    // clears webModel_ but leaves the address as it was.
    if (webModel_) webURLString_ = webModel_->webURLString;
}

std::string BasisWebVC::readCurrentCookieWith(const std::vector<std::pair<std::string, std::string>>& cookies) {
    namespace cpp = basis_web_vc_cpp;
    std::string script;
    // Assigning document.cookie sets a single cookie, so each pair gets its own statement:
    // platform and app give document.cookie = 'platform=app; Secure';
    for (const auto& [name, value] : cookies) {
        // Set only on https pages, and kept from plain-http pages of the same host too.
        script += "document.cookie = '" + cpp::scriptStringContent(name) + "=" + cpp::scriptStringContent(value) +
                  "; Secure';";
    }
    return script;
}

std::vector<std::pair<std::string, std::string>> BasisWebVC::currentUserCookies() {
    std::vector<std::pair<std::string, std::string>> cookies;
    const auto user = UserInfo::sharedUserInfo();
    // Without a signed-in user the id is left out entirely instead of being sent empty; the
    // platform cookie is set either way.
    if (!user->userid.empty()) cookies.emplace_back("userid", StringHelpers::zyq_encryptWithAES(user->userid));
    cookies.emplace_back("platform", "app");
    return cookies;
}

// --- Views, made on first use ---

const ui::WebViewConfiguration& BasisWebVC::webConfig() {
    // Made once per screen, so the cookies are those of the user at the first call. A user who
    // changes while the screen is open does not change the script.
    if (!webConfig_) {
        const auto cookies = currentUserCookies();
        ui::WebViewConfiguration config;
        // Every frame of the app's own pages reads the cookies before its scripts run; other
        // pages never see the user's id.
        config.userContentController->addUserScript(appPagesScript(readCurrentCookieWith(cookies)));
        webConfig_ = std::move(config);
    }
    return *webConfig_;
}

const std::shared_ptr<ui::WebView>& BasisWebVC::webView() {
    if (!webView_) {
        const bool notched = NotchedPhone::isNotchedPhone();
        const ui::Rect screen = ui::Screen::mainScreen().bounds();
        // An 812 high notched screen gives the page 812 - 88 = 724, a 667 high one without a notch
        // 667 - 64 = 603. The configuration, with its script already added, is passed in at
        // creation.
        webView_ = ui::WebView::create({0, 0, screen.width(), screen.height() - (notched ? 88 : 64)}, webConfig());
        webView_->setBackgroundColor(ui::Color::whiteColor());
        webView_->setUserInteractionEnabled(true);
        const auto& scroll = webView_->scrollView();
        scroll->setShowsVerticalScrollIndicator(false);
        scroll->setShowsHorizontalScrollIndicator(false);
        // Lets the end of the page scroll clear of the bottom 34 on notched phones.
        scroll->setContentInset({0, 0, notched ? 34.0 : 0.0, 0});
        // Both delegates are weak, because the screen owns the web view and a strong reference
        // back would keep the two alive for good.
        webView_->setNavigationDelegate(weakSelf<BasisWebVC>());
        webView_->setUIDelegate(weakSelf<BasisWebVC>());
    }
    return webView_;
}

const std::shared_ptr<ui::ProgressView>& BasisWebVC::progressView() {
    if (!progressView_) {
        progressView_ = ui::ProgressView::create(
            {0, 0, ui::Screen::mainScreen().bounds().width(), basis_web_vc_cpp::kProgressBarHeight});
        progressView_->setProgressTintColor(ui::Color::rgba(1, 0, 0));
        progressView_->setTrackTintColor(ui::Color::whiteColor());
    }
    return progressView_;
}

// --- Loading ---

bool BasisWebVC::loadsAddress(const std::string& url) {
    return core::text::isWebAddress(url);
}

void BasisWebVC::initializeUserSource() {
    // Addresses come from servers: one that is no web page (a script, a local file, another
    // app's scheme) counts as none.
    if (webHTMLContentString_.empty() && !loadsAddress(webURLString_)) return;
    // HTML text wins over an address when both are set. With neither usable, the method has
    // already returned, before any message handler is registered.
    const auto& settings = store::Settings::current();
    if (!webHTMLContentString_.empty()) {
        // The second argument is the base address, against which relative links in the HTML are
        // resolved.
        webView()->loadHTMLString(webHTMLContentString_, "https://" + settings.webHost);
    } else {
        ui::URLRequest request{webURLString_};
        // The comparison is exact: the same page with an extra query parameter loads as an
        // ordinary one, and its purchase messages are then ignored for want of payWay_.
        if (webURLString_ == URLModel::pageAddress(&URLModel::guizhu)) {
            request.cachePolicy = ui::URLRequestCachePolicy::UseProtocolCachePolicy;
            request.timeoutInterval = kNoblePageTimeoutSeconds;
            loadNoblePage();
        }
        request.headers["Referer"] = settings.webHost + "://";
        webView()->loadRequest(request);
    }
    const auto& content = webConfig().userContentController;
    content->addScriptMessageHandler(weakSelf<BasisWebVC>(), kWebShareMessageName);
    content->addScriptMessageHandler(weakSelf<BasisWebVC>(), kWebNoblePurchaseMessageName);
}

void BasisWebVC::loadNoblePage() {
    WebPayWay::loadUsablePayway([weak = weakSelf<BasisWebVC>()](std::shared_ptr<WebPayWay> model) {
        // The answer may come after the screen is gone, hence the weak reference. Until it comes
        // payWay_ stays null and buyNobleRank drops purchase messages.
        if (auto self = weak.lock()) self->payWay_ = std::move(model);
    });
}

void BasisWebVC::initializeUserInterface() {
    view()->addSubview(webView());
    // Added after the web view so that the bar is drawn over the page's top edge.
    view()->addSubview(progressView());
    observeWebView();
    // The refresh started here is ended by the three navigation callbacks for finish and failure;
    // an outcome that skipped them would leave the header spinning.
    Refresh::addObjectDown_pullRefresh(webView()->scrollView(), [weak = weakSelf<BasisWebVC>()] {
        if (auto self = weak.lock()) self->reloadWebView();
    });
}

void BasisWebVC::initializeNavigationBar() {
    // A placeholder until the title observer brings the page's own.
    setNavTitle(std::string(kWebLoadingTitle));
}

void BasisWebVC::observeWebView() {
    auto weak = weakSelf<BasisWebVC>();
    // The observers lock a weak reference on each change, so they do not prolong the screen's
    // life; the destructor removes them by this.
    webView()->addObserver(self(), ui::WebViewProperty::EstimatedProgress, [weak](ui::WebView& web) {
        if (auto self = weak.lock()) self->showProgress(web.estimatedProgress());
    });
    webView()->addObserver(self(), ui::WebViewProperty::Title, [weak](ui::WebView& web) {
        if (auto self = weak.lock()) self->setNavTitle(web.title());
    });
    webView()->addObserver(self(), ui::WebViewProperty::CanGoBack, [weak](ui::WebView& web) {
        if (auto self = weak.lock()) self->showCanGoBack(web.canGoBack());
    });
}

void BasisWebVC::showProgress(double progress) {
    // Exactly 1.0 means the load is complete. The bar is hidden first and then set to 0 without
    // animation, so the next load starts from the left and nobody sees it run backwards.
    if (progress == 1.0) {
        progressView()->setHidden(true);
        progressView()->setProgress(0, false);
    } else {
        progressView()->setHidden(false);
        progressView()->setProgress(progress, true);
    }
}

void BasisWebVC::showCanGoBack(bool canGoBack) {
    // A swipe while the page has history would leave the screen instead of the page: the
    // full-screen swipe the app's stacks carry goes off for this screen, and the platform's
    // edge swipe with it, back to what it was once the history is gone.
    kits::FullscreenPopGesture::setInteractivePopDisabled(self<BasisWebVC>(), canGoBack);
    auto navigation = navigationController();
    if (!navigation) return;
    if (canGoBack) {
        // Saved just once per stretch of history. A second report of true would otherwise read the
        // gesture this method has switched off, and the swipe would stay off after the history is
        // gone.
        if (!edgeSwipeBeforeHistory_) edgeSwipeBeforeHistory_ = navigation->isInteractivePopGestureEnabled();
        navigation->setInteractivePopGestureEnabled(false);
    } else if (edgeSwipeBeforeHistory_) {
        navigation->setInteractivePopGestureEnabled(*edgeSwipeBeforeHistory_);
        // Emptied so that the next stretch of history saves the gesture's state afresh.
        edgeSwipeBeforeHistory_.reset();
    }
}

void BasisWebVC::reloadWebView() {
    webView()->reload();
}

// --- Leaving ---

void BasisWebVC::goBackLastVc() {
    // Page history comes first: with two pages behind the current one, two calls go back through
    // them and the third leaves the screen. Reading the member avoids creating a web view just to
    // leave.
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
        return;
    }
    BasisVC::goBackLastVc();
}

void BasisWebVC::leaveScreen() {
    auto navigation = navigationController();
    // Pops only from the top of the stack, so a late payment result cannot remove a screen that
    // was pushed over this one.
    if (navigation && navigation->topViewController().get() == this) navigation->popViewControllerAnimated(true);
}

bool BasisWebVC::isSearchPage() const {
    // An empty address never counts as the search page, even if the configured address is empty
    // too.
    return !webURLString_.empty() && webURLString_ == URLModel::pageAddress(&URLModel::search);
}

void BasisWebVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    auto navigation = navigationController();
    // This switches the swipe for the whole navigation stack, not just for this screen, so
    // viewWillDisappear has to switch it back. The pair relies on the address being the same at
    // both moments.
    if (navigation && isSearchPage()) kits::FullscreenPopGesture::setEnabled(navigation, false);
}

void BasisWebVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    auto navigation = navigationController();
    if (navigation && isSearchPage()) kits::FullscreenPopGesture::setEnabled(navigation, true);
}

// --- The page's navigations ---

void BasisWebVC::webViewDecidePolicyForNavigationAction(ui::WebView& /*webView*/, const ui::NavigationAction& action,
                                                        DecisionHandler decisionHandler) {
    namespace cpp = basis_web_vc_cpp;
    // leaveScreen can drop the last outside reference to the screen while this method is still
    // running. On every path decisionHandler is called exactly once, and before the screen leaves.
    auto keepAlive = self<BasisWebVC>();
    const std::string& url = action.request.url;
    const std::string scheme = core::text::urlScheme(url);
    auto& application = ui::Application::sharedApplication();
    // When no installed app takes the address, canOpen is false and the navigation falls through
    // to Allow at the end.
    const bool canOpen = !scheme.empty() && application.canOpenURL(url);
    if (canOpen && scheme.find("weixin") != std::string::npos) {
        application.openURL(url);
        decisionHandler(ui::NavigationActionPolicy::Cancel);
        leaveScreen();
        return;
    }
    // A prefix test, so a longer scheme such as alipays matches too, whereas the test above
    // accepts its word anywhere in the scheme.
    if (canOpen && scheme.starts_with("alipay")) {
        // With the option false, the address may open in the app by its scheme and need not be a
        // universal link.
        application.openURL(url, {{cpp::kOpenURLUniversalLinksOnlyOption, false}});
        decisionHandler(ui::NavigationActionPolicy::Cancel);
        leaveScreen();
        return;
    }
    // Unlike the payment schemes, a call leaves the screen open, so the user returns to the same
    // page.
    if (canOpen && scheme == "tel") {
        application.openURL(url);
        decisionHandler(ui::NavigationActionPolicy::Cancel);
        return;
    }
    decisionHandler(ui::NavigationActionPolicy::Allow);
}

void BasisWebVC::webViewDidStartProvisionalNavigation(ui::WebView& webView) {
    if (webView.URL().find(basis_web_vc_cpp::kPayFinishedMarker) == std::string::npos) return;
    // Holds the screen through the post and the pop, either of which may release it. The post goes
    // first, so listeners can query the payment result before the screen starts to leave.
    auto keepAlive = self<BasisWebVC>();
    core::NotificationCenter::defaultCenter().post(kQueryUserPayResultNTSNames);
    leaveScreen();
}

// Ends the pull refresh after a successful load; the two failure callbacks below do the same, one
// for a load that failed before content arrived and one for a failure after that.
void BasisWebVC::webViewDidFinishNavigation(ui::WebView& webView) {
    Refresh::stopDown_pullRefresh(*webView.scrollView());
}

void BasisWebVC::webViewDidFailProvisionalNavigation(ui::WebView& webView, const ui::WebViewError& /*error*/) {
    Refresh::stopDown_pullRefresh(*webView.scrollView());
}

void BasisWebVC::webViewDidFailNavigation(ui::WebView& webView, const ui::WebViewError& /*error*/) {
    Refresh::stopDown_pullRefresh(*webView.scrollView());
}

void BasisWebVC::webViewRunJavaScriptAlertPanel(ui::WebView& /*webView*/, const std::string& message,
                                                const ui::FrameInfo& /*frame*/,
                                                std::function<void()> completionHandler) {
    auto alert = ui::AlertController::create("提示", message, ui::AlertControllerStyle::Alert);
    // The action keeps its own copy of the handler, because the button is tapped long after this
    // method has returned.
    alert->addAction(ui::AlertAction::create("确定", ui::AlertActionStyle::Default,
                                             [completionHandler](ui::AlertAction&) { completionHandler(); }));
    presentViewController(alert, true);
    // A page waits for its alert to close: one that cannot be shown closes at once.
    if (presentedViewController() != alert) completionHandler();
}

// --- The page's messages ---

bool BasisWebVC::isTrustedFrame(const ui::FrameInfo& frame) {
    // Host and scheme are compared without regard to case, but the host as a whole, so a subdomain
    // does not match. An empty configured host matches no frame, and neither does an embedded
    // frame.
    const std::string& webHost = store::Settings::current().webHost;
    return frame.isMainFrame && core::text::asciiLowercased(frame.scheme) == basis_web_vc_cpp::kTrustedScheme &&
           !webHost.empty() && core::text::asciiLowercased(frame.host) == core::text::asciiLowercased(webHost);
}

ui::UserScript BasisWebVC::appPagesScript(std::string source) {
    // The false lets the script run in embedded frames as well as the main one; the two lists
    // restrict it to the app's web host over https.
    return {std::move(source), ui::UserScriptInjectionTime::AtDocumentStart, false,
            {store::Settings::current().webHost}, {basis_web_vc_cpp::kTrustedScheme}};
}

void BasisWebVC::userContentControllerDidReceiveScriptMessage(ui::UserContentController& /*controller*/,
                                                              const ui::ScriptMessage& message) {
    // Checked before the name is looked at, so a new message added below is covered by it too.
    // Unknown names are ignored.
    if (!isTrustedFrame(message.frameInfo)) return;
    if (message.name == kWebShareMessageName) {
        openShareSheet(message.body);
    } else if (message.name == kWebNoblePurchaseMessageName) {
        buyNobleRank(message.body);
    }
}

void BasisWebVC::openShareSheet(const core::Json& body) {
    auto texts = basis_web_vc_cpp::bodyTexts(body, {"title", "dec", "url"});
    if (!texts) return;
    auto sheet = ShareView::create();
    sheet->setShareTitle((*texts)[0]);
    sheet->setShareDesc((*texts)[1]);
    // Positions follow the key list above: title 0, dec 1, url 2. The link is built with the
    // current user's id under uid.
    sheet->setShareURL(StringHelpers::shareLink((*texts)[2], "uid", UserInfo::sharedUserInfo()->userid));
    sheet->showShareView();
}

void BasisWebVC::buyNobleRank(const core::Json& body) {
    // Null on pages other than the noble page and until its pay way has loaded; the message is
    // then dropped without an answer to the page.
    if (!payWay_) return;
    auto texts = basis_web_vc_cpp::bodyTexts(body, {"extra", "price"});
    if (!texts) return;
    // Set before paying starts, so the extra belongs to this purchase. A price sent as a number
    // has already been turned into text by bodyTexts.
    payWay_->setPayExtra((*texts)[0]);
    payWay_->startPayingWithMoney((*texts)[1], WebPayWay::kNoblePayType,
                                  [weak = weakSelf<BasisWebVC>()](bool ok, const std::string&, const std::string&) {
                                      auto self = weak.lock();
                                      // A failed payment leaves the screen and payWay_ in place,
                                      // so the page can ask again.
                                      if (!ok || !self) return;
                                      core::NotificationCenter::defaultCenter().post(
                                          kUserUpdateUserInformationNTSNames);
                                      // Checked again because payWay_ may have been replaced since
                                      // the payment started. The locked self keeps the screen
                                      // alive until leaveScreen returns.
                                      if (self->payWay_) self->payWay_->stopObservingPayResult();
                                      self->leaveScreen();
                                  });
}

}  // namespace vyx
