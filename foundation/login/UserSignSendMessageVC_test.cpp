/*
 * Tests the registration and reset forms by typing, tapping and pressing return against scripted
 * server replies. Each test shows a page of one kind, brings the form to some state and checks the
 * buttons, the tips and the requests that reached the server. The later tests follow the flow past
 * the form: the SMS countdown, the stored login, and the delegate call and pop after a reset. Time
 * is moved by advancing the run loop, so a 60-second countdown needs no real wait.
 */
#include "foundation/login/UserSignSendMessageVC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "testing/SmsCodePageTest.h"

namespace vyx {
namespace user_sign_send_message_vc_test_cpp {

// Unlike a fixture with one page from SetUp, this leaves the page to each test, since the kind is
// fixed when the page is made.
class UserSignSendMessageVCTest : public vyx::testing::SmsCodePageTest {
protected:
    std::shared_ptr<UserSignSendMessageVC> showPage(unsigned kind) {
        auto page = UserSignSendMessageVC::initWithKind(kind);
        show(page);
        return page;
    }

    // Types as a user would, so the text-change rules run for each field. An empty string leaves
    // its field empty, which the bad-input cases rely on.
    static void fill(const UserSignSendMessageVC& page, const std::string& phone, const std::string& code,
                     const std::string& password) {
        ui::input::typeText(page.phoneTF(), phone);
        ui::input::typeText(page.codeTF(), code);
        ui::input::typeText(page.passwordTF(), password);
    }

