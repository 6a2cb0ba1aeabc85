/*
 * Exercises the shop popup on its own, without a room, by simulating what its web view would
 * report: navigations, progress, script messages and pulls. The table-driven tests build the
 * accepted and the refused cases side by side. Login state and the list of opened links belong to
 * the whole app, so tests set the login before creating a popup and compare link counts before and
 * after each message.
 */
#include "liveroom/overlays/LiveRoomStoreView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/StringHelpers.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "testing/MainWindowTest.h"

namespace vyx::live_room_store_view_test_cpp {

constexpr const char* kShopPage = "https://m.vyxlive.example/shop/10086";

// Read from the settings at each use, so the simulated frames match the host that the popup itself
// checks.
const std::string& webHost() { return store::Settings::current().webHost; }

class ShopPopupTest : public testing::MainWindowTest {
protected:
    // The cookie script is fixed when the popup is created, so a test must settle the login before
    // calling this.
    std::shared_ptr<LiveRoomStoreView> openShop() {
        auto shop = LiveRoomStoreView::init();
        shop->setWebURLString(kShopPage);
        return shop;
    }
    static size_t opened() { return ui::Application::sharedApplication().openedURLs().size(); }
};

TEST_F(ShopPopupTest, TheCookieScriptDropsItsFinalSemicolonOnlyForSeveralCookies) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> cookies;
        std::string script;
    };
    // One cookie keeps its final semicolon and two lose only the last one, whichever order they
    // come in. The order given is the order written, and no cookies give an empty script.
    const std::vector<Case> cases = {
        {{{"platform", "app"}}, "document.cookie = 'platform=app; Secure';"},
        {{{"userid", "X"}, {"platform", "app"}}, "document.cookie = 'userid=X; Secure';document.cookie = 'platform=app; Secure'"},
        {{{"platform", "app"}, {"userid", "X"}}, "document.cookie = 'platform=app; Secure';document.cookie = 'userid=X; Secure'"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LiveRoomStoreView::cookieScriptWith(c.cookies), c.script);
}

