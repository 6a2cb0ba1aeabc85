/*
 * Drives the web screen through a simulated web view and an in-memory app server, then checks what
 * the screen loads, injects, shows, opens and releases. The fixture saves the page addresses and
 * puts a navigation stack in the main window; each test pushes screens on a stack or builds them
 * alone, plays the page's side through the simulate calls and reads the result from the screen,
 * the stack or the shared services. Popups, the login and the opened addresses are shared between
 * the cases of one test, so loops clear them, count differences or depend on case order. Where an
 * answer comes from the server, the test runs the main loop until it has arrived.
 */
#include "foundation/web/BasisWebVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/app/AppDelegate.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserInfo.h"
#include "foundation/share/ShareView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Registry.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/AlipaySDK.h"
#include "platform/kits/FullscreenPopGesture.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/store/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "testing/AppServerTest.h"
#include "usercenter/pay/PayWayModel.h"

namespace vyx::basis_web_vc_test {

// SetUp saves the first two under their keys in the page table, which is how the screen recognises
// them. The help page is left out of the table and stands for an ordinary page.
constexpr const char* kNoblePage = "https://m.vyxlive.example/guizhu";
constexpr const char* kSearchPage = "https://m.vyxlive.example/search";
constexpr const char* kHelpPage = "https://m.vyxlive.example/help";

const std::string& webHost() { return store::Settings::current().webHost; }
// The fields are main frame, host and scheme. This combination is the one whose messages are
// answered; the refused cases below change one of the three.
ui::FrameInfo appMainFrame() { return {true, webHost(), "https"}; }

// Counts the posts of one notification while it lives.
class NotificationCounter : public core::Object {
public:
    // The block captures a raw pointer because a shared one, stored with the observer, would keep
    // the counter alive. The caller must therefore hold the returned pointer for as long as it
    // wants to count.
    static std::shared_ptr<NotificationCounter> observing(const std::string& name) {
        auto counter = std::make_shared<NotificationCounter>();
        core::NotificationCenter::defaultCenter().addObserver(counter, name,
                                                              [raw = counter.get()](const core::Notification&) {
                                                                  ++raw->count;
                                                              });
        return counter;
    }
    int count = 0;
};

class BasisWebVCTest : public vyx::testing::AppServerTest {
protected:
    // The base set-up comes first, since the page table and the window belong to the environment
    // it prepares. The page table must be saved before a test shows a screen, or the noble and
    // search pages would be taken for ordinary ones.
    void SetUp() override {
        AppServerTest::SetUp();
        URLModel::modelWithDictionary({{"guizhu", {{"typename", "贵族"}, {"test", kNoblePage}}},
                                       {"search", {{"typename", "搜索"}, {"test", kSearchPage}}}})
            ->saveAPPH5URL();
        navigation = BasisNavigationVC::sharedInstanceRoot(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
    }
    // Lets go of the stack, and with it the screens it holds, before the base class takes down
    // what they use.
    void TearDown() override {
        navigation.reset();
        AppServerTest::TearDown();
    }

    // Pushes without animation, so the screen is on top and its load has been requested when this
    // returns; callers inspect it straight away.
    std::shared_ptr<BasisWebVC> show(const std::shared_ptr<BasisWebVC>& screen) {
        navigation->pushViewController(screen, false);
        return screen;
    }
    // A screen on top of the stack showing the page at `url`, arrived in full.
    std::shared_ptr<BasisWebVC> showPage(const std::string& url) {
        // Finishing the first load makes this address the first entry of the page history, with
        // nothing before it to step back to.
        auto screen = show(BasisWebVC::initWithURL(url));
        screen->webView()->simulateFinishNavigation();
        return screen;
    }
    // Looks at the fixture's own stack, so a test that builds another stack has to compare the top
    // screen itself.
    bool isShown(const std::shared_ptr<BasisWebVC>& screen) const { return navigation->topViewController() == screen; }

    // Returns false if the list does not arrive. Use it for the exact noble address, because other
    // pages do not ask for the list.
    static bool waitForPayWays(const std::shared_ptr<BasisWebVC>& screen) {
        return core::RunLoop::main().runUntil([&] { return screen->payWay() != nullptr; });
    }
    // The payment model's choice of ways, when it shows.
    std::shared_ptr<ui::AlertController> payWaySheet() const {
        // The message is compared as well as the type, because a page's own alert is an
        // AlertController too. Gives null when nothing, or something else, is presented.
        auto sheet = std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
        return sheet && sheet->message() == kChoosePayWayMessage ? sheet : nullptr;
    }
    // Reads the popup helper shared by the whole app, so a sheet left from an earlier case would
    // be found here again; loops reset the helper after each case.
    static std::shared_ptr<ShareView> shareSheet() {
        return std::dynamic_pointer_cast<ShareView>(PopupHelper::sharedInstance()->contentView());
    }
    static void logIn(const std::string& userid) { UserInfo::insertLoginInfo({{"userid", userid}}, 1); }

    std::shared_ptr<BasisNavigationVC> navigation;
};

// --- Cookies ---

TEST_F(BasisWebVCTest, CookieScriptCarriesTheUserAndReachesOnlyHttpsPagesOfTheAppsWebHost) {
    struct Case {
        const char* name;
        std::string userid;  // "" logged out
        std::string script;
    };
    // The logged-out case has to stay first: nothing logs the user out between cases.
    const std::vector<Case> cases = {
        {"logged out", "", "document.cookie = 'platform=app; Secure';"},
        {"logged in", "1001",
         "document.cookie = 'userid=" + StringHelpers::zyq_encryptWithAES("1001") +
             "; Secure';document.cookie = 'platform=app; Secure';"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the page is shown, because the cookie script is built once, on first
        // use of the configuration, for the user logged in then.
        if (!c.userid.empty()) logIn(c.userid);
        auto screen = showPage(kHelpPage);
        const auto& web = screen->webView();
        // This frame and the next are described alike, as subframes on the app's host, and differ
        // in the address they load. The address decides: the first gets no script, the second
        // does.
        web->simulateNavigationAction("https://ads.example/frame", {false, webHost(), "https"});
        web->simulateNavigationAction("https://" + webHost() + "/frame", {false, webHost(), "https"});
        web->simulateNavigationAction("http://" + webHost() + "/frame", {false, webHost(), "https"});
        // Without a frame argument the main frame itself moves, here to another host and then to a
        // plain-http page of the app's host.
        web->simulateNavigationAction("https://elsewhere.example/");
        web->simulateFinishNavigation();
        web->simulateNavigationAction("http://" + webHost() + "/evil");
        web->simulateFinishNavigation();

        const auto& injected = web->injectedScripts();
        // Six loads took place: the help page, three frames and two further main pages. Two of
        // them qualify, and the size is asserted because the lines below index both entries.
        ASSERT_EQ(injected.size(), 2u) << "the ad frame, the other host's page and plain-http pages get nothing";
        EXPECT_EQ(injected[0].url, kHelpPage);
        EXPECT_TRUE(injected[0].isMainFrame);
        EXPECT_EQ(injected[1].url, "https://" + webHost() + "/frame");
        EXPECT_FALSE(injected[1].isMainFrame) << "the app's own frames read the cookies too";
        for (const auto& run : injected) {
            EXPECT_EQ(run.script.source, c.script);
            EXPECT_EQ(run.script.injectionTime, ui::UserScriptInjectionTime::AtDocumentStart);
        }
    }
}

TEST_F(BasisWebVCTest, CookieTextStaysInsideItsStatement) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> cookies;
        std::string script;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"a", "1"}, {"b", "2"}}, "document.cookie = 'a=1; Secure';document.cookie = 'b=2; Secure';"},
        {{{"a", "x';steal();'"}}, "document.cookie = 'a=x\\';steal();\\'; Secure';"},
        {{{"a", "back\\slash\nline"}}, "document.cookie = 'a=back\\\\slash\\nline; Secure';"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BasisWebVC::readCurrentCookieWith(c.cookies), c.script);
    }
}

