/*
 * Drives the login page through simulated typing, taps and return keys, and checks what reaches
 * the test server, what is stored and what the user sees. Most tests put the page alone in the
 * main window with showLoginPage; the first launches the whole app delegate instead, because only
 * that swaps the stack for home after a login. Replies arrive through the main run loop, so a test
 * taps, runs the loop until a condition holds, and then checks. Tests with a table of cases build
 * a new page for each case.
 */
#include "foundation/login/UserLoginVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/app/AppDelegate.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/JsonConversion.h"
#include "foundation/helpers/KyvSafeCategory.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/AlipaySDK.h"
#include "platform/kits/KeyboardManager.h"
#include "platform/kits/MobClick.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/UMConfigure.h"
#include "platform/kits/WXApi.h"
#include "platform/net/Reachability.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationBar.h"
#include "testing/AppServerTest.h"

namespace vyx::user_login_vc_test {

using devserver::AppServerReply;
namespace input = ui::input;

// Adds the page's own steps to the server fixture. A test reads navigation_ to see which page is
// on top, and it refers to the stack of the latest showLoginPage call.
class UserLoginVCTest : public vyx::testing::AppServerTest {
protected:
    // The page as the first screen of a stack in the main window.
    std::shared_ptr<UserLoginVC> showLoginPage() {
        // Each call makes a new page and stack and replaces the window's root with them. Session
        // state and the server are left alone, so a loop that needs those fresh must reset them
        // itself.
        auto page = UserLoginVC::create();
        navigation_ = BasisNavigationVC::sharedInstanceRoot(page);
        mainWindow()->setRootViewController(navigation_);
        mainWindow()->layoutIfNeeded();
        core::RunLoop::main().drain();
        return page;
    }

    // Types as a user would, so the text-change notification runs and the login button follows. An
    // empty string leaves its field untouched.
    static void fill(const std::shared_ptr<UserLoginVC>& page, const std::string& phone, const std::string& password) {
        if (!phone.empty()) input::typeText(page->phoneTF(), phone);
        if (!password.empty()) input::typeText(page->passwordTF(), password);
    }

    // The text of the newest fail tip (a picture above a text) in the main window; "" when none shows.
    std::string failTip() const {
        // Runs through all subviews without stopping at a match, so the last one wins: later
        // subviews lie on top, and the newest tip is among them. The mode check passes over HUDs
        // that show no picture.
        std::string text;
        for (const auto& view : mainWindow()->subviews()) {
            auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view);
            if (hud && hud->mode() == kits::ProgressHUDMode::CustomView) text = hud->label()->text();
        }
        return text;
    }

    std::shared_ptr<BasisNavigationVC> navigation_;
};