    // The Done key of the password field submits whatever the button's state.
    static void submitWithDoneKey(const UserSignSendMessageVC& page) { ui::input::pressReturn(page.passwordTF()); }
};

// Keeps each phone it is told, so a test can tell one call from none or from two.
class ResetDelegate : public UserSignSendMessageVCDelegate {
public:
    void forgetPasswordSuccess(const std::string& phone) override { phones.push_back(phone); }
    std::vector<std::string> phones;
};

// Checks the texts chosen by the kind, and the starting state of the buttons, which is the same
// for both kinds.
TEST_F(UserSignSendMessageVCTest, EachKindShowsItsTitlesAndAgreementLine) {
    struct Case {
        unsigned kind;
        std::string bigTitle, submitTitle;
        bool agreementShown;
    };
    const std::vector<Case> cases = {
        {UserSignSendMessageVC::kPhoneRegistration, "手机注册", "注册", true},
        {UserSignSendMessageVC::kPasswordReset, "找回密码", "确定", false},
    };
    for (const auto& c : cases) {
        auto page = showPage(c.kind);
        EXPECT_EQ(page->bigTitleLabel()->text(), c.bigTitle);
        EXPECT_EQ(page->sureBtn()->titleForState(ui::ControlState::Normal), c.submitTitle);
        EXPECT_EQ(!page->serviceClauseView()->isHidden(), c.agreementShown) << c.bigTitle;
        EXPECT_FALSE(page->sureBtn()->isEnabled());
        // The alpha is checked along with the enabled flag because the page sets the two
        // separately.
        EXPECT_DOUBLE_EQ(page->sureBtn()->alpha(), 0.6);
        EXPECT_FALSE(page->sendCodeBtn()->isEnabled());
    }
}

// Walks one form across each limit in turn: phone at 11 characters, code at 4, password at 6.
TEST_F(UserSignSendMessageVCTest, ThePhoneKeepsElevenCharactersAndTheButtonsFollowTheInputRules) {
    auto page = showPage(UserSignSendMessageVC::kPhoneRegistration);
    ui::input::typeText(page->phoneTF(), "1380013800");
    EXPECT_FALSE(page->sendCodeBtn()->isEnabled());
    // Two more characters take the length from 10 to 12 at once, so the page has to cut the last
    // one off before it judges the number.
    ui::input::typeText(page->phoneTF(), "01");
    EXPECT_EQ(page->phoneTF()->text(), "13800138000");
    EXPECT_TRUE(page->sendCodeBtn()->isEnabled());
    EXPECT_TRUE(page->sendCodeBtn()->isSelected());

    // The password typed next is long enough, so the three-character code is the one thing that
    // holds the button back.
    ui::input::typeText(page->codeTF(), "123");
    ui::input::typeText(page->passwordTF(), "abcdef");
    EXPECT_FALSE(page->sureBtn()->isEnabled()) << "a code needs four characters";
    // Typing appends, so the code is now "1234" and all three limits are met.
    ui::input::typeText(page->codeTF(), "4");
    EXPECT_TRUE(page->sureBtn()->isEnabled());
    EXPECT_DOUBLE_EQ(page->sureBtn()->alpha(), 1.0);
    // Leaves "abcde", five characters, which shows that the button also goes back to disabled.
    ui::input::deleteBackward(page->passwordTF());
    EXPECT_FALSE(page->sureBtn()->isEnabled()) << "a password needs six characters";
}

// Each case breaks one rule and keeps the other fields valid, so the tip shows which check stopped
// the submit.
TEST_F(UserSignSendMessageVCTest, BadInputIsRefusedBeforeAnyRequest) {
    struct Case {
        std::string phone, code, password, tip;
    };
    const std::vector<Case> cases = {
        {"", "1234", "abcdef", "手机号格式不正确"},
        {"1380013800", "1234", "abcdef", "手机号格式不正确"},
        {"13800138000", "1234", "abcde", "密码格式不正确"},
        {"13800138000", "", "abcdef", "请输入验证码"},
    };
    for (const auto& c : cases) {
        // A new page in each round starts with empty fields, so nothing has to be cleared.
        auto page = showPage(UserSignSendMessageVC::kPhoneRegistration);
        fill(*page, c.phone, c.code, c.password);
        // The submit button is disabled for these inputs, so a tap on it would not reach the
        // checks; the Done key does.
        submitWithDoneKey(*page);
        EXPECT_TRUE(tipShows(c.tip)) << c.tip;
        // Gives the tip time to go, so a repeated text in the next round is that round's own.
        core::RunLoop::main().advance(2);
    }
    auto page = showPage(UserSignSendMessageVC::kPhoneRegistration);
    // Called directly to reach the sender's own length check, which has to refuse the empty phone
    // before the image-code popup opens.
    page->sendMessageClicked();  // the button itself stays disabled without 11 digits
    EXPECT_TRUE(tipShows("请输入正确的手机号码"));
    EXPECT_FALSE(shownImageCodeView());
    EXPECT_TRUE(server_->requests().empty());
}

// Follows an SMS request through to the countdown and reads the button at its start, after one
// second, one second before the end and at the end.
TEST_F(UserSignSendMessageVCTest, TheResendCountdownRunsSixtySecondsOnTheGetCodeButton) {
    auto page = showPage(UserSignSendMessageVC::kPhoneRegistration);
    ui::input::typeText(page->phoneTF(), "13800138000");
    askForCode(page->sendCodeBtn(), "k7Qm");

    auto sent = requestsFor("App.Login.Smssend");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameter("imgcode"), "k7Qm");
    EXPECT_EQ(sent[0].parameter("phone"), "13800138000");
    EXPECT_EQ(sent[0].parameter("type"), "1");
    // The image code is asked for with the same phone as the SMS that follows it.
    EXPECT_EQ(requestsFor("App.Login.Imgcode").at(0).parameter("phone"), "13800138000");
    EXPECT_TRUE(tipShows("短信发送成功"));