// --- Loading ---

TEST_F(BasisWebVCTest, LoadsHtmlOrAWebPageAddressAndOnlyTheExactNoblePageAsksForPaymentWays) {
    // The timeout also says whether a request is expected: 0 means none, and a positive value
    // means exactly one request with that interval. The noble address with a query gets the
    // default interval, which shows that the match is on the whole address.
    struct Case {
        const char* name;
        std::string html, url;
        double timeout;  // 0: no request
    };
    const std::vector<Case> cases = {
        {"nothing", "", "", 0},
        {"HTML wins over an address", "<p>pay</p>", kNoblePage, 0},
        {"an ordinary page", "", kHelpPage, ui::URLRequest::kDefaultTimeoutInterval},
        {"the noble page with a query", "", std::string(kNoblePage) + "?from=room",
         ui::URLRequest::kDefaultTimeoutInterval},
        {"an address in capitals", "", "HTTPS://M.VYXLIVE.EXAMPLE/help", ui::URLRequest::kDefaultTimeoutInterval},
        {"a script", "", "javascript:alert(document.cookie)", 0},
        {"a local file", "", "file:///etc/passwd", 0},
        {"the telephone", "", "tel:10086", 0},
        {"another app", "", "weixin://dl/business", 0},
        {"a bare path", "", "/help", 0},
        // Last: the test waits for its payment ways.
        {"the noble page", "", kNoblePage, kNoblePageTimeoutSeconds},
    };
    // Keeps the screens alive until the end, so the check that the earlier ones have no payment
    // model runs after the last one's answer has arrived.
    std::vector<std::shared_ptr<BasisWebVC>> screens;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set, even when empty, and before the push, because showing the screen
        // starts the load.
        auto screen = BasisWebVC::create();
        screen->setWebHTMLContentString(c.html);
        screen->setWebURLString(c.url);
        show(screen);
        screens.push_back(screen);
        const auto& web = screen->webView();
        // Holds for the blank screens too: the title does not depend on whether anything was
        // loaded.
        EXPECT_EQ(screen->navigationItem()->title(), kWebLoadingTitle);

        if (!c.html.empty()) {
            ASSERT_EQ(web->loadedHTMLStrings().size(), 1u);
            EXPECT_EQ(web->loadedHTMLStrings()[0].html, c.html);
            // Relative addresses in the HTML resolve against this base, so they lead to the app's
            // own host over https.
            EXPECT_EQ(web->loadedHTMLStrings()[0].baseURL, "https://" + webHost());
        } else {
            EXPECT_TRUE(web->loadedHTMLStrings().empty());
        }
        if (c.timeout > 0) {
            ASSERT_EQ(web->loadedRequests().size(), 1u);
            const auto& request = web->loadedRequests()[0];
            EXPECT_EQ(request.url, c.url);
            EXPECT_EQ(request.timeoutInterval, c.timeout);
            EXPECT_EQ(request.cachePolicy, ui::URLRequestCachePolicy::UseProtocolCachePolicy);
            // The whole map is compared, so an additional header would fail as well as a missing
            // one.
            EXPECT_EQ(request.headers, (std::map<std::string, std::string>{{"Referer", webHost() + "://"}}));
        } else {
            EXPECT_TRUE(web->loadedRequests().empty());
        }
        // A screen that loads nothing has no message handler, and the simulated message then
        // returns false. True means that a handler received the message, not that it acted on it;
        // the null body here asks for nothing.
        const bool loads = !c.html.empty() || c.timeout > 0;
        EXPECT_EQ(web->simulateScriptMessage(kWebShareMessageName, nullptr, appMainFrame()), loads);
        EXPECT_EQ(web->simulateScriptMessage(kWebNoblePurchaseMessageName, nullptr, appMainFrame()), loads);
    }

    // The request count below covers all the cases together, so an earlier screen asking for the
    // list would raise it above one.
    ASSERT_TRUE(waitForPayWays(screens.back()));
    EXPECT_EQ(requestsFor("App.Pay.PayList").size(), 1u) << "only the exact noble page asks";
    // Writing i + 1 < size leaves out the last screen, the noble page, which does have a model.
    // Screens and cases share their index, so a failure can name its case.
    for (std::size_t i = 0; i + 1 < screens.size(); ++i) EXPECT_FALSE(screens[i]->payWay()) << cases[i].name;
}

