/*
 * Keeps the books of a web engine without loading anything. Loads, reloads, back steps and
 * page-started navigations go through requestNavigation, which asks the delegate; an Allow leads
 * to startNavigation, and the simulate calls then commit and end the load. navigation_ holds the
 * main-frame load under way, while history_ and historyIndex_ change only on commit, so a load
 * that ends before it arrives leaves them alone. Delegates and observers run synchronously and may
 * start another load or release the view, so a strong reference is held around those calls.
 */
#include "platform/core/Text.h"
#include "platform/ui/WebView.h"

#include <algorithm>
#include <string>

#include "platform/core/Queues.h"

namespace vyx::ui {
namespace web_view_cpp {

// Where the engine puts the bar when a page starts, before anything has arrived.
constexpr double kStartedProgress = 0.1;
constexpr const char* kBlankPage = "about:blank";

// The host of an address, lower-case; "" for one without ("about:blank"). The authority ends
// where the engine ends it, also at a backslash, so "https://evil.example\@app.example/"
// belongs to evil.example.
std::string hostOf(const std::string& url) {
    // "javascript:f('https://app.example')" has no host.
    const std::string scheme = core::text::urlScheme(url);
    // The three characters after the scheme must be "://"; in "about:blank" they are ":bl", so it
    // has no host.
    if (scheme.empty() || url.compare(scheme.size(), 3, "://") != 0) return {};
    auto start = scheme.size() + 3;
    auto end = url.find_first_of("/\\?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        // A bracketed IPv6 address has colons of its own, so it is cut at the bracket:
        // "[::1]:8080" gives "[::1]". Without a closing bracket the whole rest is kept.
        return core::text::asciiLowercased(authority.substr(0, close == std::string::npos ? std::string::npos : close + 1));
    }
    if (auto colon = authority.find(':'); colon != std::string::npos) authority.erase(colon);
    return core::text::asciiLowercased(authority);
}

// Whether `value` (lower-case) is among `allowed`, without regard to case; an empty list
// allows every value.
bool allows(const std::vector<std::string>& allowed, const std::string& value) {
    if (allowed.empty()) return true;
    return std::any_of(allowed.begin(), allowed.end(),
                       [&value](const std::string& entry) { return core::text::asciiLowercased(entry) == value; });
}

}  // namespace web_view_cpp

std::shared_ptr<WebView> WebView::create(const Rect& frame, WebViewConfiguration configuration) {
    // The constructor is protected, so std::make_shared could not call it.
    std::shared_ptr<WebView> view(new WebView(frame, std::move(configuration)));
    view->addSubview(view->scrollView_);
    return view;
}

WebView::WebView(const Rect& frame, WebViewConfiguration configuration)
    : View(frame),
      configuration_(std::move(configuration)),
      scrollView_(ScrollView::create({Point{}, frame.size})) {
    // A caller may pass a null controller; injectScripts and simulateScriptMessage use the pointer
    // unchecked and rely on this.
    if (!configuration_.userContentController)
        configuration_.userContentController = UserContentController::create();
}

WebView::~WebView() = default;

void WebView::layoutSubviews() {
    scrollView_->setFrame({Point{}, bounds().size});
}

// --- Loading ---

void WebView::loadRequest(const URLRequest& request) {
    // Recorded before the policy is asked, so a request the delegate cancels is listed too.
    loadedRequests_.push_back(request);
    requestNavigation(request, FrameInfo{}, NavigationKind::NewPage);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    loadedHTMLStrings_.push_back({html, baseURL});
    // Serves only to carry the address to the delegate; it is not added to loadedRequests_.
    URLRequest request{baseURL.empty() ? web_view_cpp::kBlankPage : baseURL};
    requestNavigation(request, FrameInfo{}, NavigationKind::NewPage);
}

void WebView::reload() {
    // Counts every call, also one made before any page has arrived.
    ++reloadCount_;
    if (history_.empty()) return;
    // Reloads the page in the history, not one still on its way: if b is loading over a, this asks
    // for a.
    requestNavigation(URLRequest{history_[historyIndex_]}, FrameInfo{}, NavigationKind::Reload);
}

void WebView::goBack() {
    if (!canGoBack()) return;
    // The index stays put until the page commits, so a back step that is refused or fails changes
    // nothing.
    requestNavigation(URLRequest{history_[historyIndex_ - 1]}, FrameInfo{}, NavigationKind::Back);
}

void WebView::evaluateJavaScript(const std::string& script, JavaScriptCompletion completion) {
    evaluatedScripts_.push_back(script);
    if (completion) core::mainQueue().async([completion = std::move(completion)] { completion(nullptr, std::nullopt); });
}

std::optional<NavigationActionPolicy> WebView::requestNavigation(const URLRequest& request, const FrameInfo& frame,
                                                                 NavigationKind kind) {
    // The delegate may drop the last outside reference to this view while it decides.
    auto keepAlive = self<WebView>();
    // Shared by every copy of the handler, so that only the first answer counts.
    auto decided = std::make_shared<std::optional<NavigationActionPolicy>>();
    // The delegate may keep the handler for long. The weak reference stops it from keeping the
    // view alive, and an Allow given after the view is gone starts nothing.
    WebViewNavigationDelegate::DecisionHandler decide = [weak = weakSelf<WebView>(), decided, url = request.url, frame,
                                                         kind](NavigationActionPolicy policy) {
        if (decided->has_value()) return;
        *decided = policy;
        auto webView = weak.lock();
        if (webView && policy == NavigationActionPolicy::Allow) webView->startNavigation(url, frame, kind);
    };
    if (auto delegate = navigationDelegate())
        delegate->webViewDecidePolicyForNavigationAction(*this, NavigationAction{request, frame}, decide);
    else
        decide(NavigationActionPolicy::Allow);
    // Still empty when the delegate has put off its answer; a later answer does not reach this
    // caller.
    return *decided;
}

void WebView::startNavigation(const std::string& url, const FrameInfo& frame, NavigationKind kind) {
    if (!frame.isMainFrame) {
        // An embedded frame loads on its own: the main frame's address, progress and
        // history stay as they are.
        injectScripts(url, false, UserScriptInjectionTime::AtDocumentStart);
        injectScripts(url, false, UserScriptInjectionTime::AtDocumentEnd);
        return;
    }
    auto keepAlive = self<WebView>();
    // The older load ends while url_ still belongs to it, so endNavigation can put back the shown
    // address before the new one is set.
    if (navigation_) endNavigation(WebViewError{WebViewError::kCancelled, "cancelled"}, true);
    navigation_ = Navigation{url, kind};
    url_ = url;
    // Observers hear this before the delegate hears of the start, and already find the new address
    // and isLoading() true.
    setEstimatedProgress(web_view_cpp::kStartedProgress);
    if (auto delegate = navigationDelegate()) delegate->webViewDidStartProvisionalNavigation(*this);
}

void WebView::endNavigation(const std::optional<WebViewError>& error, bool replaced) {
    // Needs a load under way. It is copied and cleared first, so that callbacks find isLoading()
    // false and can start the next one.
    Navigation ended = *navigation_;
    navigation_.reset();
    // A committed page is already in the history and keeps its address. Otherwise the shown page's
    // address returns, or "" if no page has arrived yet.
    if (!ended.committed) url_ = history_.empty() ? std::string() : history_[historyIndex_];
    // The page taking over carries the bar on from where it is.
    if (!replaced) setEstimatedProgress(1);
    // Looked up after the progress observers have run, so a delegate they replaced or released is
    // not called.
    auto delegate = navigationDelegate();
    if (!delegate) return;
    if (!error)
        delegate->webViewDidFinishNavigation(*this);
    else if (ended.committed)
        delegate->webViewDidFailNavigation(*this, *error);
    else
        delegate->webViewDidFailProvisionalNavigation(*this, *error);
}

void WebView::injectScripts(const std::string& url, bool isMainFrame, UserScriptInjectionTime time) {
    const std::string host = web_view_cpp::hostOf(url);
    const std::string scheme = core::text::urlScheme(url);
    for (const UserScript& script : configuration_.userContentController->userScripts()) {
        if (script.injectionTime != time || (script.forMainFrameOnly && !isMainFrame)) continue;
        // Both lists must match. An address without a host gives "", which no list of named hosts
        // contains, so such a script skips "about:blank".
        if (!web_view_cpp::allows(script.onlyForHosts, host) || !web_view_cpp::allows(script.onlyForSchemes, scheme))
            continue;
        injectedScripts_.push_back({script, url, isMainFrame});
    }
}

// --- The page and the engine ---

std::optional<NavigationActionPolicy> WebView::simulateNavigationAction(const std::string& url,
                                                                        const FrameInfo& targetFrame) {
    return requestNavigation(URLRequest{url}, targetFrame, NavigationKind::NewPage);
}

void WebView::simulateCommitNavigation() {
    // A second commit would push the same page twice or step back twice.
    if (!navigation_ || navigation_->committed) return;
    auto keepAlive = self<WebView>();
    navigation_->committed = true;
    // Compared again at the end, so observers hear only real changes: a step from index 2 to 1
    // leaves canGoBack() true and is silent.
    bool couldGoBack = canGoBack();
    switch (navigation_->kind) {
    case NavigationKind::NewPage:
        // With history a, b and index 0, resize(1) drops b; pushing c then gives a, c with index
        // 1.
        if (!history_.empty()) history_.resize(historyIndex_ + 1);
        history_.push_back(navigation_->url);
        historyIndex_ = history_.size() - 1;
        break;
    case NavigationKind::Back:
        --historyIndex_;  // goBack only starts one when there is a page behind
        break;
    case NavigationKind::Reload:
        break;
    }
    injectScripts(navigation_->url, true, UserScriptInjectionTime::AtDocumentStart);
    // Comes last because an observer may start another load here, replacing the navigation_ that
    // the steps above read.
    if (canGoBack() != couldGoBack) notify(WebViewProperty::CanGoBack);
}

void WebView::simulateFinishNavigation() {
    if (!navigation_) return;
    auto keepAlive = self<WebView>();
    // Does nothing if the page has already arrived.
    simulateCommitNavigation();
    // An observer of the history may have started another page meanwhile.
    if (!navigation_ || !navigation_->committed) return;
    injectScripts(navigation_->url, true, UserScriptInjectionTime::AtDocumentEnd);
    endNavigation(std::nullopt, false);
}

void WebView::simulateFailNavigation(const WebViewError& error) {
    if (!navigation_) return;
    auto keepAlive = self<WebView>();
    // The committed flag decides which of the two failure calls the delegate gets.
    endNavigation(error, false);
}

void WebView::simulateProgress(double progress) {
    setEstimatedProgress(progress);
}

void WebView::simulateTitleChange(const std::string& title) {
    // The title is not reset when another page loads, so a new page with the same title notifies
    // nobody.
    if (title == title_) return;
    title_ = title;
    notify(WebViewProperty::Title);
}

bool WebView::simulateScriptMessage(const std::string& name, const core::Json& body, const FrameInfo& frame) {
    auto controller = configuration_.userContentController;
    // The strong handler and controller references last through the call, even if the handler
    // unregisters itself.
    auto handler = controller->scriptMessageHandler(name);
    if (!handler) return false;
    auto keepAlive = self<WebView>();
    handler->userContentControllerDidReceiveScriptMessage(*controller, ScriptMessage{name, body, frame});
    return true;
}

void WebView::simulateScriptAlert(const std::string& message, const FrameInfo& frame,
                                  std::function<void()> alertReturned) {
    // std::function copies its captures, so a plain bool would let each copy of the completion run
    // once.
    auto closed = std::make_shared<bool>(false);
    std::function<void()> completion = [closed, alertReturned = std::move(alertReturned)] {
        if (*closed) return;
        *closed = true;
        if (alertReturned) alertReturned();
    };
    // The delegate may release the view while it shows the alert.
    auto keepAlive = self<WebView>();
    if (auto delegate = uiDelegate())
        delegate->webViewRunJavaScriptAlertPanel(*this, message, frame, completion);
    else
        completion();
}

// --- Observers ---

void WebView::addObserver(const core::ObjectPtr& observer, WebViewProperty property, PropertyObserver handler) {
    if (!observer || !handler) return;
    // Released observers are cleared out here. The same observer may be added more than once, and
    // each registration gets its own call.
    std::erase_if(observations_, [](const auto& o) { return o->observer.expired(); });
    observations_.push_back(std::make_shared<Observation>(Observation{observer, observer.get(), property, std::move(handler)}));
}

// Removes the observer's registrations for all properties. It compares the plain address without
// dereferencing it, so it also works when the weak reference has already expired, as in the
// observer's destructor.
void WebView::removeObserver(const core::Object* observer) {
    std::erase_if(observations_, [observer](const auto& o) {
        if (o->observerKey != observer) return false;
        o->handler = nullptr;  // a notification under way skips it
        return true;
    });
}

void WebView::setEstimatedProgress(double progress) {
    progress = std::clamp(progress, 0.0, 1.0);
    // Compared after clamping, so 1.5 following 1 counts as no change.
    if (progress == estimatedProgress_) return;
    estimatedProgress_ = progress;
    notify(WebViewProperty::EstimatedProgress);
}

void WebView::notify(WebViewProperty property) {
    auto keepAlive = self<WebView>();
    // Handlers may add or remove observers, which would invalidate a loop over the member. The
    // copied list shares its entries, so a handler cleared by removeObserver is seen here, and one
    // added now waits for the next change.
    auto observations = observations_;
    for (const auto& observation : observations) {
        if (observation->property != property || !observation->handler) continue;
        // Holds the observer alive until its handler returns.
        auto observer = observation->observer.lock();
        if (!observer) continue;
        // A copy: the handler may remove itself while it runs.
        PropertyObserver handler = observation->handler;
        handler(*this);
    }
}

}  // namespace vyx::ui
