/*
 * Drives the account screen with simulated taps against a local app server and a local OAuth
 * server that plays WeChat's part. The fixture points the settings at the OAuth server, marks
 * WeChat as installed and logs in a user with nothing bound. Tests change that record or the
 * servers first and open the screen afterwards, since its labels are filled only once. bindWechat
 * then taps the row, feeds WeChat's answer to the app delegate and waits for the loading indicator
 * to go. The checks look at the recorded requests, the user record, the tips and the top screen.
 */
#include "usercenter/account/UserActionAccountSafeVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/OAuthServer.h"
#include "devserver/UserCentre.h"
#include "foundation/app/AppDelegate.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/login/UserSignSendMessageVC.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/WXApi.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Describe.h"
#include "platform/ui/Input.h"
#include "testing/SmsCodePageTest.h"

namespace vyx::user_action_account_safe_vc_test {

using devserver::OAuthServer;

constexpr const char* kAnchorToken = "anchor-token-20001";
constexpr const char* kBindService = "App.User.Bindphone";

class AccountSafeTest : public vyx::testing::SmsCodePageTest {
protected:
    // The order matters: the OAuth server has to run before its base URL is copied into the
    // settings, and the app is registered with the ID from those same settings.
    void SetUp() override {
        SmsCodePageTest::SetUp();
        userCentre = devserver::installUserCentre(*server_, filesFolder());
        ASSERT_TRUE(oauth.start());
        auto settings = store::Settings::current();
        settings.wechatOAuthBaseURL = oauth.baseURL();
        store::Settings::setCurrent(settings);
        kits::WXApi::registerApp(settings.wechatAppID, false);
        kits::WXApi::simulateAppInstalled(true);
        // bindWechat answers through this same delegate object, which is how the code gets back to
        // the screen.
        ui::Application::sharedApplication().setDelegate(appDelegate);
        logIn(core::Json::object());
    }

    // The demo anchor, with the record's fields changed by `fields`.
    static void logIn(const core::Json& fields) {
        // The defaults describe a user with nothing bound, and update() replaces just the fields
        // given: {"bindphone": "1"} turns that flag on and leaves bindwechat at "0".
        core::Json record = {{"userid", "20001"}, {"nickname", "主播小夏"}, {"bindphone", "0"}, {"mobile", ""},
                             {"bindwechat", "0"}, {"weixin_nickname", ""}};
        record.update(fields);
        UserInfo::insertLoginInfo(record, 1);
        // Kept as a constant so that a test can tell the app's own token from one found in
        // WeChat's reply.
        VyxHttpClient::saveUserLoginToken(kAnchorToken);
    }

    // Call logIn first when a test needs another record; a label already built does not follow
    // later changes.
    void open() {
        screen = UserActionAccountSafeVC::create();
        show(screen);
    }
    ui::ViewControllerPtr top() const { return navigation()->topViewController(); }

    // Taps the WeChat row and answers as WeChat does with a code; then waits for the binding
    // to end (the loading indicator gone).
    void bindWechat() {
        // Expects an open screen, an unbound WeChat account and the app marked as installed;
        // otherwise the tap sends no authorization request.
        ui::input::tap(screen->button(UserActionAccountSafeVC::kWechatTag));
        kits::SendAuthResp answer;
        answer.code = "c0de";
        answer.state = "0744";
        appDelegate->onResp(answer);
        // The screen raises the indicator before it sends the exchange, so it must be visible as
        // soon as onResp returns. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(loadingShows());
        EXPECT_NE(ui::describeScreen().find(kWechatBindingText), std::string::npos);
        ASSERT_TRUE(waitFor([&] { return !loadingShows(); }));
        settle();
        // Success pops the screen with an animation, so the run loop is moved on half a second
        // before a caller reads top().
        core::RunLoop::main().advance(0.5);
    }
    bool loadingShows() const { return mainWindow()->viewWithTag(HUDShow::kHUDQueryTag) != nullptr; }

    // WeChat's token and ids show nowhere: not in a tip, not on the screen.
    void expectNoWechatSecretsShown() const {
        // The description is taken once, so call this while a tip that should be searched is still
        // showing.
        const std::string shown = ui::describeScreen();
        const devserver::WechatAccount account;
        for (const auto& secret : {account.accessToken, account.openid, account.unionid,
                                   store::Settings::current().wechatAppSecret}) {
            EXPECT_EQ(shown.find(secret), std::string::npos) << "a WeChat credential is on the screen";
        }
    }