TEST_F(BasisWebVCTest, TakesItsAddressByNameOrFromAPageModel) {
    auto screen = core::Registry::shared().createAs<BasisWebVC>("BasisWebVC");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(core::Registry::shared().perform(*screen, "setWebURLString", kHelpPage));
    EXPECT_EQ(screen->webURLString(), kHelpPage);
    // The call reports true although the number is dropped: the result says that the action
    // exists, not that its argument was used.
    EXPECT_TRUE(core::Registry::shared().perform(*screen, "setWebURLString", 42));
    EXPECT_EQ(screen->webURLString(), kHelpPage) << "an address that is no text is ignored";

    auto page = BasisWebModel::modelWithDictionary({{"webURLString", kSearchPage}});
    // The model's address replaces the one set by name before, so the later setter decides.
    screen->setWebModel(page);
    EXPECT_EQ(screen->webModel(), page);
    EXPECT_EQ(screen->webURLString(), kSearchPage);
}

TEST_F(BasisWebVCTest, WebViewFillsTheScreenBelowTheBars) {
    struct Case {
        const char* name;
        double width, height, scale;
        const char* idiom;
        double webHeight, bottomInset;
    };
    // The web height is the screen height less the bars: 667 - 64 = 603 and 812 - 64 = 748, but
    // 812 - 88 = 724 and 896 - 88 = 808 on notched phones, which also get a bottom inset of 34.
    // The pad has the size of a notched phone and still gets the plain values, so size alone must
    // not decide.
    const std::vector<Case> cases = {
        {"750 x 1334", 375, 667, 2, "phone", 603, 0},
        {"1125 x 2436", 375, 812, 3, "phone", 724, 34},
        {"828 x 1792", 414, 896, 2, "phone", 808, 34},
        {"a pad of a notched size", 375, 812, 3, "pad", 748, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen size has to be set before the views are built, since their frames are worked
        // out from it.
        useScreen(c.width, c.height, c.scale, c.idiom);

        auto screen = BasisWebVC::create();
        // Asking for the view builds it, so this test needs no navigation stack.
        const auto& views = screen->view()->subviews();
        const auto& web = screen->webView();
        ASSERT_EQ(views.size(), 2u);
        EXPECT_EQ(views[0], web);
        EXPECT_EQ(views[1], screen->progressView()) << "the loading bar lies above the page";
        EXPECT_EQ(web->frame(), (ui::Rect{0, 0, c.width, c.webHeight}));
        EXPECT_EQ(web->scrollView()->contentInset().bottom, c.bottomInset);
        EXPECT_FALSE(web->scrollView()->showsVerticalScrollIndicator());
        EXPECT_FALSE(web->scrollView()->showsHorizontalScrollIndicator());
        EXPECT_EQ(screen->progressView()->frame(), (ui::Rect{0, 0, c.width, 2}));
    }
}

// --- The page's messages ---

TEST_F(BasisWebVCTest, MessagesAreAnsweredOnlyFromTheMainFrameOfTheAppsOwnPage) {
    const core::Json purchase = {{"extra", "guizhu_3"}, {"price", "68"}};
    const core::Json share = {{"title", "贵族"}, {"dec", "来看看"}, {"url", kNoblePage}};
    // The load is left unfinished on purpose: the handler is in place from the start, and the
    // first message has to arrive before the payment list does.
    auto screen = show(BasisWebVC::initWithURL(kNoblePage));
    const auto& web = screen->webView();

    web->simulateScriptMessage(kWebNoblePurchaseMessageName, purchase, appMainFrame());
    EXPECT_FALSE(payWaySheet()) << "before the way list has arrived nothing can be paid";
    ASSERT_TRUE(waitForPayWays(screen));

    struct Case {
        const char* name;
        std::string message;
        core::Json body;
        ui::FrameInfo frame;
        bool answered;
    };
    // Each refused case departs from an accepted one in its frame or in its body, so a failure
    // points to the check that let it through. A price may be text or a number, but not missing or
    // a list.
    const std::vector<Case> cases = {
        {"purchase", kWebNoblePurchaseMessageName, purchase, appMainFrame(), true},
        {"purchase priced as a number", kWebNoblePurchaseMessageName, {{"extra", "guizhu_3"}, {"price", 68}},
         appMainFrame(), true},
        {"purchase from a frame of the app's page", kWebNoblePurchaseMessageName, purchase,
         {false, webHost(), "https"}, false},
        {"purchase from another host", kWebNoblePurchaseMessageName, purchase, {true, "pay.evil.example", "https"},
         false},
        {"purchase from a plain-http page of the app's host", kWebNoblePurchaseMessageName, purchase,
         {true, webHost(), "http"}, false},
        {"purchase without a price", kWebNoblePurchaseMessageName, {{"extra", "guizhu_3"}}, appMainFrame(), false},
        {"purchase priced as a list", kWebNoblePurchaseMessageName, {{"extra", "guizhu_3"}, {"price", {68}}},
         appMainFrame(), false},
        {"purchase as a text", kWebNoblePurchaseMessageName, "guizhu_3", appMainFrame(), false},
        {"share", kWebShareMessageName, share, appMainFrame(), true},
        {"share from a frame of the app's page", kWebShareMessageName, share, {false, webHost(), "https"}, false},
        {"share from another host", kWebShareMessageName, share, {true, "evil.example", "https"}, false},
        {"share from a plain-http page of the app's host", kWebShareMessageName, share, {true, webHost(), "http"},
         false},
        {"share without an address", kWebShareMessageName, {{"title", "贵族"}, {"dec", "来看看"}}, appMainFrame(),
         false},
        {"share as a list", kWebShareMessageName, core::Json::array({"贵族"}), appMainFrame(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // True for the refused cases too, since the handler receives them all. A refusal shows
        // only in the absence of a sheet.
        EXPECT_TRUE(web->simulateScriptMessage(c.message, c.body, c.frame));
        const bool answered = payWaySheet() != nullptr || shareSheet() != nullptr;
        EXPECT_EQ(answered, c.answered);
        // Both kinds of sheet are cleared and the loop moves on before the next case, because a
        // sheet still up would count as an answer to the following message.
        if (auto sheet = payWaySheet()) sheet->pressActionWithTitle("取消");
        PopupHelper::sharedInstance()->resetForTesting();
        core::RunLoop::main().advance(1);
    }
}

TEST_F(BasisWebVCTest, APaidNoblePurchaseUpdatesTheUserAndLeavesTheScreen) {
    logIn("1001");
    auto screen = show(BasisWebVC::initWithURL(kNoblePage));
    ASSERT_TRUE(waitForPayWays(screen));
    // Starts counting after login and page load, so the single update expected below must come
    // from the payment.
    auto updates = NotificationCounter::observing(kUserUpdateUserInformationNTSNames);

    screen->webView()->simulateScriptMessage(kWebNoblePurchaseMessageName, {{"extra", "guizhu_3"}, {"price", 68}},
                                             appMainFrame());
    auto sheet = payWaySheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->pressActionWithTitle("支付宝"));
    // Choosing a way first requests an order from the server; the order reaches the Alipay kit
    // when the answer is back, hence the wait.
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !kits::AlipaySDK::defaultService().paidOrders().empty(); }));
    auto orders = requestsFor("App.Pay.Order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].parameter("type"), "noble");
    EXPECT_EQ(orders[0].parameter("extra"), "guizhu_3");
    EXPECT_TRUE(isShown(screen)) << "the screen waits for the payment's result";

    // Stands for the return from the payment. The model then asks the server once whether the
    // payment succeeded, and on success the user update is posted and the screen leaves.
    core::NotificationCenter::defaultCenter().post(kQueryUserPayResultNTSNames);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !isShown(screen); }));
    EXPECT_EQ(updates->count, 1);
    auto model = std::dynamic_pointer_cast<PayWayModel>(screen->payWay());
    ASSERT_TRUE(model);
    // The model has stopped listening once the result is in, so a later post of the same
    // notification does not start a second query for this purchase.
    EXPECT_FALSE(model->isObservingPayResult());
    EXPECT_EQ(requestsFor("App.Pay.queryPaySuccess").size(), 1u);
}

