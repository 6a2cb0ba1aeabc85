#pragma once
// A view that shows a web page, standing in for the platform's web engine: it fetches and
// renders nothing. It keeps what the app asked it to load and the state a page would be in
// (address, title, progress, history), and tests play the page and the engine through
// simulate... calls: navigations starting, arriving, finishing or failing, progress and
// title changes, script messages and alerts.
//
//   auto web = WebView::create({0, 0, 375, 600}, *config);
//   web->setNavigationDelegate(weakSelf<ShopView>());
//   web->addObserver(self(), WebViewProperty::EstimatedProgress, [](WebView& w) { bar->setProgress(...); });
//   web->loadRequest(URLRequest{"https://web.example/shop"});
//   web->simulateFinishNavigation();                     // in a test: the page has loaded
//
// Navigations. loadRequest, loadHTMLString (at its base URL, "about:blank" without one),
// reload and goBack, and simulateNavigationAction (a link, a redirect, an embedded frame's
// page) first ask the navigation delegate for the policy. An allowed main-frame navigation
// starts: URL() becomes its address, isLoading() turns true, the progress goes to 0.1 and
// the delegate hears webViewDidStartProvisionalNavigation. A navigation that starts while
// another is under way fails the older one with WebViewError::kCancelled. When the page
// arrives (simulateCommitNavigation, or simulateFinishNavigation, which arrives first when
// it has not) it enters the history: a new page drops any pages ahead and is pushed, a
// back step moves one page back, a reload changes nothing. Finishing or failing ends the
// load with the progress at 1; a failure before arrival returns URL() to the page shown.
// reload and goBack do nothing without a page to reload or go back to.
//
// User scripts. Each page gets the content controller's scripts as they stand when the
// page arrives: the main frame's page all of them (document-start scripts on arrival,
// document-end ones when it finishes), an embedded frame's page, when its navigation is
// allowed, those not limited to the main frame; a script limited to hosts or schemes only
// reaches pages whose address has one of each. Every such run is recorded in injectedScripts()
// with the page's address.
//
// Observers stand in for watching the engine's "estimatedProgress", "title" and
// "canGoBack": each hears its property after every change of value. Observers are held
// weakly, as are both delegates; a released one is skipped.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebViewConfiguration.h"
#include "platform/ui/WebViewDelegates.h"

namespace vyx::ui {

enum class WebViewProperty { EstimatedProgress, Title, CanGoBack };

class WebView : public View {
public:
    using PropertyObserver = std::function<void(WebView&)>;
    using JavaScriptCompletion = std::function<void(const core::Json& result, const std::optional<WebViewError>& error)>;

    // What the app loaded as HTML.
    struct LoadedHTML {
        std::string html;
        std::string baseURL;
    };
    // A user script that ran on a page.
    struct InjectedScript {
        UserScript script;
        std::string url;  // the page's address
        bool isMainFrame;
    };

    static std::shared_ptr<WebView> create(const Rect& frame = {}, WebViewConfiguration configuration = {});
    ~WebView() override;

    const WebViewConfiguration& configuration() const { return configuration_; }
    // The page scrolls in it; it fills the web view.
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

    std::shared_ptr<WebViewNavigationDelegate> navigationDelegate() const { return navigationDelegate_.lock(); }
    void setNavigationDelegate(std::weak_ptr<WebViewNavigationDelegate> delegate) {
        navigationDelegate_ = std::move(delegate);
    }
    std::shared_ptr<WebViewUIDelegate> uiDelegate() const { return uiDelegate_.lock(); }
    void setUIDelegate(std::weak_ptr<WebViewUIDelegate> delegate) { uiDelegate_ = std::move(delegate); }

    // --- Loading ---
    void loadRequest(const URLRequest& request);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void reload();
    void goBack();
    bool canGoBack() const { return historyIndex_ > 0; }
    bool isLoading() const { return navigation_.has_value(); }
    // The address of the page being loaded, else of the page shown ("" before any).
    const std::string& URL() const { return url_; }
    const std::string& title() const { return title_; }
    double estimatedProgress() const { return estimatedProgress_; }

    // Runs nothing: the script is recorded and `completion` gets a null result with no
    // error on the next turn of the main run loop.
    void evaluateJavaScript(const std::string& script, JavaScriptCompletion completion = {});

    void addObserver(const core::ObjectPtr& observer, WebViewProperty property, PropertyObserver handler);
    void removeObserver(const core::Object* observer);

    // --- What the app asked for, in order ---
    const std::vector<URLRequest>& loadedRequests() const { return loadedRequests_; }
    const std::vector<LoadedHTML>& loadedHTMLStrings() const { return loadedHTMLStrings_; }
    int reloadCount() const { return reloadCount_; }
    const std::vector<std::string>& evaluatedScripts() const { return evaluatedScripts_; }
    const std::vector<InjectedScript>& injectedScripts() const { return injectedScripts_; }

    // --- The page and the engine, as tests play them ---
    // A navigation the page starts in `targetFrame`. The policy when the delegate decided
    // at once, else nullopt.
    std::optional<NavigationActionPolicy> simulateNavigationAction(const std::string& url,
                                                                   const FrameInfo& targetFrame = {});
    void simulateCommitNavigation();
    void simulateFinishNavigation();
    void simulateFailNavigation(const WebViewError& error);
    void simulateProgress(double progress);  // clamped to 0..1
    void simulateTitleChange(const std::string& title);
    // Hands the message to the handler registered under `name`; false when there is none.
    bool simulateScriptMessage(const std::string& name, const core::Json& body, const FrameInfo& frame);
    // A page's alert(); `alertReturned` runs when the app has closed it.
    void simulateScriptAlert(const std::string& message, const FrameInfo& frame = {},
                             std::function<void()> alertReturned = {});

protected:
    WebView(const Rect& frame, WebViewConfiguration configuration);
    void layoutSubviews() override;

private:
    enum class NavigationKind { NewPage, Reload, Back };
    struct Navigation {
        std::string url;
        NavigationKind kind;
        bool committed = false;
    };
    struct Observation {
        std::weak_ptr<core::Object> observer;
        const core::Object* observerKey;
        WebViewProperty property;
        PropertyObserver handler;
    };

    std::optional<NavigationActionPolicy> requestNavigation(const URLRequest& request, const FrameInfo& frame,
                                                            NavigationKind kind);
    void startNavigation(const std::string& url, const FrameInfo& frame, NavigationKind kind);
    void endNavigation(const std::optional<WebViewError>& error, bool replaced);
    void injectScripts(const std::string& url, bool isMainFrame, UserScriptInjectionTime time);
    void setEstimatedProgress(double progress);
    void notify(WebViewProperty property);

    WebViewConfiguration configuration_;
    std::shared_ptr<ScrollView> scrollView_;
    std::weak_ptr<WebViewNavigationDelegate> navigationDelegate_;
    std::weak_ptr<WebViewUIDelegate> uiDelegate_;

    std::string url_;
    std::string title_;
    double estimatedProgress_ = 0;
    std::optional<Navigation> navigation_;
    std::vector<std::string> history_;  // the pages shown, oldest first
    std::size_t historyIndex_ = 0;      // the page shown, when history_ is not empty
    std::vector<std::shared_ptr<Observation>> observations_;

    std::vector<URLRequest> loadedRequests_;
    std::vector<LoadedHTML> loadedHTMLStrings_;
    int reloadCount_ = 0;
    std::vector<std::string> evaluatedScripts_;
    std::vector<InjectedScript> injectedScripts_;
};

}  // namespace vyx::ui
