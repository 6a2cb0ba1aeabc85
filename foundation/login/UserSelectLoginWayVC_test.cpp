/*
 * Drives the login screen through a launched app: taps go in as user input, WeChat's answers come
 * in as URLs, and replies come from a local OAuth server and the app server of the base fixture.
 * Assertions then look at the requests those servers received, the tips in the window and the root
 * screen. The main run loop has to be turned by hand, with drain for queued work, advance for
 * animations and tips, and runUntil for network replies. A small second fixture covers a phone
 * without WeChat, with no launch and no server.
 */
#include "foundation/login/UserSelectLoginWayVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/OAuthServer.h"
#include "foundation/app/AppDelegate.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ModalPopup.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/WXApi.h"
#include "platform/store/Settings.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "testing/AppServerTest.h"

namespace vyx::user_select_login_way_vc_test {

// Written out again because the screen's constant sits in its .cpp; a changed service name there
// makes these tests fail.
constexpr const char* kLoginService = "App.Login.Wechatlogin";

// The real app delegate, without the guide pages and launch-time downloads that would cover
// the screen or talk to the server beside the login.
class QuietAppDelegate : public AppDelegate {
protected:
    void addWecomeVC() override {}
    void queryLaunchResources() override {}
    void initThirdLibs() override {}
};

class UserSelectLoginWayVCTest : public vyx::testing::AppServerTest {
protected:
    // Order matters. WeChat must count as installed before the launch, since the screen reads that
    // once while building its button. The OAuth server must be started before its address can go
    // into the settings. The last assertion stops a test whose launch did not end on the login
    // screen, so the bodies can use loginWay() without a check.
    void SetUp() override {
        AppServerTest::SetUp();
        kits::WXApi::simulateAppInstalled(true);
        ASSERT_TRUE(oauth.start());
        auto settings = store::Settings::current();
        settings.wechatOAuthBaseURL = oauth.baseURL();
        store::Settings::setCurrent(settings);
        auto& app = ui::Application::sharedApplication();
        app.setDelegate(delegate);
        app.launch();
        core::RunLoop::main().drain();
        ASSERT_TRUE(loginWay());
    }

    // Takes the bottom of the stack, not the top, so a page pushed over the login screen does not
    // change the answer. Null when the window's root is not a BasisNavigationVC or its stack is
    // empty.
    ui::ViewControllerPtr rootScreen() const {
        auto navigation = std::dynamic_pointer_cast<BasisNavigationVC>(delegate->window()->rootViewController());
        return navigation && !navigation->viewControllers().empty() ? navigation->viewControllers().front() : nullptr;
    }
    // Null once another screen has become the root, as after a login, so it also serves as the
    // check that the user is still logged out.
    std::shared_ptr<UserSelectLoginWayVC> loginWay() const {
        return std::dynamic_pointer_cast<UserSelectLoginWayVC>(rootScreen());
    }

    // Stores the consent up front, so a granted code goes straight to the exchange without the
    // panel.
    static void agreeBeforehand() { store::UserDefaults::standard().setBool(true, kResiterReadAgreementKey); }

    // Taps WeChat login and answers as the WeChat app does, through the app's URL.
    // Returns whether the loading indicator showed as the answer came back, before any reply
    // from the network could have been handled.
    bool loginWithWechat(const std::string& answerQuery) {
        ui::input::tap(loginWay()->wechatLoginBtn());
        ui::Application::sharedApplication().receiveURL(store::Settings::current().wechatAppID + "://oauth?" +
                                                        answerQuery);
        const bool loading = loadingShows();
        // Handles what is queued now; a test that needs a network reply goes on with runUntil.
        core::RunLoop::main().drain();
        return loading;
    }

    // The texts of the tips now in the app's window.
    std::vector<std::string> tips() const {
        std::vector<std::string> texts;
        for (const auto& view : delegate->window()->subviews()) {
            auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view);
            // The loading indicator is a ProgressHUD in the same window, and only its tag tells it
            // from a tip.
            if (!hud || hud->tag() == HUDShow::kHUDQueryTag) continue;
            // A tip may carry its text in either label; the details label wins when it is filled.
            texts.push_back(hud->detailsLabel()->text().empty() ? hud->label()->text() : hud->detailsLabel()->text());
        }
        return texts;
    }
    bool loadingShows() const { return delegate->window()->viewWithTag(HUDShow::kHUDQueryTag) != nullptr; }

    // googletest builds a new fixture for each test, so the delegate and the OAuth server's
    // request list start fresh.
    std::shared_ptr<QuietAppDelegate> delegate = std::make_shared<QuietAppDelegate>();
    devserver::OAuthServer oauth;
};