TEST_F(BasisWebVCTest, ShareLinkAddsTheEscapedUserToTheQuery) {
    struct Case {
        std::string userid, url, link;
    };
    // The user is added with "?" when the address has no query and with "&" when it has one, and
    // goes before a "#" part, where it still belongs to the query. Escaping turns & into %26, =
    // into %3D and a space into %20, so the id 7&admin=1 x remains one value and adds no
    // parameter.
    const std::vector<Case> cases = {
        {"1001", "https://m.vyxlive.example/share", "https://m.vyxlive.example/share?uid=1001"},
        {"1001", "https://m.vyxlive.example/share?room=8", "https://m.vyxlive.example/share?room=8&uid=1001"},
        {"1001", "https://m.vyxlive.example/share#top", "https://m.vyxlive.example/share?uid=1001#top"},
        {"7&admin=1 x", "https://m.vyxlive.example/share", "https://m.vyxlive.example/share?uid=7%26admin%3D1%20x"},
    };
    // One screen serves all the cases although the user changes under it: unlike the cookie
    // script, the link takes the user logged in when the message arrives.
    auto screen = showPage(kHelpPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " " + c.userid);
        logIn(c.userid);
        screen->webView()->simulateScriptMessage(kWebShareMessageName,
                                                 {{"title", "贵族"}, {"dec", "来看看"}, {"url", c.url}}, appMainFrame());
        auto sheet = shareSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->shareTitle(), "贵族");
        EXPECT_EQ(sheet->shareDesc(), "来看看");
        EXPECT_EQ(sheet->shareURL(), c.link);
        // Without this, the next case could read the old sheet and pass or fail on the wrong link.
        PopupHelper::sharedInstance()->resetForTesting();
    }
}