    const auto& button = page->sendCodeBtn();
    struct Step {
        double advance;
        std::string title;
        bool enabled;
    };
    // The advances add up: 0, 1, 59 and 60 seconds after the start. The third step also shows that
    // the seconds keep two digits, "01".
    const std::vector<Step> steps = {
        {0, "重新发送(60)", false},
        {1, "重新发送(59)", false},
        {58, "重新发送(01)", false},
        {1, "获取验证码", true},
    };
    // Used only in the failure messages, to name the second at which a step went wrong.
    double elapsed = 0;
    for (const auto& step : steps) {
        core::RunLoop::main().advance(step.advance);
        elapsed += step.advance;
        EXPECT_EQ(button->currentTitle(), step.title) << elapsed << " s";
        EXPECT_EQ(button->isEnabled(), step.enabled) << elapsed << " s";
        // Selected follows enabled, so the title color changes together with the button's state.
        EXPECT_EQ(button->isSelected(), step.enabled) << elapsed << " s";
        EXPECT_EQ(button->titleFont().size, 15);
    }
    // A timer still running after the end would overwrite the title within these five seconds.
    core::RunLoop::main().advance(5);
    EXPECT_EQ(button->currentTitle(), "获取验证码") << "the countdown has ended";
}

// The phone is emptied while the countdown runs. At the end the title comes back but the button
// stays off, because the field is read then and not remembered from the request.
TEST_F(UserSignSendMessageVCTest, TheCountdownEndJudgesThePhoneAsItIsThen) {
    auto page = showPage(UserSignSendMessageVC::kPasswordReset);
    ui::input::typeText(page->phoneTF(), "13800138000");
    askForCode(page->sendCodeBtn());
    EXPECT_EQ(requestsFor("App.Login.Smssend").at(0).parameter("type"), "0");
    page->phoneTF()->setText("");
    core::RunLoop::main().advance(60);
    EXPECT_EQ(page->sendCodeBtn()->currentTitle(), "获取验证码");
    EXPECT_FALSE(page->sendCodeBtn()->isEnabled());
}

// A refused SMS leaves the title and the button as they were, so the user can ask again at once.
TEST_F(UserSignSendMessageVCTest, ARefusedSmsRequestShowsTheMessageAndStartsNoCountdown) {
    answerWith("App.Login.Smssend", devserver::AppServerReply::envelope(1001, "图片验证码错误"));
    auto page = showPage(UserSignSendMessageVC::kPhoneRegistration);
    ui::input::typeText(page->phoneTF(), "13800138000");
    askForCode(page->sendCodeBtn());
    EXPECT_TRUE(tipShows("图片验证码错误"));
    EXPECT_EQ(page->sendCodeBtn()->currentTitle(), "获取验证码");
    EXPECT_TRUE(page->sendCodeBtn()->isEnabled());
}

// Two ways out of the popup must send nothing: confirming without a code, which keeps it open, and
// closing it.
TEST_F(UserSignSendMessageVCTest, ClosingOrConfirmingAnEmptyImageCodeSendsNoSms) {
    auto page = showPage(UserSignSendMessageVC::kPhoneRegistration);
    ui::input::typeText(page->phoneTF(), "13800138000");
    ui::input::tap(page->sendCodeBtn());
    auto popup = shownImageCodeView();
    ASSERT_TRUE(popup);
    // Waits for the picture first, so the confirm tap meets a loaded popup and the empty code is
    // what stops it.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return popup->codeImageV()->image() != nullptr; }));
    ui::input::tap(popup->confirmBtn());
    EXPECT_TRUE(kits::ModalPopup::shared().isShowing()) << "an empty code keeps the popup";
    ui::input::tap(popup->closeBtn());
    // Gives the popup time to close before its state is read.
    core::RunLoop::main().advance(1);
    EXPECT_FALSE(kits::ModalPopup::shared().isShowing());
    EXPECT_TRUE(requestsFor("App.Login.Smssend").empty());
}

// Checks both ends of a registration: the parameters that went out, and the login made from the
// record that came back.
TEST_F(UserSignSendMessageVCTest, ARegistrationStoresTheRecordAndLogsIn) {
    int logins = 0;
    auto observer = std::make_shared<core::Object>();
    // Added before the submit so the login's own notification is counted; the handler refers to a
    // local, so it is removed before the test ends.
    core::NotificationCenter::defaultCenter().addObserver(observer, kUserLoginStateUpdateNTSNames,
                                                          [&](const core::Notification&) { ++logins; });
    auto page = showPage(UserSignSendMessageVC::kPhoneRegistration);
    // Four and seven characters meet the limits, so the submit button is enabled and the tap below
    // works.
    fill(*page, "13800138000", "5678", "secret1");
    ui::input::tap(page->sureBtn());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tipShows("注册成功"); }));

    auto sent = requestsFor("App.Login.Register");
    ASSERT_EQ(sent.size(), 1u);
    // The first three values were typed; the last three are the keys that only a registration
    // adds.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"phone", "13800138000"}, {"password", "secret1"}, {"code", "5678"},
             {"imei", "ssss"}, {"unit_type", "ios"}, {"system", "ios"}}) {
        EXPECT_EQ(sent[0].parameter(key), value) << key;
    }
    EXPECT_EQ(logins, 1);
    auto user = UserInfo::sharedUserInfo();
    EXPECT_TRUE(user->isLoginState);
    // The id and the token appear nowhere in the typed input, so they show that the server's
    // record was stored.
    EXPECT_EQ(user->userid, "10086");
    EXPECT_EQ(VyxHttpClient::userLoginToken(), "register-token-10086");
    core::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(UserSignSendMessageVCTest, ARecordThatCannotBeStoredIsNotReportedAsARegistration) {
    const auto preferences = home() / "Preferences";
    // The folder has to go first, as a file cannot be created at a path that a folder holds. The
    // temporary stream closes at the end of its statement, so the file is in place before the page
    // is shown.
    std::filesystem::remove_all(preferences);
    std::ofstream(preferences) << "a file where the folder should be";

    auto page = showPage(UserSignSendMessageVC::kPhoneRegistration);
    fill(*page, "13800138000", "5678", "secret1");
    ui::input::tap(page->sureBtn());
    // Waits for any tip at all, because the success text is the one that must not appear.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !requestsFor("App.Login.Register").empty() && !tips().empty(); }));
    // Runs what is still queued, so a success tip that came late would be caught.
    core::RunLoop::main().drain();
    EXPECT_FALSE(tipShows("注册成功"));
    EXPECT_FALSE(tips().empty()) << "the store's failure shows";
}