// Follows one login from the tap to the home screen. It checks the request, the session, the
// stored record and the token in turn, and last that nothing keeps the old stack alive.
TEST_F(UserLoginVCTest, APhoneLoginStoresTheRecordAndTheTokenAndReplacesTheWholeStackByHome) {
    auto delegate = AppDelegate::create();
    auto& app = ui::Application::sharedApplication();
    app.setDelegate(delegate);
    app.launch();
    core::RunLoop::main().drain();
    auto loginWay = std::dynamic_pointer_cast<BasisNavigationVC>(delegate->window()->rootViewController());
    ASSERT_TRUE(loginWay);
    auto page = UserLoginVC::create();
    loginWay->pushViewController(page, false);
    delegate->window()->layoutIfNeeded();
    // Weak pointers watch the page and its stack. The test's own strong ones are given up,
    // loginWay here and page right after the tap, or the expiry checks at the end would fail by
    // the test's own doing.
    const std::weak_ptr<UserLoginVC> weakPage = page;
    const std::weak_ptr<BasisNavigationVC> oldStack = loginWay;
    loginWay.reset();

    fill(page, "13800138000", "vyx123456");
    input::tap(page->loginBtn());
    page.reset();
    // Waits for the swap of the root, not for the reply. If the old stack is already gone, lock()
    // gives null, which differs from the new root as well.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return delegate->window()->rootViewController() != oldStack.lock(); }));
    // Lets work still queued after the swap finish, since it may hold the last references to the
    // old page.
    core::RunLoop::main().drain();

    const auto sent = requestsFor("App.Login.Login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent.front().accepted()) << sent.front().rejection;
    EXPECT_EQ(sent.front().parameter("username"), "13800138000");
    EXPECT_EQ(sent.front().parameter("password"), "vyx123456");

    auto user = UserInfo::sharedUserInfo();
    EXPECT_TRUE(user->isLoginState);
    EXPECT_EQ(user->userid, "10086");
    EXPECT_EQ(user->nickname, "小鹿");
    EXPECT_EQ(VyxHttpClient::userLoginToken(), "e3b0c44298fc1c149afbf4c8996fb924");
    // Reads the record back from the user defaults, to prove what was written and not just what
    // the session object holds in memory.
    const core::Json record =
        JsonConversion::coversionObject(store::UserDefaults::standard().objectForKey(kUserInformationKey));
    EXPECT_EQ(record.value("userid", ""), "10086");
    EXPECT_FALSE(record.contains("token")) << "the token lives in the credential store only";

    auto home = std::dynamic_pointer_cast<BasisNavigationVC>(delegate->window()->rootViewController());
    ASSERT_TRUE(home);
    ASSERT_EQ(home->viewControllers().size(), 1u);
    EXPECT_EQ(home->viewControllers().front()->className(), "HomePageVC");
    EXPECT_TRUE(oldStack.expired()) << "the logged-out stack is dropped whole";
    EXPECT_TRUE(weakPage.expired());
}

// Both kinds of failure end alike: the message shows as a fail tip, the fields keep their text and
// nobody is logged in. The password has ten characters, so the length check lets it through and
// the failure comes from the request.
TEST_F(UserLoginVCTest, ARefusedLoginShowsTheRepliesMessageAndKeepsThePage) {
    struct Case {
        const char* name;
        std::optional<AppServerReply> reply;  // none: the network is off
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"wrong password", AppServerReply::envelope(1001, "账号或密码错误"), "账号或密码错误"},
        {"network off", std::nullopt, "网络出现了一点小问题"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = showLoginPage();
        if (c.reply) {
            answerWith("App.Login.Login", *c.reply);
        } else {
            // Nothing in the loop turns the network on again, so this case has to stay the last of
            // the table.
            net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::NotReachable);
        }
        fill(page, "13800138000", "wrong-pass");
        input::tap(page->loginBtn());

        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return failTip() == c.tip; })) << failTip();
        EXPECT_EQ(navigation_->topViewController(), page);
        EXPECT_EQ(page->phoneTF()->text(), "13800138000");
        EXPECT_EQ(page->passwordTF()->text(), "wrong-pass");
        EXPECT_FALSE(UserInfo::sharedUserInfo()->isLoginState);
        EXPECT_FALSE(VyxHttpClient::userLoginToken().has_value());
        // Gives the tip time to go, so the next case can't mistake it for its own.
        core::RunLoop::main().advance(2);
    }
}

// The demo server knows its two accounts: a person can try both roads of the page.
TEST_F(UserLoginVCTest, TheDemoServerLetsItsAccountsInAndRefusesAnyOtherLogin) {
    // An empty userid marks a case the server must refuse; the checks on login state and token
    // derive their expected value from it.
    struct Case {
        const char* name;
        std::string phone, password;
        std::string userid;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"viewer, wrong password", "13800138000", "wrongpass", ""},
        {"unknown phone", "13700137000", "vyx123456", ""},
        {"viewer", "13800138000", "vyx123456", "10086"},
        {"demo anchor", "13900139000", "vyx123456", "20001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already been set up for the first case, so only later ones tear down and
        // set up again. Comparing addresses works because c refers to the element in the vector
        // and is no copy.
        if (&c != &cases.front()) {  // nobody logged in, a fresh page
            TearDown();
            SetUp();
        }
        auto page = showLoginPage();
        fill(page, c.phone, c.password);
        // Read before the tap. Waiting for one reply more than this serves accepted and refused
        // logins alike, as both count as a handled reply.
        const int repliesBefore = handledReplies;
        input::tap(page->loginBtn());
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return handledReplies == repliesBefore + 1; }));
        core::RunLoop::main().drain();

        const auto user = UserInfo::sharedUserInfo();
        EXPECT_EQ(user->isLoginState, !c.userid.empty());
        EXPECT_EQ(VyxHttpClient::userLoginToken().has_value(), !c.userid.empty());
        if (!c.userid.empty()) {
            EXPECT_EQ(user->userid, c.userid);
            continue;
        }
        EXPECT_EQ(failTip(), "账号或密码错误");
        EXPECT_EQ(navigation_->topViewController(), page);
        EXPECT_EQ(page->passwordTF()->text(), c.password);
        core::RunLoop::main().advance(2);
    }
}

