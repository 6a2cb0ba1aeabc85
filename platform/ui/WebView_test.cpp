/*
 * Drives a WebView through its simulate calls and compares what delegates, observers and message
 * handlers hear. The fixture joins a web view to a NavigationRecorder, which writes each delegate
 * call as a line of text, so that order, error code and address are checked together. Tests empty
 * that log with take() to leave set-up events out of the next comparison. Scripts and message
 * handlers are added through the fixture's config, whose content controller the web view shares.
 */
#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::web_view_test {

using Events = std::vector<std::string>;

constexpr const char* kAppHost = "web.vyx.example";

// Writes down what the navigation delegate hears. `decide` answers the policy instead of
// allowing at once (it may keep the handler for later).
class NavigationRecorder : public WebViewNavigationDelegate {
public:
    Events events;
    std::function<void(const NavigationAction&, DecisionHandler)> decide;

    void webViewDecidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                                DecisionHandler handler) override {
        // The suffix shows that an embedded frame was asked for its policy, since no other event
        // follows for it.
        events.push_back("policy " + action.request.url + (action.targetFrame.isMainFrame ? "" : " sub-frame"));
        if (decide)
            decide(action, std::move(handler));
        else
            handler(NavigationActionPolicy::Allow);
    }
    void webViewDidStartProvisionalNavigation(WebView& web) override { events.push_back("start " + web.URL()); }
    void webViewDidFinishNavigation(WebView& web) override { events.push_back("finish " + web.URL()); }
    void webViewDidFailProvisionalNavigation(WebView& web, const WebViewError& error) override {
        // The address is read during the callback, so the line also shows whether URL() has
        // already gone back to the shown page.
        events.push_back("failProvisional " + std::to_string(error.code) + " " + web.URL());
    }
    void webViewDidFailNavigation(WebView& web, const WebViewError& error) override {
        events.push_back("fail " + std::to_string(error.code) + " " + web.URL());
    }
    // Returns the log and leaves it empty, so each check covers only what happened since the last
    // one.
    Events take() { return std::exchange(events, {}); }
};

class MessageRecorder : public ScriptMessageHandler {
public:
    std::vector<ScriptMessage> messages;
    void userContentControllerDidReceiveScriptMessage(UserContentController&, const ScriptMessage& message) override {
        messages.push_back(message);
    }
};

// Something that watches the web view's properties, as a screen does.
class Watcher : public core::Object {};

// The web view holds its delegate weakly, so the navigation member is what keeps the recorder
// alive during a test.
class WebViewTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        web->setNavigationDelegate(navigation);
    }
    // Loads `url` and lets the page arrive in full.
    void open(const std::string& url) {
        web->loadRequest(URLRequest{url});
        // Finishing also commits, so every call adds a page to the history.
        web->simulateFinishNavigation();
    }
    // Declared before web, whose initializer copies it. The copy shares the content controller, so
    // what a test adds here later still reaches the web view.
    WebViewConfiguration config;
    std::shared_ptr<WebView> web = WebView::create({0, 0, 375, 600}, config);
    std::shared_ptr<NavigationRecorder> navigation = std::make_shared<NavigationRecorder>();
};

