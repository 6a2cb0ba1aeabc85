#pragma once
// The one screen that shows web pages inside the app: agreements, help and about pages,
// banner targets, the guard and noble pages and the web payment pages. It loads an address
// or a piece of HTML, gives the app's own pages the user's cookies before their scripts run,
// follows the page's title and loading progress, walks the page history on the back button,
// and answers two messages the app's pages post: "openShareTip" (the share sheet) and
// "guizuinfo" (buy a noble rank through the payment model). Links to WeChat, Alipay and the
// telephone leave the app; a page that reaches the payment-finished marker tells the waiting
// payment and closes.
//
//   auto web = BasisWebVC::initWithURL(page->test);          // or create() + a setter
//   navigationController()->pushViewController(web, true);
//
// Made by class name too: core::Registry knows "BasisWebVC" and its action
// "setWebURLString" (argument: a JSON string; anything else is ignored).
//
// Only web pages load: an address that is not http or https (a script, a local file,
// another app's scheme) loads nothing, whoever set it.
//
// Trust: the cookie script and the script messages belong to https pages of the app's own web
// host (store::Settings::webHost). Pages of other hosts, and plain-http pages of that host
// (which anyone on the path can rewrite), get no cookies, and a message is answered only from
// the main frame of an https page of that host.
//
// Ownership: the caller's navigation stack holds the screen. The web view holds it only
// weakly (delegates, observers, message handler), so a popped screen is released; it owns the
// payment model of the noble page, which stops listening for payment results with it.
//
// Threading: main thread only; web view callbacks, script messages and the payment answers
// all arrive there.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/web/BasisWebModel.h"
#include "foundation/web/WebPayWay.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewConfiguration.h"
#include "platform/ui/WebViewDelegates.h"

namespace vyx {

inline constexpr const char* kWebShareMessageName = "openShareTip";
inline constexpr const char* kWebNoblePurchaseMessageName = "guizuinfo";
// The title shown until the page's own arrives.
inline constexpr const char* kWebLoadingTitle = "正在加载...";
// The noble page waits this long for its page.
inline constexpr double kNoblePageTimeoutSeconds = 30;

class BasisWebVC : public BasisVC,
                   public ui::WebViewNavigationDelegate,
                   public ui::WebViewUIDelegate,
                   public ui::ScriptMessageHandler {
public:
    static std::shared_ptr<BasisWebVC> create();
    static std::shared_ptr<BasisWebVC> initWithURL(const std::string& url);
    ~BasisWebVC() override;

    // --- What to show; set before the screen is shown (HTML wins over an address) ---
    void setWebURLString(const std::string& url) { webURLString_ = url; }
    const std::string& webURLString() const { return webURLString_; }
    // Also sets webURLString from the model's (an empty model leaves it).
    void setWebModel(std::shared_ptr<BasisWebModel> model);
    const std::shared_ptr<BasisWebModel>& webModel() const { return webModel_; }
    void setWebHTMLContentString(const std::string& html) { webHTMLContentString_ = html; }
    const std::string& webHTMLContentString() const { return webHTMLContentString_; }

    // Whether the screen loads this address: web pages (http and https) only.
    static bool loadsAddress(const std::string& url);

    // The noble page's payment model, once its way list has arrived; else empty.
    const std::shared_ptr<WebPayWay>& payWay() const { return payWay_; }

    // Made on first use with the cookie script of the user logged in at that moment.
    const ui::WebViewConfiguration& webConfig();
    const std::shared_ptr<ui::WebView>& webView();
    const std::shared_ptr<ui::ProgressView>& progressView();

    // The pull-down control's action.
    void reloadWebView();
    // Steps back in the page history while there is one, else leaves the screen.
    void goBackLastVc() override;

    // One "document.cookie = 'name=value; Secure';" per cookie, in order, concatenated.
    static std::string readCurrentCookieWith(const std::vector<std::pair<std::string, std::string>>& cookies);
    // The user's cookies for the app's own pages: "userid" (encrypted) while logged in, then
    // "platform" = "app".
    static std::vector<std::pair<std::string, std::string>> currentUserCookies();
    // A frame the app trusts with its messages: the main frame of an https page of the app's
    // web host.
    static bool isTrustedFrame(const ui::FrameInfo& frame);
    // A user script that runs, at document start, in every frame of the app's own https
    // pages and nowhere else (the cookie scripts).
    static ui::UserScript appPagesScript(std::string source);

    // --- The web view's side ---
    void webViewDecidePolicyForNavigationAction(ui::WebView& webView, const ui::NavigationAction& action,
                                                DecisionHandler decisionHandler) override;
    void webViewDidStartProvisionalNavigation(ui::WebView& webView) override;
    void webViewDidFinishNavigation(ui::WebView& webView) override;
    void webViewDidFailProvisionalNavigation(ui::WebView& webView, const ui::WebViewError& error) override;
    void webViewDidFailNavigation(ui::WebView& webView, const ui::WebViewError& error) override;
    void webViewRunJavaScriptAlertPanel(ui::WebView& webView, const std::string& message, const ui::FrameInfo& frame,
                                        std::function<void()> completionHandler) override;
    void userContentControllerDidReceiveScriptMessage(ui::UserContentController& controller,
                                                      const ui::ScriptMessage& message) override;

protected:
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void loadNoblePage();
    void observeWebView();
    void showProgress(double progress);
    void showCanGoBack(bool canGoBack);
    bool isSearchPage() const;
    void openShareSheet(const core::Json& body);
    void buyNobleRank(const core::Json& body);
    // Pops this screen when it is the top of its stack.
    void leaveScreen();

    std::string webURLString_;
    std::shared_ptr<BasisWebModel> webModel_;
    std::string webHTMLContentString_;
    std::shared_ptr<WebPayWay> payWay_;
    std::optional<ui::WebViewConfiguration> webConfig_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::ProgressView> progressView_;
    // The stack's edge swipe as it was before the page had history; set while it has.
    std::optional<bool> edgeSwipeBeforeHistory_;
};

}  // namespace vyx
