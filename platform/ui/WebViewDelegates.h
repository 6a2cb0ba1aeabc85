#pragma once
// The app's side of a web view: the navigation delegate decides whether each navigation
// may go ahead and hears how the page loads; the UI delegate shows what a page's script
// asks to show (an alert). Both are held weakly by the web view.
//
// Load order of the main frame: decide policy, then (when allowed) started, then finished
// or one of the two failures: webViewDidFailProvisionalNavigation before the page began to
// arrive, webViewDidFailNavigation after. Embedded frames are only asked for their policy.
//
// Threading: main thread only.

#include <functional>
#include <string>

#include "platform/ui/ScriptMessage.h"
#include "platform/ui/URLRequest.h"

namespace vyx::ui {

class WebView;

enum class NavigationActionPolicy { Cancel, Allow };

// A navigation a page or the app starts: a load, a link, a redirect, a reload, a step back.
struct NavigationAction {
    URLRequest request;
    // The frame whose page would change; the app's own loads, reloads and back steps
    // name the main frame without a host.
    FrameInfo targetFrame;
};

struct WebViewError {
    // The code a navigation replaced by a newer one fails with.
    static constexpr int kCancelled = -999;

    int code = 0;
    std::string localizedDescription;
};

class WebViewNavigationDelegate {
public:
    using DecisionHandler = std::function<void(NavigationActionPolicy)>;

    virtual ~WebViewNavigationDelegate() = default;
    // Call `decisionHandler` once, now or later; later answers are ignored. The default
    // allows everything.
    virtual void webViewDecidePolicyForNavigationAction(WebView& /*webView*/, const NavigationAction& /*action*/,
                                                        DecisionHandler decisionHandler) {
        decisionHandler(NavigationActionPolicy::Allow);
    }
    virtual void webViewDidStartProvisionalNavigation(WebView& /*webView*/) {}
    virtual void webViewDidFinishNavigation(WebView& /*webView*/) {}
    virtual void webViewDidFailProvisionalNavigation(WebView& /*webView*/, const WebViewError& /*error*/) {}
    virtual void webViewDidFailNavigation(WebView& /*webView*/, const WebViewError& /*error*/) {}
};

class WebViewUIDelegate {
public:
    virtual ~WebViewUIDelegate() = default;
    // The page's alert() returns when `completionHandler` runs (once; later calls are
    // ignored). The default closes the alert at once, as the platform does for an app
    // that shows none.
    virtual void webViewRunJavaScriptAlertPanel(WebView& /*webView*/, const std::string& /*message*/,
                                                const FrameInfo& /*frame*/, std::function<void()> completionHandler) {
        completionHandler();
    }
};

}  // namespace vyx::ui
