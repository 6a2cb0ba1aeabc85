#pragma once
// The room's shop popup: the anchor's shop page in a half-screen web view that slides up from
// the bottom, with a progress bar, a close button and a pull-down that reloads the page. The
// page learns who the viewer is from the cookies "userid" (encrypted) and "platform", set
// before its own scripts run, and may ask for a link to open outside the app with the
// script message "shopLink".
//
// Trust: only pages of the app's own web host get the cookies, and only the main frame of
// such a page may send "shopLink"; only web addresses (http, https) leave the app.
//
//   store->setWebURLString(anchor->shopingurl);   // loads it now
//   store->showStoreView();
//
// Ownership: the room screen holds the popup; the web view holds it only weakly.
//
// Threading: main thread only; web view callbacks and script messages arrive there.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewDelegates.h"

namespace vyx {

inline constexpr const char* kShopLinkMessageName = "shopLink";

class LiveRoomStoreView : public BasisView,
                          public ui::WebViewNavigationDelegate,
                          public ui::WebViewUIDelegate,
                          public ui::ScriptMessageHandler {
public:
    static std::shared_ptr<LiveRoomStoreView> init();
    explicit LiveRoomStoreView(const ui::Rect& frame);
    ~LiveRoomStoreView() override;

    // The cookie script: one statement per cookie; with more than one, without the final ";".
    static std::string cookieScriptWith(const std::vector<std::pair<std::string, std::string>>& cookies);

    const std::string& webURLString() const { return webURLString_; }
    // Keeps the address and loads it when it is a web address (http, https); any other, or
    // none, empties the page that was there.
    void setWebURLString(const std::string& url);

    // Slides the popup up from the bottom of the screen, and down again.
    void showStoreView();
    void closeStoreView();
    // The room screen is going: the popup lets go of its web view.
    void destroyAll();
    bool isDestroyed() const { return !webView_; }

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::ProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }

    void initializeUserInterface() override;

    void webViewDidFinishNavigation(ui::WebView& webView) override;
    void webViewDidFailNavigation(ui::WebView& webView, const ui::WebViewError& error) override;
    void userContentControllerDidReceiveScriptMessage(ui::UserContentController& controller,
                                                      const ui::ScriptMessage& message) override;

private:
    void showProgress(double progress);

    std::string webURLString_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::ProgressView> progressView_;
    std::shared_ptr<ui::Button> closeBtn_;
};

}  // namespace vyx