// Covers the checks made before sending, through both ways of submitting. The empty phone has to
// go by the Done key, because the login button is disabled then and a tap would not reach
// loginClicked.
TEST_F(UserLoginVCTest, InputChecksRefuseBeforeAnyRequest) {
    enum class Submit { button, doneKey };
    struct Case {
        const char* name;
        std::string phone;
        std::string password;
        Submit submit;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"empty phone, by the Done key", "", "abc123", Submit::doneKey, kLoginEmptyPhoneTip},
        {"one-character password", "13800138000", "1", Submit::button, kLoginShortPasswordTip},
        {"five characters", "13800138000", "12345", Submit::button, kLoginShortPasswordTip},
        {"five characters by the Done key", "13800138000", "abcde", Submit::doneKey, kLoginShortPasswordTip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = showLoginPage();
        fill(page, c.phone, c.password);
        if (c.submit == Submit::button) {
            input::tap(page->loginBtn());
        } else {
            input::pressReturn(page->passwordTF());
        }
        EXPECT_EQ(failTip(), c.tip);
        // Holds for refused input too, since loginClicked ends editing before its first check.
        EXPECT_FALSE(page->passwordTF()->isFirstResponder()) << "editing ends first";
        // The last three cases expect the same tip, so a leftover one would let the next case pass
        // without a check.
        core::RunLoop::main().advance(2);
    }

    // A six-character password goes out, with a pretty number as typed: the refused ones
    // above would have reached the server before it.
    auto page = showLoginPage();
    // This name is 8 characters long, not the 11 of a phone, and must still go out unchanged.
    input::typeText(page->phoneTF(), "靓号886655");
    // The Next key: it must not submit, so the password can still be typed after it.
    input::pressReturn(page->phoneTF());
    input::typeText(page->passwordTF(), "123456");
    input::pressReturn(page->passwordTF());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return handledReplies == 1; }));
    const auto sent = requestsFor("App.Login.Login");
    // Exactly one request in the whole test shows that none of the refused cases above sent
    // anything.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().parameter("username"), "靓号886655");
    EXPECT_EQ(sent.front().parameter("password"), "123456");
}

// The steps build on each other on a single page, so their order matters: each one changes one
// field and leaves the other as the step before left it.
TEST_F(UserLoginVCTest, TheLoginButtonIsEnabledWhileBothFieldsHoldText) {
    auto page = showLoginPage();
    const auto& button = page->loginBtn();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool enabled;
    };
    // Traced: "1" alone keeps the button off, adding "x" turns it on, deleting "x" turns it off,
    // "y" turns it on again, and clearing the phone turns it off though the password is still
    // there.
    const std::vector<Step> steps = {
        {"phone only", [&] { input::typeText(page->phoneTF(), "1"); }, false},
        {"one password character", [&] { input::typeText(page->passwordTF(), "x"); }, true},
        {"password deleted", [&] { input::deleteBackward(page->passwordTF()); }, false},
        {"password again", [&] { input::typeText(page->passwordTF(), "y"); }, true},
        {"phone cleared", [&] { input::clearText(page->phoneTF()); }, false},
    };
    // The state before any typing, set by initializeUserInterface and not by a notification.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_DOUBLE_EQ(button->alpha(), 0.6);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(button->isEnabled(), step.enabled);
        EXPECT_DOUBLE_EQ(button->alpha(), step.enabled ? 1.0 : 0.6);
    }
}