// Checks what a finished reset does: the tip, one delegate call with the submitted phone, and the
// pop.
TEST_F(UserSignSendMessageVCTest, AResetTellsTheDelegateAndPops) {
    auto delegate = std::make_shared<ResetDelegate>();
    auto page = showPage(UserSignSendMessageVC::kPasswordReset);
    page->setDelegate(delegate);
    fill(*page, "13800138000", "5678", "secret1");
    ui::input::tap(page->sureBtn());
    // The tip is the first step of resetSubmitted, and the delegate call and pop follow in the
    // same call, so they have been made once this wait returns.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tipShows("修改完成"); }));
    // Comparing the whole list also rules out a second call.
    EXPECT_EQ(delegate->phones, std::vector<std::string>{"13800138000"});
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
    EXPECT_EQ(requestsFor("App.Login.Resetpass").at(0).parameter("password"), "secret1");
}

// A refused reset must not reach the delegate or pop the page, and the typed code stays for
// another try.
TEST_F(UserSignSendMessageVCTest, ARefusedResetShowsTheMessageAndStays) {
    answerWith("App.Login.Resetpass", devserver::AppServerReply::envelope(1002, "验证码错误"));
    auto delegate = std::make_shared<ResetDelegate>();
    auto page = showPage(UserSignSendMessageVC::kPasswordReset);
    page->setDelegate(delegate);
    fill(*page, "13800138000", "5678", "secret1");
    ui::input::tap(page->sureBtn());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tipShows("验证码错误"); }));
    EXPECT_TRUE(delegate->phones.empty());
    // The root and the reset page are both still there.
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_EQ(page->codeTF()->text(), "5678");
}

}  // namespace user_sign_send_message_vc_test_cpp
}  // namespace vyx