    std::shared_ptr<devserver::UserCentre> userCentre;
    OAuthServer oauth;
    // Created with the fixture, so it exists before SetUp hands it to the application.
    std::shared_ptr<AppDelegate> appDelegate = AppDelegate::create();
    std::shared_ptr<UserActionAccountSafeVC> screen;
};

TEST_F(AccountSafeTest, RowsShowWhatIsBoundAndOnlyUnboundRowsAct) {
    struct Case {
        const char* name;
        core::Json record;
        std::string phoneShown, wechatShown;
        // Compared with the class name of the top screen, so a row that does nothing has to leave
        // this screen on top.
        std::string phoneOpens;  // the class the phone row pushes, "" for none
        size_t wechatRequests;
    };
    const std::vector<Case> cases = {
        {"nothing bound", core::Json::object(), "未绑定", "未绑定", "UserSignBandPhoneVC", 1},
        {"both bound",
         {{"bindphone", "1"}, {"mobile", "13900139000"}, {"bindwechat", "1"}, {"weixin_nickname", "夏天"}},
         "13900139000",
         "夏天",
         "",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the requests sent by the previous case: the first case sends one, and the second
        // expects a count of 0. The registration and the installed flag are set again afterwards.
        kits::WXApi::resetForTesting();
        kits::WXApi::registerApp(store::Settings::current().wechatAppID, false);
        kits::WXApi::simulateAppInstalled(true);
        logIn(c.record);
        open();
        EXPECT_EQ(screen->phoneLabel()->text(), c.phoneShown);
        EXPECT_EQ(screen->wechatLabel()->text(), c.wechatShown);

        ui::input::tap(screen->button(UserActionAccountSafeVC::kPhoneTag));
        core::RunLoop::main().advance(1);
        EXPECT_EQ(top() == screen ? "" : top()->className(), c.phoneOpens);
        // Removes the page the phone row may have pushed, so that the WeChat row is tapped from
        // the same starting point in both cases.
        navigation()->popToViewController(screen, false);

        ui::input::tap(screen->button(UserActionAccountSafeVC::kWechatTag));
        EXPECT_EQ(kits::WXApi::sentRequests().size(), c.wechatRequests);
        // Authorization is asked of WeChat itself, so no page is pushed here even when a request
        // goes out.
        EXPECT_EQ(top(), screen);
    }
}

TEST_F(AccountSafeTest, ThePasswordRowOpensTheResetPage) {
    // A bound phone silences the phone row; the password row has to open its page all the same.
    logIn({{"bindphone", "1"}, {"mobile", "13900139000"}});
    open();
    ui::input::tap(screen->button(UserActionAccountSafeVC::kPasswordTag));
    core::RunLoop::main().advance(1);
    auto reset = std::dynamic_pointer_cast<UserSignSendMessageVC>(top());
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->sendKind(), UserSignSendMessageVC::kPasswordReset);
}

TEST_F(AccountSafeTest, WithoutWechatTheRowAsksToInstallItAndSendsNothing) {
    // Undoes the installed flag from SetUp. The user is unbound, so the tap gets past the bound
    // check and reaches the installation check.
    kits::WXApi::simulateAppInstalled(false);
    open();
    ui::input::tap(screen->button(UserActionAccountSafeVC::kWechatTag));
    EXPECT_EQ(tips(), std::vector<std::string>{kInstallWechatTip});
    EXPECT_TRUE(kits::WXApi::sentRequests().empty());
}

TEST_F(AccountSafeTest, AGrantedCodeBindsTheWechatAccountAndReturnsToSettings) {
    open();
    bindWechat();
    // at(0) throws when nothing was sent, so a missing request fails the test instead of reading
    // past the end.
    auto auth = std::dynamic_pointer_cast<kits::SendAuthReq>(kits::WXApi::sentRequests().at(0));
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->scope, "snsapi_userinfo,snsapi_base");
    EXPECT_EQ(auth->state, "0744");
    EXPECT_EQ(auth->openID, store::Settings::current().wechatAppID);