// --- Navigations ---

TEST_F(BasisWebVCTest, LinksToOtherAppsOpenThemWhenInstalled) {
    // opened says whether the address was handed to the system, and stays whether the web screen
    // is still on top afterwards.
    struct Case {
        std::string url;
        std::set<std::string> installed;
        ui::NavigationActionPolicy policy;
        bool opened, stays;
    };
    using Policy = ui::NavigationActionPolicy;
    // A phone call leaves the web screen in place, while opening a payment app also closes it. If
    // the app is not installed, the navigation is allowed and nothing opens. The last case has
    // "weixin" in its query with that app installed: only the scheme counts.
    const std::vector<Case> cases = {
        {"tel:4008006688", {"tel"}, Policy::Cancel, true, true},
        {"weixin://wap/pay?prepayid=1", {"weixin"}, Policy::Cancel, true, false},
        {"alipays://platformapi/startapp?appId=1", {"alipays"}, Policy::Cancel, true, false},
        {"alipay://platformapi/startapp?appId=1", {"alipay"}, Policy::Cancel, true, false},
        {"weixin://wap/pay?prepayid=1", {}, Policy::Allow, false, true},
        {"alipays://platformapi/startapp", {}, Policy::Allow, false, true},
        {"tel:4008006688", {}, Policy::Allow, false, true},
        {"https://m.vyxlive.example/next?weixin=1", {"weixin"}, Policy::Allow, false, true},
    };
    auto& application = ui::Application::sharedApplication();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + (c.installed.empty() ? " (not installed)" : ""));
        application.setInstalledSchemes(c.installed);
        auto screen = showPage(kHelpPage);
        // The list of opened addresses grows across the cases, so each case compares with the
        // length before its own navigation.
        const auto openedBefore = application.openedURLs().size();

        EXPECT_EQ(screen->webView()->simulateNavigationAction(c.url), c.policy);
        EXPECT_EQ(application.openedURLs().size() - openedBefore, c.opened ? 1u : 0u);
        EXPECT_EQ(isShown(screen), c.stays);
        // Removes the screen in the cases where it stayed, so each case starts from the root.
        navigation->popToRootViewControllerAnimated(false);
    }
}