TEST_F(ShopPopupTest, OnlyAWebAddressIsLoaded) {
    struct Case {
        const char* url;
        bool loads;
    };
    const std::vector<Case> cases = {
        {kShopPage, true},
        {"http://m.vyxlive.example/shop", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"weixin://dl/business", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new popup for each case starts with no loaded requests, so the count is exactly 1 or
        // 0. The address is stored in both outcomes.
        auto shop = LiveRoomStoreView::init();
        shop->setWebURLString(c.url);
        EXPECT_EQ(shop->webURLString(), c.url);
        EXPECT_EQ(shop->webView()->loadedRequests().size(), c.loads ? 1u : 0u);
    }
}

TEST_F(ShopPopupTest, TheAppsHttpsPagesGetTheUsersCookiesAndOtherPagesNone) {
    struct Case {
        const char* what;
        std::string userid;
        std::string script;
    };
    // Logged out, only "platform" is left, so the script keeps its semicolon; logged in, there are
    // two cookies and the final one goes.
    const std::vector<Case> cases = {
        {"logged out", "", "document.cookie = 'platform=app; Secure';"},
        {"logged in", "20009",
         "document.cookie = 'userid=" + StringHelpers::zyq_encryptWithAES("20009") + "; Secure';document.cookie = 'platform=app; Secure'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The logout is explicit, so this case does not depend on what ran before it.
        if (c.userid.empty()) {
            UserInfo::logoutApp();
        } else {
            ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", c.userid}}, 1));
        }
        auto shop = openShop();
        const auto& web = shop->webView();
        // The app's https page and its https frame receive the script, which makes the two
        // injections counted below. The other host's frame, the plain-http frame and the later
        // plain-http page add none.
        web->simulateNavigationAction("https://" + webHost() + "/shop/10086", {true, webHost(), "https"});
        web->simulateNavigationAction("https://" + webHost() + "/frame", {false, webHost(), "https"});
        web->simulateNavigationAction("https://shop.example/", {false, "shop.example", "https"});
        // The frame is described as https here too, so it is the address requested that rules this
        // one out.
        web->simulateNavigationAction("http://" + webHost() + "/frame", {false, webHost(), "https"});
        web->simulateFinishNavigation();
        web->simulateNavigationAction("http://" + webHost() + "/shop/10087", {true, webHost(), "https"});
        web->simulateFinishNavigation();
        const auto& injected = web->injectedScripts();
        ASSERT_EQ(injected.size(), 2u) << "another host's frame and plain-http pages get nothing";
        for (const auto& run : injected) EXPECT_EQ(run.script.source, c.script);
    }
}

TEST_F(ShopPopupTest, OnlyAWebLinkFromTheMainFrameOfTheAppsPageLeavesTheApp) {
    auto shop = openShop();
    const auto& web = shop->webView();
    struct Case {
        const char* what;
        core::Json body;
        ui::FrameInfo frame;
        bool opens;
    };
    // Each refused case departs from the accepted first one in a single respect: the body, the
    // frame, the host or the scheme. The numbered links show which message got through.
    const std::vector<Case> cases = {
        {"https from the main frame", "https://item.example/1", {true, webHost(), "https"}, true},
        {"empty", "", {true, webHost(), "https"}, false},
        {"not a text", 7, {true, webHost(), "https"}, false},
        {"from a frame", "https://item.example/2", {false, webHost(), "https"}, false},
        {"from another host", "https://item.example/3", {true, "shop.example", "https"}, false},
        {"from a plain-http page of the app's host", "https://item.example/4", {true, webHost(), "http"}, false},
        {"a telephone number", "tel:10086", {true, webHost(), "https"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = opened();
        // True for refused messages as well: the message reaches the popup's handler, and the
        // refusal happens inside it.
        EXPECT_TRUE(web->simulateScriptMessage(kShopLinkMessageName, c.body, c.frame));
        core::RunLoop::main().drain();
        EXPECT_EQ(opened(), before + (c.opens ? 1 : 0));
    }
    // The newest opened link is still the first case's, so none of the later ones was opened.
    EXPECT_EQ(ui::Application::sharedApplication().openedURLs().back(), "https://item.example/1");
}

TEST_F(ShopPopupTest, FullProgressHidesTheBarAndAPullDownReloads) {
    auto shop = openShop();
    const auto& web = shop->webView();
    EXPECT_EQ(web->loadedRequests().back().url, kShopPage);
    web->simulateProgress(0.4);
    EXPECT_FALSE(shop->progressView()->isHidden());
    EXPECT_DOUBLE_EQ(shop->progressView()->progress(), 0.4);
    // Exactly 1 hides the bar and sets it back to 0, so the value read afterwards is 0, not 1.
    web->simulateProgress(1);
    EXPECT_TRUE(shop->progressView()->isHidden());
    EXPECT_DOUBLE_EQ(shop->progressView()->progress(), 0);
    web->simulateFinishNavigation();

    auto header = kits::RefreshHeader::of(*web->scrollView());
    ASSERT_TRUE(header);
    header->simulatePull();
    EXPECT_EQ(web->reloadCount(), 1);
    // Any progress below 1 brings the hidden bar back, here for the reload that the pull started.
    web->simulateProgress(0.1);
    EXPECT_FALSE(shop->progressView()->isHidden());
    // The end of the navigation is what stops the pull-down header; full progress plays no part in
    // it.
    web->simulateFinishNavigation();
    EXPECT_FALSE(header->isRefreshing());
}

TEST_F(ShopPopupTest, TheCloseButtonSlidesThePopupAwayAndDestroyingLetsThePageGo) {
    auto shop = openShop();
    shop->showStoreView();
    // Lets the slide-in finish before the button is tapped.
    core::RunLoop::main().advance(1);
    shop->closeBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    core::RunLoop::main().advance(1);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), nullptr);
    // A weak pointer, so the test does not keep the page alive itself. It expires only if
    // destroyAll() removes the last owners, both the popup's own pointer and its place among the
    // subviews.
    std::weak_ptr<ui::WebView> page = shop->webView();
    shop->destroyAll();
    EXPECT_TRUE(page.expired());
    EXPECT_TRUE(shop->isDestroyed());
}

}  // namespace vyx::live_room_store_view_test_cpp