// The web view passes the frame on unchanged, and the handler has to judge it. Neither field is
// enough alone: the second case has the app's host in a sub-frame, the fourth is a main frame on
// another host.
TEST_F(WebViewTest, ScriptMessagesFromSubFramesAreToldApartFromTheMainFrame) {
    auto handler = std::make_shared<MessageRecorder>();
    ASSERT_TRUE(config.userContentController->addScriptMessageHandler(handler, "openShareTip"));
    struct Case {
        FrameInfo frame;
        bool trusted;  // what a handler that only trusts the app's own page decides
    };
    std::vector<Case> cases = {
        {{true, kAppHost}, true},
        {{false, kAppHost}, false},
        {{false, "ads.elsewhere.example"}, false},
        {{true, "elsewhere.example"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.host + (c.frame.isMainFrame ? " main" : " sub-frame"));
        // The one recorder serves all cases; without this the count of 1 below would fail from the
        // second case on.
        handler->messages.clear();
        core::Json body = {{"title", "t"}, {"dec", "d"}, {"url", "https://x"}};
        ASSERT_TRUE(web->simulateScriptMessage("openShareTip", body, c.frame));
        ASSERT_EQ(handler->messages.size(), 1u);
        const ScriptMessage& got = handler->messages[0];
        EXPECT_EQ(got.name, "openShareTip");
        EXPECT_EQ(got.body, body);
        EXPECT_EQ(got.frameInfo.isMainFrame, c.frame.isMainFrame);
        EXPECT_EQ(got.frameInfo.host, c.frame.host);
        // Repeats the check an app's handler would make, since the web view itself delivers all
        // four messages.
        EXPECT_EQ(got.frameInfo.isMainFrame && got.frameInfo.host == kAppHost, c.trusted);
    }
}

// A name belongs to one living handler at a time, and is free again once that handler is released
// or removed.
TEST_F(WebViewTest, MessageHandlersAreHeldWeaklyAndOnePerName) {
    auto controller = config.userContentController;
    auto first = std::make_shared<MessageRecorder>();
    auto second = std::make_shared<MessageRecorder>();
    ASSERT_TRUE(controller->addScriptMessageHandler(first, "shopLink"));
    // Refused because the first handler is still alive under this name.
    EXPECT_FALSE(controller->addScriptMessageHandler(second, "shopLink"));
    EXPECT_FALSE(web->simulateScriptMessage("unknown", "x", {}));

    first.reset();  // the screen closed without unregistering
    // The registration does not keep the handler alive, so the message finds nobody and the call
    // reports false.
    EXPECT_FALSE(web->simulateScriptMessage("shopLink", "https://shop", {}));
    ASSERT_TRUE(controller->addScriptMessageHandler(second, "shopLink"));
    EXPECT_TRUE(web->simulateScriptMessage("shopLink", "https://shop", {}));
    EXPECT_EQ(second->messages.size(), 1u);

    controller->removeScriptMessageHandlerForName("shopLink");
    EXPECT_FALSE(web->simulateScriptMessage("shopLink", "https://shop", {}));
}

// Follows one load from request to finish, checking the state at both stages.
TEST_F(WebViewTest, ALoadIsRecordedAndRunsPolicyStartAndFinish) {
    URLRequest request{"https://web.vyx.example/noble"};
    request.headers["Referer"] = "web.vyx.example://";
    request.timeoutInterval = 30;
    request.cachePolicy = URLRequestCachePolicy::ReloadIgnoringLocalCacheData;
    web->loadRequest(request);

    // The whole request is recorded, not just its address.
    ASSERT_EQ(web->loadedRequests().size(), 1u);
    const URLRequest& loaded = web->loadedRequests()[0];
    EXPECT_EQ(loaded.url, request.url);
    EXPECT_EQ(loaded.headers, request.headers);
    EXPECT_EQ(loaded.timeoutInterval, 30);
    EXPECT_EQ(loaded.cachePolicy, URLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(navigation->take(), (Events{"policy https://web.vyx.example/noble", "start https://web.vyx.example/noble"}));
    // The page has started but not arrived: progress stands at the 0.1 set on start.
    EXPECT_TRUE(web->isLoading());
    EXPECT_DOUBLE_EQ(web->estimatedProgress(), 0.1);

    web->simulateFinishNavigation();
    EXPECT_EQ(navigation->take(), (Events{"finish https://web.vyx.example/noble"}));
    EXPECT_FALSE(web->isLoading());
    EXPECT_DOUBLE_EQ(web->estimatedProgress(), 1);
    // The first page sits at index 0, with nothing behind it.
    EXPECT_FALSE(web->canGoBack());
}

// The base address becomes the page's address, and an empty one turns into "about:blank".
TEST_F(WebViewTest, HtmlLoadsAtItsBaseAddress) {
    struct Case {
        std::string baseURL;
        std::string shownAt;
    };
    std::vector<Case> cases = {{"https://web.vyx.example", "https://web.vyx.example"}, {"", "about:blank"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseURL);
        web->loadHTMLString("<p>hi</p>", c.baseURL);
        EXPECT_EQ(web->loadedHTMLStrings().back().html, "<p>hi</p>");
        // The record keeps the base as it was given, so "" stays "" although the page shows at
        // "about:blank".
        EXPECT_EQ(web->loadedHTMLStrings().back().baseURL, c.baseURL);
        EXPECT_EQ(web->URL(), c.shownAt);
        web->simulateFinishNavigation();
    }
    // HTML loads have a list of their own and do not count as requests.
    EXPECT_TRUE(web->loadedRequests().empty());
}

// A refused navigation stops at the policy question, with no start or failure event.
TEST_F(WebViewTest, ACancelledNavigationLeavesThePageAsItWas) {
    open("https://web.vyx.example/a");
    navigation->decide = [](const NavigationAction& action, WebViewNavigationDelegate::DecisionHandler handler) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        bool dial = action.request.url.rfind("tel:", 0) == 0;
        handler(dial ? NavigationActionPolicy::Cancel : NavigationActionPolicy::Allow);
    };
    navigation->take();

    // The delegate answers during the call, so the policy comes back as the return value.
    EXPECT_EQ(web->simulateNavigationAction("tel:10086"), NavigationActionPolicy::Cancel);
    EXPECT_EQ(navigation->take(), (Events{"policy tel:10086"}));
    EXPECT_EQ(web->URL(), "https://web.vyx.example/a");
    EXPECT_FALSE(web->isLoading());
    EXPECT_FALSE(web->canGoBack());
}

// Keeps the decision handler past the delegate call, as an app does that asks the user first.
TEST_F(WebViewTest, APolicyAnsweredLaterStartsThenAndOnlyOnce) {
    WebViewNavigationDelegate::DecisionHandler pending;
    navigation->decide = [&](const NavigationAction&, WebViewNavigationDelegate::DecisionHandler handler) {
        pending = std::move(handler);
    };
    web->loadRequest(URLRequest{"https://web.vyx.example/a"});
    EXPECT_EQ(navigation->take(), (Events{"policy https://web.vyx.example/a"}));
    // Nothing has started yet, so the address is still that of the shown page, and there is none.
    EXPECT_EQ(web->URL(), "");

    pending(NavigationActionPolicy::Allow);
    // Ignored because an answer is already stored; otherwise the log would hold a second start,
    // preceded by a cancellation.
    pending(NavigationActionPolicy::Allow);
    EXPECT_EQ(navigation->take(), (Events{"start https://web.vyx.example/a"}));
}

// The history goes from a (index 0) to a, b (1), back to index 0, then to a, c (1) and back to 0.
// Each move after the first page flips canGoBack(), which gives the four values at the end.
TEST_F(WebViewTest, HistoryFollowsArrivedPagesAndBackSteps) {
    auto watcher = std::make_shared<Watcher>();
    std::vector<bool> canGoBackSeen;
    // The web view holds the observer weakly, so watcher has to live as long as the test listens.
    web->addObserver(watcher, WebViewProperty::CanGoBack, [&](WebView& w) { canGoBackSeen.push_back(w.canGoBack()); });

    open("https://a");
    web->simulateNavigationAction("https://b");
    EXPECT_FALSE(web->canGoBack()) << "b has not arrived yet";
    web->simulateCommitNavigation();
    EXPECT_TRUE(web->canGoBack());
    web->simulateFinishNavigation();
    navigation->take();

    web->goBack();
    // The back step asks for the policy like any other load; the index moves only when the page
    // arrives.
    EXPECT_EQ(navigation->take(), (Events{"policy https://a", "start https://a"}));
    web->simulateFinishNavigation();
    EXPECT_FALSE(web->canGoBack());
    EXPECT_EQ(web->URL(), "https://a");

    // A new page from here drops b, so one step back leads to a again.
    web->simulateNavigationAction("https://c");
    web->simulateFinishNavigation();
    web->goBack();
    web->simulateFinishNavigation();
    EXPECT_EQ(web->URL(), "https://a");
    // Opening a added nothing here, since canGoBack() was false before and after it.
    EXPECT_EQ(canGoBackSeen, (std::vector<bool>{true, false, true, false}));

    navigation->take();
    web->goBack();
    // Not even the policy is asked.
    EXPECT_TRUE(navigation->take().empty()) << "nothing to go back to";
}

// A reload passes through policy, start and finish again without adding a history entry.
TEST_F(WebViewTest, ReloadAsksAgainForTheShownPageAndKeepsHistory) {
    web->reload();
    EXPECT_TRUE(navigation->take().empty()) << "no page to reload";

    open("https://a");
    open("https://b");
    navigation->take();
    web->reload();
    web->simulateFinishNavigation();
    EXPECT_EQ(navigation->take(), (Events{"policy https://b", "start https://b", "finish https://b"}));
    // The first call, made with no page to reload, is counted as well.
    EXPECT_EQ(web->reloadCount(), 2);
    web->goBack();
    web->simulateFinishNavigation();
    // One step back from b reaches a, so the reload did not push b a second time.
    EXPECT_EQ(web->URL(), "https://a");
}

// The same error is reported in two ways, depending on whether the page had arrived.
TEST_F(WebViewTest, FailuresBeforeAndAfterThePageArrives) {
    struct Case {
        bool arrived;
        Events expected;
    };
    // Before arrival the address has already returned to the shown page when the delegate hears of
    // the failure; after arrival it stays at the new one.
    std::vector<Case> cases = {
        {false, {"failProvisional -1009 https://shown"}},
        {true, {"fail -1009 https://next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrived);
        // The cases share one web view, so each starts by showing a known page again.
        open("https://shown");
        web->simulateNavigationAction("https://next");
        if (c.arrived) web->simulateCommitNavigation();
        navigation->take();
        web->simulateFailNavigation({-1009, "offline"});
        EXPECT_EQ(navigation->take(), c.expected);
        EXPECT_FALSE(web->isLoading());
        EXPECT_DOUBLE_EQ(web->estimatedProgress(), 1);
    }
}

// Replacing a load lets the bar fall straight back to 0.1; it does not jump to 1 in between.
TEST_F(WebViewTest, ANewNavigationCancelsTheOneUnderWayWithoutCompletingTheBar) {
    auto watcher = std::make_shared<Watcher>();
    std::vector<double> progressSeen;
    web->addObserver(watcher, WebViewProperty::EstimatedProgress,
                     [&](WebView& w) { progressSeen.push_back(w.estimatedProgress()); });

    web->loadRequest(URLRequest{"https://a"});
    web->simulateProgress(0.5);
    web->loadRequest(URLRequest{"https://b"});
    // The older load fails before the newer one starts. Its line ends in a space because no page
    // was shown before, so URL() is empty at that moment.
    EXPECT_EQ(navigation->take(), (Events{"policy https://a", "start https://a", "policy https://b",
                                          "failProvisional -999 ", "start https://b"}));
    web->simulateFinishNavigation();
    // 0.1 as a starts, 0.5 from the page, 0.1 as b starts and 1 when b finishes. The cancellation
    // adds no value.
    EXPECT_EQ(progressSeen, (std::vector<double>{0.1, 0.5, 0.1, 1}));
}

// One script is for every frame at document start, the other for the main frame at document end.
// The three expected entries follow from when each page arrives.
TEST_F(WebViewTest, UserScriptsReachThePagesTheyApplyTo) {
    auto controller = config.userContentController;
    controller->addUserScript({"document.cookie = 'platform=app';", UserScriptInjectionTime::AtDocumentStart, false});
    controller->addUserScript({"mainOnly()", UserScriptInjectionTime::AtDocumentEnd, true});
    navigation->decide = [](const NavigationAction& action, WebViewNavigationDelegate::DecisionHandler handler) {
        bool blocked = action.request.url.find("blocked") != std::string::npos;
        handler(blocked ? NavigationActionPolicy::Cancel : NavigationActionPolicy::Allow);
    };

    web->loadRequest(URLRequest{"https://web.vyx.example/page"});
    EXPECT_TRUE(web->injectedScripts().empty()) << "nothing runs before the page arrives";
    web->simulateCommitNavigation();
    // Only the document-start script has run; the other waits for the finish.
    ASSERT_EQ(web->injectedScripts().size(), 1u);
    web->simulateFinishNavigation();
    // An allowed frame gets its scripts during this call, with no commit or finish. The main-frame
    // script leaves it out.
    web->simulateNavigationAction("https://ads.example/frame", {false, "web.vyx.example"});
    // Cancelled by the delegate, so it adds no entry.
    web->simulateNavigationAction("https://blocked.example/frame", {false, "web.vyx.example"});

    struct Injected {
        std::string source, url;
        bool isMainFrame;
    };
    std::vector<Injected> expected = {
        {"document.cookie = 'platform=app';", "https://web.vyx.example/page", true},
        {"mainOnly()", "https://web.vyx.example/page", true},
        {"document.cookie = 'platform=app';", "https://ads.example/frame", false},
    };
    ASSERT_EQ(web->injectedScripts().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(web->injectedScripts()[i].script.source, expected[i].source);
        EXPECT_EQ(web->injectedScripts()[i].url, expected[i].url);
        EXPECT_EQ(web->injectedScripts()[i].isMainFrame, expected[i].isMainFrame);
    }
    // The frame load also leaves the history alone, as the next check shows.
    EXPECT_EQ(web->URL(), "https://web.vyx.example/page") << "a frame's page leaves the main address";
    EXPECT_FALSE(web->canGoBack());
}

// Both limits are tested against the address being loaded, not against the host named in the
// frame. The script's own limits are in mixed case to show that case does not matter.
TEST_F(WebViewTest, AScriptLimitedToAHostAndSchemeReachesOnlyPagesOfBoth) {
    config.userContentController->addUserScript(
        {"cookies()", UserScriptInjectionTime::AtDocumentStart, false, {"Web.Vyx.Example"}, {"HTTPS"}});
    struct Case {
        std::string url;
        FrameInfo frame;
        bool reached;
    };
    // A port, upper case or user info before the "@" leaves the host matching. The app's name as a
    // prefix, in the query, or as user info does not count, and a backslash ends the authority, so
    // the text after it is not the host. The last two frame cases differ only in scheme and frame
    // host: the https one is reached, the http one is not.
    std::vector<Case> cases = {
        {"https://web.vyx.example/page", {}, true},
        {"HTTPS://WEB.VYX.EXAMPLE:8443/page?x=1", {}, true},
        {"https://user:pw@web.vyx.example/", {}, true},
        {"https://web.vyx.example.evil.example/", {}, false},
        {"https://evil.example/?to=https://web.vyx.example/", {}, false},
        {"https://evil.example\\@web.vyx.example/", {}, false},
        {"https://web.vyx.example@evil.example/", {}, false},
        {"about:blank", {}, false},
        {"http://web.vyx.example/page", {}, false},
        {"wss://web.vyx.example/page", {}, false},
        {"https://ads.example/frame", {false, "web.vyx.example"}, false},
        {"https://web.vyx.example/frame", {false, "ads.example"}, true},
        {"http://web.vyx.example/frame", {false, "web.vyx.example"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The record grows from case to case, so only the difference is compared.
        auto before = web->injectedScripts().size();
        if (c.frame.isMainFrame) {
            // A main page has to arrive before scripts run, whereas a frame gets them as soon as
            // it is allowed.
            open(c.url);
        } else {
            web->simulateNavigationAction(c.url, c.frame);
        }
        EXPECT_EQ(web->injectedScripts().size() - before, c.reached ? 1u : 0u);
    }
}

// An observer stops hearing in two ways here: one is released, the other removes itself from
// inside its handler.
TEST_F(WebViewTest, ObserversHearChangesOnlyWhileTheyLiveAndWatch) {
    auto screen = std::make_shared<Watcher>();
    auto other = std::make_shared<Watcher>();
    Events heard;
    web->addObserver(screen, WebViewProperty::Title, [&](WebView& w) { heard.push_back("screen " + w.title()); });
    // The capture replaces the shared pointer with a plain one. The web view stores this handler,
    // so an owning copy would make it keep itself alive.
    web->addObserver(other, WebViewProperty::Title, [&, web = web.get()](WebView& w) {
        heard.push_back("other " + w.title());
        web->removeObserver(other.get());
    });

    web->simulateTitleChange("Shop");
    // Same title, so nobody is notified.
    web->simulateTitleChange("Shop");
    screen.reset();
    web->simulateTitleChange("Help");
    // By the third change neither observer is left, so "Help" does not appear.
    EXPECT_EQ(heard, (Events{"screen Shop", "other Shop"}));
}

// The web view has to survive its owner letting go in the middle of simulateFinishNavigation.
TEST_F(WebViewTest, AnObserverMayDropTheWebViewWhileAPageArrives) {
    // A screen may close, dropping its web view, from inside any of its callbacks.
    open("https://a");
    auto screen = std::make_shared<Watcher>();
    // Drops the fixture's reference, the only lasting one. A first page is open already, because
    // the arrival of a single page would not change canGoBack() and this would not run.
    web->addObserver(screen, WebViewProperty::CanGoBack, [&](WebView&) { web.reset(); });
    std::weak_ptr<WebView> watched = web;
    navigation->take();

    web->simulateNavigationAction("https://b");
    web->simulateFinishNavigation();
    // The references held inside the call kept the view alive only until it returned.
    EXPECT_TRUE(watched.expired());
    // The finish is still delivered, after the observer let go of the view.
    EXPECT_EQ(navigation->take(), (Events{"policy https://b", "start https://b", "finish https://b"}));
}

// Stores the completion instead of running it, so the alert stays open until the test closes it.
class AlertKeeper : public WebViewUIDelegate {
public:
    std::string message;
    std::function<void()> close;
    void webViewRunJavaScriptAlertPanel(WebView&, const std::string& text, const FrameInfo&,
                                        std::function<void()> completion) override {
        message = text;
        close = std::move(completion);
    }
};

TEST_F(WebViewTest, APageAlertReturnsOnceTheAppClosesIt) {
    int returned = 0;
    web->simulateScriptAlert("no UI delegate", {}, [&] { ++returned; });
    // Without a UI delegate the alert returns at once, so the page is not left waiting.
    EXPECT_EQ(returned, 1);

    auto alerts = std::make_shared<AlertKeeper>();
    // Held weakly; the local alerts keeps the delegate alive.
    web->setUIDelegate(alerts);
    web->simulateScriptAlert("paid", {}, [&] { ++returned; });
    EXPECT_EQ(alerts->message, "paid");
    // Still 1, because the second alert is open.
    EXPECT_EQ(returned, 1);
    alerts->close();
    // A second close does nothing, so the count goes to 2 and not 3.
    alerts->close();
    EXPECT_EQ(returned, 2);
}

// The answer comes through the main queue even though no script runs, so callers cannot count on
// having it when the call returns.
TEST_F(WebViewTest, ScriptsToEvaluateAreRecordedAndAnsweredOnTheNextTurn) {
    bool answered = false;
    web->evaluateJavaScript("document.title", [&](const core::Json& result, const std::optional<WebViewError>& error) {
        answered = result.is_null() && !error;
    });
    EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title"}));
    EXPECT_FALSE(answered);
    // Runs the queued completion. It writes to a local by reference, so it has to run before the
    // test ends.
    core::RunLoop::main().drain();
    EXPECT_TRUE(answered);
}

TEST_F(WebViewTest, ThePageScrollsInAViewThatFillsTheWebView) {
    ASSERT_EQ(web->subviews().size(), 1u);
    EXPECT_EQ(web->subviews()[0], web->scrollView());
    web->setFrame({0, 0, 375, 300});
    // The new size reaches the scroll view through layoutSubviews, so the pass is run here before
    // the frame is read.
    web->layoutIfNeeded();
    EXPECT_EQ(web->scrollView()->frame(), (Rect{0, 0, 375, 300}));
}

}  // namespace vyx::ui::web_view_test