// Follows one login from the first tap to the home screen, with no consent stored, and checks each
// request on the way for its order and values.
TEST_F(UserSelectLoginWayVCTest, FirstWechatLoginAsksForTheAgreementThenLandsOnAFreshHomeStack) {
    auto screen = loginWay();
    auto firstNavigation = screen->navigationController();
    EXPECT_FALSE(screen->wechatLoginBtn()->isHidden());

    ui::input::tap(screen->wechatLoginBtn());
    ASSERT_EQ(kits::WXApi::sentRequests().size(), 1u);
    auto auth = std::dynamic_pointer_cast<kits::SendAuthReq>(kits::WXApi::sentRequests().back());
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->scope, "snsapi_userinfo,snsapi_base");
    EXPECT_EQ(auth->state, "0744");
    EXPECT_EQ(auth->openID, store::Settings::current().wechatAppID);
    EXPECT_EQ(delegate->wechatOpenSoureDelegate(), screen);

    // The code contains a plus sign and a slash on purpose, to show further down that it is
    // encoded again for the exchange.
    ui::Application::sharedApplication().receiveURL(store::Settings::current().wechatAppID +
                                                    "://oauth?code=0a1b+2c/3&state=0744");
    core::RunLoop::main().drain();
    auto& popup = kits::ModalPopup::shared();
    ASSERT_TRUE(popup.isShowing()) << "the agreement comes before any request";
    EXPECT_EQ(popup.contentView(), screen->agreementPopupView());
    EXPECT_TRUE(oauth.requests().empty());
    // Drops the test's own reference, so that from here the screen lives only through the app and
    // the pending completions, as it does in real use.
    screen.reset();

    ui::input::tap(loginWay()->agreeBtn());
    EXPECT_TRUE(store::UserDefaults::standard().boolForKey(kResiterReadAgreementKey));
    // The login state changes in the completion of the last request; the drain after it lets the
    // queued change of root screen happen before it is inspected.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return UserInfo::sharedUserInfo()->isLoginState; }));
    core::RunLoop::main().drain();

    auto requests = oauth.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/sns/oauth2/access_token");
    EXPECT_EQ(requests[0].parameter("code"), "0a1b+2c/3") << "the same code, without a second trip to WeChat";
    // Checks the raw target as well as the parsed value: an unencoded plus sign in a query is
    // commonly read as a space, which would turn the code into a different one.
    EXPECT_NE(requests[0].target.find("code=0a1b%2B2c%2F3&"), std::string::npos) << requests[0].target;
    EXPECT_EQ(requests[0].parameter("appid"), store::Settings::current().wechatAppID);
    EXPECT_EQ(requests[0].parameter("grant_type"), "authorization_code");
    EXPECT_EQ(requests[1].path, "/sns/userinfo");
    // The server was given no other account, so a default-built one holds the values it answers
    // with.
    const devserver::WechatAccount account;
    EXPECT_EQ(requests[1].parameter("access_token"), account.accessToken);
    EXPECT_EQ(requests[1].parameter("openid"), account.openid);
    // Still one authorization request, so agreeing went on with the kept code.
    EXPECT_EQ(kits::WXApi::sentRequests().size(), 1u);

    auto logins = requestsFor(kLoginService);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].parameter("unionid"), account.unionid);
    EXPECT_EQ(logins[0].parameter("nickname"), account.nickname);
    EXPECT_EQ(logins[0].parameter("headimgurl"), account.headimgurl);
    EXPECT_EQ(logins[0].parameter("openid"), account.openid);
    EXPECT_EQ(logins[0].parameter("access_token"), account.accessToken);

    EXPECT_EQ(VyxHttpClient::userLoginToken(), "wx-login-token-8f3c21");
    EXPECT_EQ(UserInfo::sharedUserInfo()->userid, "100286");
    auto home = rootScreen();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->className(), "HomePageVC");
    EXPECT_NE(home->navigationController(), firstNavigation) << "the whole stack is replaced";
    EXPECT_EQ(home->navigationController()->viewControllers().size(), 1u);
    // The new home's own loads show the indicator while they are out; once every reply is
    // in, none is left standing.
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_FALSE(loadingShows());
}