TEST_F(UserLoginVCTest, RegisterAndForgetPasswordOpenTheirSmsPages) {
    struct Case {
        const char* name;
        // A function and not a button, because each case makes its own page and the button exists
        // only after that.
        std::function<std::shared_ptr<ui::Button>(const UserLoginVC&)> button;
        unsigned kind;
    };
    const std::vector<Case> cases = {
        {"register", [](const UserLoginVC& p) { return p.registerBtn(); }, UserSignSendMessageVC::kPhoneRegistration},
        {"forget password", [](const UserLoginVC& p) { return p.forgetPasswordBtn(); },
         UserSignSendMessageVC::kPasswordReset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = showLoginPage();
        input::tap(c.button(*page));
        // Moves the clock past the animated push before the top page is read.
        core::RunLoop::main().advance(1);
        auto sms = std::dynamic_pointer_cast<UserSignSendMessageVC>(navigation_->topViewController());
        ASSERT_TRUE(sms);
        // Both buttons open the same class, so only the kind tells that the right road was taken.
        EXPECT_EQ(sms->sendKind(), c.kind);
    }
}

TEST_F(UserLoginVCTest, TheAgreementLinksOfLoginAndRegistrationOpenThePrivacyPage) {
    // The table must be saved before the first tap, as pushPrivacyPage looks the address up when
    // it runs.
    ASSERT_TRUE(URLModel::modelWithDictionary({{"privacy", {{"typename", "隐私"}, {"test", "https://m.vyxlive.example/privacy"}}}})
                    ->saveAPPH5URL());

    auto page = showLoginPage();
    input::tap(page->serviceClauseBtn());
    core::RunLoop::main().advance(1);
    auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation_->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURLString(), "https://m.vyxlive.example/privacy");

    // Without animation, so the login page is back on top at once and its register button can be
    // tapped.
    navigation_->popViewControllerAnimated(false);
    input::tap(page->registerBtn());
    core::RunLoop::main().advance(1);
    auto registration = std::dynamic_pointer_cast<UserSignSendMessageVC>(navigation_->topViewController());
    ASSERT_TRUE(registration);
    input::tap(registration->serviceClauseView());
    core::RunLoop::main().advance(1);
    web = std::dynamic_pointer_cast<BasisWebVC>(navigation_->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURLString(), "https://m.vyxlive.example/privacy");
}

// Checks the look from the shared base class: the title at the place pinTitle gives it, and the
// bar's tint and line both while the page shows and after another covers it.
TEST_F(UserLoginVCTest, ThePageShowsItsBigTitleUnderAWhiteBarWithoutItsLine) {
    auto page = showLoginPage();
    EXPECT_EQ(page->bigTitle(), "手机号登录");
    EXPECT_EQ(page->bigTitleLabel()->text(), "手机号登录");
    EXPECT_EQ(page->bigTitleLabel()->frame().origin.x, 20);
    EXPECT_EQ(page->bigTitleLabel()->frame().origin.y, 40);
    EXPECT_EQ(page->view()->backgroundColor(), ui::Color::whiteColor());
    const auto& bar = navigation_->navigationBar();
    ASSERT_TRUE(page->navigationBarLine());
    EXPECT_TRUE(page->navigationBarLine()->isHidden());
    EXPECT_EQ(bar->barTintColor(), HexString::colorWithHexString("ffffff"));

    // Any plain page will do; pushing it makes the login page disappear, which must bring back the
    // usual tint and line.
    navigation_->pushViewController(BasisVC::create(), false);
    EXPECT_FALSE(page->navigationBarLine()->isHidden());
    EXPECT_EQ(bar->barTintColor(), HexString::colorWithHexString("f5f5f5"));
}

}  // namespace vyx::user_login_vc_test
