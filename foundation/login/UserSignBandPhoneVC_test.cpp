/*
 * Drives the phone binding page with typed text and taps against scripted server replies, then
 * checks the requests, tips, user record and navigation stack. SetUp logs in a user without a
 * bound phone and shows the page, and the tests go on from there. Tests that loop over cases reuse
 * the server's request list, so they count from a starting size or check it once at the end.
 */
#include "foundation/login/UserSignBandPhoneVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/helpers/HUDShow.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "testing/SmsCodePageTest.h"

namespace vyx {
namespace user_sign_band_phone_vc_test_cpp {

// Adds a logged-in user and a shown page to the base fixture, which supplies the server, the
// navigation and the image-code helpers.
class UserSignBandPhoneVCTest : public vyx::testing::SmsCodePageTest {
protected:
    void SetUp() override {
        SmsCodePageTest::SetUp();
        // The login comes before the page, so a bind request has an account to be stamped with.
        UserInfo::insertLoginInfo({{"userid", "501"}, {"nickname", "小鹿"}, {"mobile", ""}, {"bindphone", "0"}}, 0);
        page_ = UserSignBandPhoneVC::create();
        show(page_);
    }

    // Typing appends to what a field holds, so a test that binds twice on one page has to clear
    // both fields first.
    void bind(const std::string& phone, const std::string& code) {
        ui::input::typeText(page_->phoneTF(), phone);
        ui::input::typeText(page_->codeTF(), code);
        ui::input::tap(page_->sureBtn());
    }

    std::shared_ptr<UserSignBandPhoneVC> page_;
};

// Runs the whole successful path twice, since the data status may arrive as the number 1 or the
// text "1" and both must count as accepted.
TEST_F(UserSignBandPhoneVCTest, ABindingStoresTheNumberInTheUserRecordAndPops) {
    struct Case {
        const char* name;
        core::Json dataStatus;
    };
    const std::vector<Case> cases = {{"status 1 as a number", 1}, {"status 1 as text", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round leaves a bound number in the record; without this reset the second
        // round's record checks could pass with nothing stored.
        UserInfo::insertLoginInfo({{"userid", "501"}, {"nickname", "小鹿"}, {"mobile", ""}, {"bindphone", "0"}}, 0);
        // The first round uses the page from SetUp. Its success pops that page and leaves one
        // controller, so the second round needs a new one.
        if (navigation()->viewControllers().size() == 1) {
            page_ = UserSignBandPhoneVC::create();
            show(page_);
        }
        answerWith("App.User.Bindphone", devserver::AppServerReply::envelope(200, "", {{"status", c.dataStatus}}));
        // Requests pile up across rounds: this is 0 in the first and 1 in the second.
        const auto before = requestsFor("App.User.Bindphone").size();
        int updates = 0;
        auto observer = std::make_shared<core::Object>();
        // Added after the login above, so the count covers just the binding. The handler refers to
        // a local of this round, which is why the observer is removed at the end of it.
        core::NotificationCenter::defaultCenter().addObserver(observer, kUserUpdateUserInformationNTSNames,
                                                              [&](const core::Notification&) { ++updates; });
        EXPECT_EQ(page_->navigationItem()->title(), "绑定手机");
        bind("13900139000", "2468");
        // The pop is the last step of a success, so one remaining controller means the record has
        // been updated.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return navigation()->viewControllers().size() == 1; }));

        auto sent = requestsFor("App.User.Bindphone");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().parameter("type"), "1");
        EXPECT_EQ(sent.back().parameter("phone"), "13900139000");
        EXPECT_EQ(sent.back().parameter("phonecode"), "2468");
        auto user = UserInfo::sharedUserInfo();
        EXPECT_EQ(user->mobile, "13900139000");
        EXPECT_EQ(user->bindphone, "1");
        // The nickname is checked to show that the update leaves other fields of the record alone.
        EXPECT_EQ(user->nickname, "小鹿");
        EXPECT_EQ(updates, 1);
        core::NotificationCenter::defaultCenter().removeObserver(observer.get());
    }
}

// Covers a refusal with a message and four replies that end silently. One page serves all rounds
// because none of these replies pops it.
TEST_F(UserSignBandPhoneVCTest, RepliesOtherThanAcceptedLeaveTheRecordAndThePage) {
    struct Case {
        const char* name;
        devserver::AppServerReply reply;
        std::string tip;  // "" when nothing shows
    };
    const std::vector<Case> cases = {
        {"status 0", devserver::AppServerReply::envelope(0, "验证码错误"), "验证码错误"},
        {"data status 0", devserver::AppServerReply::envelope(200, "", {{"status", 0}}), ""},
        {"data status 2", devserver::AppServerReply::envelope(200, "", {{"status", "2"}}), ""},
        {"data status not a number", devserver::AppServerReply::envelope(200, "", {{"status", "yes"}}), ""},
        {"no data", devserver::AppServerReply::envelope(200, ""), ""},
    };
    for (const auto& c : cases) {
        answerWith("App.User.Bindphone", c.reply);
        const auto before = requestsFor("App.User.Bindphone").size();
        ui::input::clearText(page_->phoneTF());
        ui::input::clearText(page_->codeTF());
        bind("13900139000", "2468");
        // The request reaching the server is not enough, as its answer may still be on the way;
        // the tagged view must be gone as well.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] {
            return requestsFor("App.User.Bindphone").size() > before &&
                   !mainWindow()->viewWithTag(HUDShow::kHUDQueryTag);
        })) << c.name;
        // Runs what is still queued, so a late tip or pop would be caught by the checks below.
        core::RunLoop::main().drain();
        if (c.tip.empty()) {
            EXPECT_EQ(shownHUDs(), 0) << c.name << ": nothing shows";
            EXPECT_FALSE(mainWindow()->rootViewController()->presentedViewController()) << c.name;
        } else {
            EXPECT_TRUE(tipShows(c.tip)) << c.name;
        }
        // Two controllers are the root and this page, so nothing was popped.
        EXPECT_EQ(navigation()->viewControllers().size(), 2u) << c.name;
        EXPECT_EQ(UserInfo::sharedUserInfo()->mobile, "") << c.name;
        // Lets a tip run out, so the next round does not count it as its own.
        core::RunLoop::main().advance(2);
    }
}