// Cancels once and tries again, to show that a refusal is not remembered as consent and that the
// earlier code is not used for the second try.
TEST_F(UserSelectLoginWayVCTest, CancellingTheAgreementSendsNothingAndTheNextTryAsksAgain) {
    auto& popup = kits::ModalPopup::shared();
    loginWithWechat("code=first&state=0744");
    ASSERT_TRUE(popup.isShowing());

    ui::input::tap(loginWay()->cancelBtn());
    // Gives the animated dismissal time to end before isShowing is read.
    core::RunLoop::main().advance(1);
    EXPECT_FALSE(popup.isShowing());
    EXPECT_FALSE(store::UserDefaults::standard().boolForKey(kResiterReadAgreementKey));

    loginWithWechat("code=second&state=0744");
    EXPECT_EQ(kits::WXApi::sentRequests().size(), 2u) << "a new code from WeChat";
    EXPECT_TRUE(popup.isShowing());
    // The second grant replaced the code left over from the cancelled try.
    EXPECT_EQ(loginWay()->successCode(), "second");
    // The popup is shared by the whole process, so it is closed here without animation rather than
    // left up when the test ends.
    popup.dismiss(false);

    EXPECT_TRUE(oauth.requests().empty());
    EXPECT_TRUE(requestsFor(kLoginService).empty());
    EXPECT_FALSE(loadingShows());
}

// Both answers carry an empty code, which must never reach the exchange.
TEST_F(UserSelectLoginWayVCTest, RefusedOrCancelledInWechatShowsTheTipAndSendsNothing) {
    struct Case {
        const char* answer;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"code=&state=0744&ret=-4", "您已拒绝微信登录"},
        {"code=&state=0744&ret=-2", "您已取消微信登录"},
    };
    // The round with consent is the stricter one: without the panel in between, an empty code
    // passed on would go straight to the OAuth server. It has to come second, because nothing in
    // the loop clears the consent.
    for (bool agreed : {false, true}) {
        if (agreed) agreeBeforehand();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.answer) + (agreed ? " after agreeing" : ""));
            loginWithWechat(c.answer);
            // Compares the whole list, so a leftover or second tip fails too.
            EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
            EXPECT_FALSE(kits::ModalPopup::shared().isShowing());
            EXPECT_FALSE(loadingShows());
            core::RunLoop::main().advance(2);  // the tip goes
        }
    }
    EXPECT_TRUE(oauth.requests().empty());
    EXPECT_TRUE(requestsFor(kLoginService).empty());
    EXPECT_FALSE(UserInfo::sharedUserInfo()->isLoginState);
}

// Breaks one step of the chain at a time and expects the indicator to go, one matching tip to show
// and the app server to see no login.
TEST_F(UserSelectLoginWayVCTest, OAuthFailuresEndWithATipAndNoLogin) {
    using Endpoint = devserver::OAuthServer::Endpoint;
    using Failure = devserver::OAuthServer::Failure;
    struct Case {
        const char* name;
        Endpoint endpoint;
        Failure failure;
        // How far the chain got: 1 means it stopped at the exchange, 2 means the user information
        // was asked for as well.
        size_t oauthRequests;
        std::string tip;
    };
    // The tip tells the two kinds of failure apart. A server error counts as no reply and gives
    // the login-failed tip, while an error reply or a body that is not JSON does arrive, yields no
    // token and gives the authorization tip.
    const std::vector<Case> cases = {
        {"exchange fails in transport", Endpoint::AccessToken, Failure::ServerError, 1, "微信登录失败,请重试!"},
        {"exchange refuses the code", Endpoint::AccessToken, Failure::ErrorReply, 1, "微信授权失败,请重试!"},
        {"exchange answers no JSON", Endpoint::AccessToken, Failure::NotJson, 1, "微信授权失败,请重试!"},
        {"user information fails in transport", Endpoint::UserInfo, Failure::ServerError, 2, "微信登录失败,请重试!"},
    };
    agreeBeforehand();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case makes its request count start at zero; the settings are then
        // pointed at it in place of the fixture's server.
        devserver::OAuthServer failing;
        failing.setFailure(c.endpoint, c.failure);
        ASSERT_TRUE(failing.start());
        auto settings = store::Settings::current();
        settings.wechatOAuthBaseURL = failing.baseURL();
        store::Settings::setCurrent(settings);

        EXPECT_TRUE(loginWithWechat("code=c0de&state=0744"));
        // The indicator was just seen to be up, so this wait ends when a failure branch takes it
        // down. The tip is shown in that same completion and is already there to read.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !loadingShows(); }));
        EXPECT_EQ(failing.requests().size(), c.oauthRequests);
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        // Lets the tip disappear, or it would be counted in the next case.
        core::RunLoop::main().advance(2);
    }
    EXPECT_TRUE(requestsFor(kLoginService).empty());
    EXPECT_FALSE(UserInfo::sharedUserInfo()->isLoginState);
    EXPECT_TRUE(loginWay());
}