// The marker counts in the path as well as in the query, and on a host other than the app's;
// "paying" is not enough.
TEST_F(BasisWebVCTest, PayFinishedMarkerAnywhereInTheAddressReportsThePaymentAndLeaves) {
    struct Case {
        std::string url;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"https://pay.example/h5/payfinished", true},
        {"https://pay.example/return?state=payfinished&order=1", true},
        {"https://pay.example/return?state=paying", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto results = NotificationCounter::observing(kQueryUserPayResultNTSNames);
        auto screen = showPage("https://pay.example/h5/index");
        // No finished load is simulated: the decision about the address alone reports the result
        // and closes the screen.
        screen->webView()->simulateNavigationAction(c.url);
        EXPECT_EQ(results->count, c.finished ? 1 : 0);
        EXPECT_EQ(isShown(screen), !c.finished);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(BasisWebVCTest, BackWalksThePageHistoryBeforeLeavingAndHistoryHoldsTheSwipe) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::NavigationController>()> makeStack;
    };
    // The two stacks can differ in which swipe leaves a screen: the full-screen gesture or the
    // system's edge swipe. Page history has to block whichever one is active.
    const std::vector<Case> cases = {
        {"the app's stack", [] { return BasisNavigationVC::sharedInstanceRoot(BasisVC::create()); }},
        {"a plain stack", [] { return ui::NavigationController::create(BasisVC::create()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stack = c.makeStack();
        mainWindow()->setRootViewController(stack);
        // Read before the push, because the screen changes this setting while its page has history
        // and must later restore exactly this value.
        const bool edgeSwipe = stack->isInteractivePopGestureEnabled();
        auto screen = BasisWebVC::initWithURL(kHelpPage);
        stack->pushViewController(screen, false);
        const auto& web = screen->webView();
        web->simulateFinishNavigation();
        // True if either gesture could pop the screen. The full-screen one counts only while the
        // stack has it on and this screen has not opted out, so both conditions are read afresh at
        // each call.
        auto swipeLeaves = [&] {
            return stack->isInteractivePopGestureEnabled() ||
                   (kits::FullscreenPopGesture::isEnabled(*stack) &&
                    !kits::FullscreenPopGesture::isInteractivePopDisabled(*screen));
        };
        EXPECT_TRUE(swipeLeaves());

        // A second page gives the history an entry to step back to, and that is what turns the
        // swipes off.
        web->simulateNavigationAction("https://m.vyxlive.example/help/2");
        web->simulateFinishNavigation();
        EXPECT_FALSE(swipeLeaves()) << "a swipe must not skip the page's history";

        // The first back step moves within the page history and the screen stays. The second,
        // below, finds no history left and pops the screen.
        screen->goBackLastVc();
        EXPECT_EQ(web->URL(), kHelpPage);
        EXPECT_EQ(stack->topViewController(), screen);
        web->simulateFinishNavigation();
        EXPECT_TRUE(swipeLeaves());
        EXPECT_EQ(stack->isInteractivePopGestureEnabled(), edgeSwipe) << "the edge swipe is back as it was";

        screen->goBackLastVc();
        EXPECT_NE(stack->topViewController(), screen);
    }
}

TEST_F(BasisWebVCTest, SearchPageHoldsTheFullScreenSwipeWhileShown) {
    struct Case {
        std::string url;
        bool holds;
    };
    // The search page is matched by its whole address, so the same page with a query leaves the
    // swipe on.
    const std::vector<Case> cases = {{kSearchPage, true}, {std::string(kSearchPage) + "?q=1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto screen = showPage(c.url);
        // The gesture is switched off for the whole stack, not just for this screen, so it has to
        // come back when the screen goes or the other screens would lose it.
        EXPECT_EQ(kits::FullscreenPopGesture::isEnabled(*navigation), !c.holds);
        screen->goBackLastVc();
        // Gives the pop time to end before the stack's gesture is read.
        core::RunLoop::main().advance(1);
        EXPECT_TRUE(kits::FullscreenPopGesture::isEnabled(*navigation));
    }
}

// --- Loading state ---

TEST_F(BasisWebVCTest, TitleAndLoadingBarFollowThePage) {
    auto screen = show(BasisWebVC::initWithURL(kHelpPage));
    const auto& web = screen->webView();
    const auto& bar = screen->progressView();
    struct Step {
        double progress;
        bool hidden;
        double shown;
    };
    // The bar hides and returns to 0 at exactly 1.0; 0.99 still shows. The last step starts a new
    // load on the same screen and must bring the bar back.
    const std::vector<Step> steps = {{0.3, false, 0.3}, {0.99, false, 0.99}, {1.0, true, 0}, {0.5, false, 0.5}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.progress);
        web->simulateProgress(step.progress);
        EXPECT_EQ(bar->isHidden(), step.hidden);
        EXPECT_EQ(bar->progress(), step.shown);
    }

    // The progress steps, a full load among them, have not touched the title; it waits for the
    // page's own.
    EXPECT_EQ(screen->navigationItem()->title(), kWebLoadingTitle);
    web->simulateTitleChange("贵族特权");
    EXPECT_EQ(screen->navigationItem()->title(), "贵族特权");
}

TEST_F(BasisWebVCTest, PullDownReloadsAndStopsWhenTheLoadEnds) {
    struct Case {
        const char* name;
        std::function<void(ui::WebView&)> end;
    };
    // A load can end through three different callbacks, and each has to stop the pull-down
    // control. Committing first makes the page count as arrived, so the failure takes the later of
    // the two failure routes.
    const std::vector<Case> cases = {
        {"finished", [](ui::WebView& web) { web.simulateFinishNavigation(); }},
        {"failed before arriving", [](ui::WebView& web) { web.simulateFailNavigation({-1009, "offline"}); }},
        {"failed after arriving",
         [](ui::WebView& web) {
             web.simulateCommitNavigation();
             web.simulateFailNavigation({-1001, "timed out"});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first load is finished beforehand and the screen is new in each case, so the reload
        // count of 1 and the loading state come from the pull.
        auto screen = showPage(kHelpPage);
        const auto& web = screen->webView();
        auto header = kits::RefreshHeader::of(*web->scrollView());
        ASSERT_TRUE(header);
        header->simulatePull();
        EXPECT_EQ(web->reloadCount(), 1);
        EXPECT_TRUE(web->isLoading());
        c.end(*web);
        EXPECT_FALSE(header->isRefreshing());
    }
}

// The page's script is held until the completion handler runs, so the handler must be called in
// every outcome: after the button is pressed, or at once when the alert cannot be presented.
TEST_F(BasisWebVCTest, APageAlertWaitsForConfirmation) {
    auto screen = showPage(kHelpPage);
    bool returned = false;
    screen->webView()->simulateScriptAlert("余额不足", appMainFrame(), [&] { returned = true; });
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "余额不足");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_FALSE(returned);
    EXPECT_TRUE(alert->pressActionWithTitle("确定"));
    EXPECT_TRUE(returned);
    // Lets the first alert go away, so that the one presented next is what covers the screen.
    core::RunLoop::main().advance(1);

    // Something else already covers the screen: the page must not wait for an alert it never gets.
    navigation->presentViewController(ui::AlertController::create("", "", ui::AlertControllerStyle::Alert), false);
    bool returnedWhileCovered = false;
    screen->webView()->simulateScriptAlert("再试一次", appMainFrame(), [&] { returnedWhileCovered = true; });
    EXPECT_TRUE(returnedWhileCovered);
}

// --- Release ---

TEST_F(BasisWebVCTest, ALeftScreenIsReleasedWithItsPaymentModelThoughItsWebViewLives) {
    logIn("1001");
    auto screen = show(BasisWebVC::initWithURL(kNoblePage));
    ASSERT_TRUE(waitForPayWays(screen));
    // Copies the shared pointer, where other tests take a reference: a reference would point into
    // the screen, which is gone by the time the web view is used below.
    auto web = screen->webView();
    web->simulateFinishNavigation();
    // The second page gives the screen history, so its changes to the stack's swipe are part of
    // what must not keep it alive.
    web->simulateNavigationAction("https://m.vyxlive.example/guizhu/detail");
    web->simulateFinishNavigation();
    // A payment under way holds the screen's result block.
    web->simulateScriptMessage(kWebNoblePurchaseMessageName, {{"extra", "guizhu_3"}, {"price", "68"}}, appMainFrame());
    ASSERT_TRUE(payWaySheet());
    payWaySheet()->pressActionWithTitle("取消");
    // Weak pointers are taken while both objects still exist; strong ones would hold up the very
    // release being tested.
    std::weak_ptr<BasisWebVC> weakScreen = screen;
    std::weak_ptr<WebPayWay> weakPayWay = screen->payWay();

    // Two back steps are needed: the first returns to the noble page, the second leaves the
    // screen.
    screen->goBackLastVc();
    web->simulateFinishNavigation();
    screen->goBackLastVc();
    ASSERT_FALSE(isShown(screen));
    // The stack may hold the screen until its transition has ended, so the loop runs before the
    // test drops its own pointer.
    core::RunLoop::main().advance(1);
    screen.reset();

    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPayWay.expired());
    // The web view outlives the screen, so its delegate must read as empty and its message handler
    // as absent, not as a dangling pointer.
    EXPECT_FALSE(web->navigationDelegate());
    EXPECT_FALSE(web->simulateScriptMessage(kWebNoblePurchaseMessageName, nullptr, appMainFrame()));
    // Passes by not crashing: a progress observer left behind would run on the released screen.
    web->simulateProgress(0.4);  // nobody listens any more
}

}  // namespace vyx::basis_web_vc_test