// This page does not shorten the number, so 12 characters stay in the field and are refused on the
// tap, just like an empty phone.
TEST_F(UserSignBandPhoneVCTest, BadInputIsRefusedBeforeAnyRequest) {
    struct Case {
        std::string phone, code, tip;
    };
    const std::vector<Case> cases = {
        {"", "2468", "请输入正确的手机号码"},
        {"139001390001", "2468", "请输入正确的手机号码"},
        {"13900139000", "", "请填写验证码"},
    };
    for (const auto& c : cases) {
        ui::input::clearText(page_->phoneTF());
        ui::input::clearText(page_->codeTF());
        bind(c.phone, c.code);
        EXPECT_TRUE(tipShows(c.tip)) << c.phone << "/" << c.code;
        core::RunLoop::main().advance(2);
    }
    // The list covers the whole test, so one check after the loop speaks for every round.
    EXPECT_TRUE(server_->requests().empty());
}

// Ten characters leave the button off, the eleventh turns it on, and deleting back to ten keeps it
// on. The tap then has to end in a tip, with no image-code popup and no request.
TEST_F(UserSignBandPhoneVCTest, TheGetCodeButtonOnceReadyStaysReadyAndChecksTheLengthOnTap) {
    EXPECT_FALSE(page_->sendCodeBtn()->isEnabled());
    // changePhone acts only while the phone field is first responder, so the field is tapped
    // before typing.
    ui::input::tap(page_->phoneTF());
    ui::input::typeText(page_->phoneTF(), "1390013900");
    EXPECT_FALSE(page_->sendCodeBtn()->isEnabled());
    ui::input::typeText(page_->phoneTF(), "0");
    EXPECT_TRUE(page_->sendCodeBtn()->isEnabled());
    ui::input::deleteBackward(page_->phoneTF());
    EXPECT_TRUE(page_->sendCodeBtn()->isEnabled());

    ui::input::tap(page_->sendCodeBtn());
    EXPECT_TRUE(tipShows("请输入正确的手机号码"));
    EXPECT_FALSE(shownImageCodeView());
    EXPECT_TRUE(server_->requests().empty());
}

// Follows one code request from the tap through the image code to the end of the countdown, with
// this page's type "0" in the SMS request.
TEST_F(UserSignBandPhoneVCTest, AnSmsCodeStartsTheCountdownOnThisPagesButton) {
    ui::input::tap(page_->phoneTF());
    ui::input::typeText(page_->phoneTF(), "13900139000");
    askForCode(page_->sendCodeBtn(), "x9");
    auto sent = requestsFor("App.Login.Smssend");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameter("type"), "0");
    EXPECT_EQ(sent[0].parameter("imgcode"), "x9");
    EXPECT_EQ(page_->sendCodeBtn()->currentTitle(), "重新发送(60)");
    core::RunLoop::main().advance(60);
    EXPECT_EQ(page_->sendCodeBtn()->currentTitle(), "获取验证码");
    // The button is ready again because the field still holds a complete number when the countdown
    // ends.
    EXPECT_TRUE(page_->sendCodeBtn()->isEnabled());
}

}  // namespace user_sign_band_phone_vc_test_cpp
}  // namespace vyx