    const auto binds = requestsFor(kBindService);
    // One granted code must lead to exactly one binding call.
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].parameter("type"), "2");
    EXPECT_EQ(binds[0].parameter("nickname"), "微信用户");
    EXPECT_EQ(binds[0].parameter("city"), "深圳") << "every field of WeChat's user information";
    EXPECT_FALSE(binds[0].parameter("access_token")) << "the token is not part of WeChat's user information";

    const auto user = UserInfo::sharedUserInfo();
    EXPECT_EQ(user->bindwechat, "1");
    EXPECT_EQ(user->weixin_nickname, "微信用户");
    EXPECT_NE(top(), screen) << "the screen pops itself";
    EXPECT_FALSE(loadingShows());
    expectNoWechatSecretsShown();
}

TEST_F(AccountSafeTest, EveryFailureOnTheWayEndsWithTheTipAndStoresNothing) {
    struct Case {
        const char* name;
        OAuthServer::Endpoint endpoint;
        OAuthServer::Failure failure;
        bool boundElsewhere;
        // How many binding calls the case should send: 0 when the chain stops at WeChat's side, 1
        // when it gets as far as the app server and is refused there.
        size_t binds;
    };
    using Endpoint = OAuthServer::Endpoint;
    using Failure = OAuthServer::Failure;
    const std::vector<Case> cases = {
        {"no access_token in the exchange", Endpoint::AccessToken, Failure::ErrorReply, false, 0},
        {"the exchange fails in transport", Endpoint::AccessToken, Failure::ServerError, false, 0},
        {"the user information fails", Endpoint::UserInfo, Failure::ServerError, false, 0},
        {"the server answers status 0", Endpoint::UserInfo, Failure::None, true, 1},
    };
    // Opened once for the whole loop: a failure leaves the screen in place, so each later case
    // also shows that the user can try again from it.
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userCentre->reset();
        // Only this endpoint is cleared by hand. The third case makes UserInfo fail, and the
        // fourth sets that endpoint back to None through its own entry, so a reordered or added
        // case must keep both endpoints in mind.
        oauth.setFailure(Endpoint::AccessToken, Failure::None);
        oauth.setFailure(c.endpoint, c.failure);
        if (c.boundElsewhere) {
            // Another account of the server bound this WeChat account before.
            devserver::RecordedRequest other;
            // The token differs from kAnchorToken, so the binding belongs to another account,
            // while the openid is the one the screen is about to send.
            other.parameters = {{"token", "e3b0c44298fc1c149afbf4c8996fb924"}, {"type", "2"},
                                {"openid", devserver::WechatAccount().openid}};
            userCentre->accountBinding()->bindphone(other, [this](const auto& r, const auto& edit) {
                return userCentre->editAccount(r, edit);
            });
        }
        // Counted after the other account's binding, so the difference holds just what this screen
        // sent.
        const auto bindsBefore = requestsFor(kBindService).size();
        bindWechat();
        EXPECT_EQ(requestsFor(kBindService).size() - bindsBefore, c.binds);
        // Exactly one tip is expected, which is why each round ends by letting its tip disappear.
        EXPECT_EQ(tips(), std::vector<std::string>{kWechatBindFailedTip});
        EXPECT_FALSE(loadingShows());
        EXPECT_EQ(UserInfo::sharedUserInfo()->bindwechat, "0");
        EXPECT_EQ(top(), screen);
        expectNoWechatSecretsShown();
        core::RunLoop::main().advance(2);  // the tip goes
    }
}

TEST_F(AccountSafeTest, UserInformationNamingTheServiceOrTypeLeavesOursInPlace) {
    devserver::WechatAccount account;
    // Three names collide with the app's own parameters. The screen overwrites service and type,
    // and the client overwrites token.
    account.moreUserInfo = {{"service", "App.User.Anchor"}, {"type", "1"}, {"token", "wx-token"}};
    oauth.setAccount(account);
    open();
    bindWechat();
    const auto binds = requestsFor(kBindService);
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].parameter("service"), kBindService);
    EXPECT_EQ(binds[0].parameter("type"), "2");
    EXPECT_EQ(binds[0].parameter("token"), kAnchorToken);
    // Had WeChat's "service" won, the call would have been recorded under this name.
    EXPECT_TRUE(requestsFor("App.User.Anchor").empty());
    EXPECT_EQ(UserInfo::sharedUserInfo()->bindwechat, "1");
}

}  // namespace vyx::user_action_account_safe_vc_test