// The exchange insists only on access_token and openid, so a missing unionid must pass through as
// an empty parameter instead of stopping the login.
TEST_F(UserSelectLoginWayVCTest, AnAccountWithoutUnionidStillLogsInWithAnEmptyOne) {
    agreeBeforehand();
    devserver::WechatAccount account;
    account.unionid.clear();
    oauth.setAccount(account);

    loginWithWechat("code=c0de&state=0744");
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return UserInfo::sharedUserInfo()->isLoginState; }));
    auto logins = requestsFor(kLoginService);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].parameter("unionid"), "");
}

TEST_F(UserSelectLoginWayVCTest, TheBarHidesExactlyWhileTheLoginWayScreenShows) {
    auto screen = loginWay();
    auto navigation = screen->navigationController();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // A plain BasisVC stands for any other screen. Without animation the delegate's effect on the
    // bar can be read right after the push, and the pop checks the way back.
    navigation->pushViewController(BasisVC::create(), false);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(UserSelectLoginWayVCTest, ThePhoneButtonOpensThePhoneLoginPage) {
    auto screen = loginWay();
    ui::input::tap(screen->phoneActionBtn());
    // Lets the animated push finish before the top of the stack is read.
    core::RunLoop::main().advance(1);
    auto top = screen->navigationController()->topViewController();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->className(), "UserLoginVC");
}

TEST_F(UserSelectLoginWayVCTest, ThePrivacyButtonOpensThePrivacyPageByName) {
    // Saving after the launch is enough, because the screen looks the address up at the tap and
    // not when it is built.
    ASSERT_TRUE(URLModel::modelWithDictionary({{"privacy", {{"typename", "隐私"}, {"test", "https://m.vyxlive.example/privacy"}}}})
                    ->saveAPPH5URL());
    auto screen = loginWay();
    ui::input::tap(screen->readServiceBtn());
    core::RunLoop::main().advance(1);
    auto web = std::dynamic_pointer_cast<BasisWebVC>(screen->navigationController()->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURLString(), "https://m.vyxlive.example/privacy");
}

// Feeds the same address to both pages, so the agreement's check and the web screen's handling are
// tested side by side with one web address and several that are not.
TEST_F(UserSelectLoginWayVCTest, TheAgreementAndPrivacyPagesLoadOnlyWebAddresses) {
    struct Case {
        const char* address;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"https://m.vyxlive.example/page", true},
        {"javascript:alert(document.cookie)", false},
        {"file:///etc/passwd", false},
        {"tel:10086", false},
        {"weixin://dl/business", false},
    };
    auto screen = loginWay();
    auto navigation = screen->navigationController();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        ASSERT_TRUE(URLModel::modelWithDictionary({{"regist", {{"typename", "注册协议"}, {"test", c.address}}},
                                                   {"privacy", {{"typename", "隐私"}, {"test", c.address}}}})
                        ->saveAPPH5URL());
        // The agreement's web view is built once and collects its loads over the cases, so only
        // the difference counts. The web screen is new at each tap, which is why its count below
        // is simply 1 or 0.
        const size_t agreementLoads = screen->agreementWebView()->loadedRequests().size();
        loginWithWechat("code=c1&state=0744");
        ASSERT_TRUE(kits::ModalPopup::shared().isShowing());
        EXPECT_EQ(screen->agreementWebView()->loadedRequests().size(), agreementLoads + (c.loads ? 1 : 0));
        // Cancelling closes the panel and keeps the consent unset, so the next case is asked
        // again.
        ui::input::tap(screen->cancelBtn());
        core::RunLoop::main().advance(1);

        ui::input::tap(screen->readServiceBtn());
        core::RunLoop::main().advance(1);
        auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
        ASSERT_TRUE(web);
        EXPECT_EQ(web->webView()->loadedRequests().size(), c.loads ? 1u : 0u);
        // Returns to the login screen, so the next case starts from the same stack.
        navigation->popViewControllerAnimated(false);
    }
    EXPECT_TRUE(oauth.requests().empty());
}

// Needs neither a server nor a launched app, so it uses the plainer base fixture and makes the
// screen itself.
class UserSelectLoginWayVCWithoutWechatTest : public vyx::testing::AppTest {};

TEST_F(UserSelectLoginWayVCWithoutWechatTest, HidesTheWechatButton) {
    kits::WXApi::resetForTesting();
    auto screen = UserSelectLoginWayVC::create();
    // Asking for the view is what loads it; until then the button pointers are null.
    screen->view();
    EXPECT_TRUE(screen->wechatLoginBtn()->isHidden());
    EXPECT_FALSE(screen->phoneActionBtn()->isHidden());
}

}  // namespace vyx::user_select_login_way_vc_test
