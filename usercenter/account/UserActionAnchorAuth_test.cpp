/*
 * Drives the anchor application form through real taps and typing against a development server,
 * and checks the tips, the recorded requests and the user's state afterwards. SetUp writes three
 * photos, logs a user in and opens a form; fill types a Form's texts and hands its photos to
 * choose, which works the picker screen. submitAndWait taps submit and returns once there is an
 * outcome to check. Network replies and photo reading finish later than the tap, so the tests wait
 * for conditions, and they advance the main run loop to let tips and countdowns run out.
 */
#include "usercenter/account/UserActionAnchorAuth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/UserCentre.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ModalPopup.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Input.h"
#include "testing/SmsCodePageTest.h"
#include "testing/TestEnvironment.h"
#include "usercenter/me/UserVC.h"

namespace vyx::user_action_anchor_auth_test {

using devserver::AppServerReply;

constexpr const char* kAnchorService = "App.User.Anchor";
constexpr const char* kSmsService = "App.Login.Smssend";
constexpr const char* kPhone = "13900139000";

// What the user puts into the form; empty texts are left untouched.
struct Form {
    std::string name = {}, phone = {}, alipay = {}, idNumber = {}, code = {};
    std::vector<std::string> photos = {};  // library file names, in the order they are chosen
};

class AnchorAuthTest : public vyx::testing::SmsCodePageTest {
protected:
    void SetUp() override {
        SmsCodePageTest::SetUp();
        devserver::installUserCentre(*server_, filesFolder());
        for (const char* name : {"front.png", "back.png", "spare.png"}) {
            // write gives a value that is true on failure, hence ASSERT_FALSE for a file that must
            // exist.
            ASSERT_FALSE(store::AtomicFile::write(library() / name, std::string("photo ") + name));
        }
        // Changes a copy of the current settings, so everything but the library folder stays as
        // the base fixture left it.
        auto settings = store::Settings::current();
        settings.photoLibraryFolder = library().string();
        store::Settings::setCurrent(settings);
        // applysign_pass starts at 1, which tells the outcomes apart later: an accepted
        // application makes it 2, a refused one leaves it at 1.
        UserInfo::insertLoginInfo({{"userid", "20001"}, {"nickname", "主播小夏"}, {"applysign_pass", 1}}, 1);
        VyxHttpClient::saveUserLoginToken("anchor-token-20001");
        open();
    }

    static std::filesystem::path library() { return vyx::testing::testHome() / "library"; }

    // Replaces the fixture's form, so a test that calls it again goes on with empty fields and no
    // photos.
    void open() {
        form = UserActionAnchorAuth::create();
        show(form);
    }

    void fill(const Form& values) {
        const std::pair<std::shared_ptr<ui::TextField>, std::string> fields[] = {
            {form->nameTF(), values.name},     {form->phoneTF(), values.phone}, {form->zfbNumTF(), values.alipay},
            {form->nameNumTF(), values.idNumber}, {form->codeTF(), values.code}};
        for (const auto& [field, text] : fields) {
            if (!text.empty()) {
                ASSERT_TRUE(ui::input::typeText(field, text));
            }
        }
        // An empty list never opens the picker, so texts can be filled in without touching photos
        // already chosen.
        if (!values.photos.empty()) choose(values.photos);
    }

    // Taps the grid's add tile, the names on the picker screen in order, and "完成".
    void choose(const std::vector<std::string>& names) {
        ui::input::tap(form->selectPhotoView()->addButton());
        core::RunLoop::main().advance(1);
        auto picker = std::dynamic_pointer_cast<kits::AssetPickerScreen>(form->presentedViewController());
        ASSERT_TRUE(picker);
        // The picker's names arrive after the screen is up; tapping before they exist would choose
        // nothing.
        ASSERT_TRUE(waitFor([&] { return !picker->nameButtons().empty(); }));
        // The outer loop runs over the requested names, so the order of taps follows the caller
        // and not the order in which the picker lists its files. A name the picker doesn't list is
        // passed over silently.
        for (const auto& name : names) {
            for (const auto& button : picker->nameButtons()) {
                if (button->titleForState(ui::ControlState::Normal) == name) ui::input::tap(button);
            }
        }
        ui::input::tap(picker->doneButton());
        core::RunLoop::main().advance(1);
    }

    // Taps submit and waits for the application's answer, or a tip when none is sent.
    void submitAndWait() {
        // Counted before the tap, so an application sent earlier in the same test isn't taken for
        // this one. No tip may still be showing when this is called, or the first wait ends at
        // once.
        const auto before = requestsFor(kAnchorService).size();
        ui::input::tap(form->submitBtn());
        ASSERT_TRUE(waitFor([&] { return !tips().empty() || requestsFor(kAnchorService).size() > before; }));
        // A recorded request only means that the server has it. The indicator goes away later, so
        // waiting for that too keeps the caller from checking the form before the answer has been
        // handled.
        ASSERT_TRUE(waitFor([&] { return !mainWindow()->viewWithTag(HUDShow::kHUDQueryTag); }));
        core::RunLoop::main().advance(0.5);
    }

    std::string codeTitle() const {
        return form->getCodeBtn()->titleForState(ui::ControlState::Normal).value_or("");
    }

    std::shared_ptr<UserActionAnchorAuth> form;
    // back.png comes before front.png, the reverse of the order SetUp writes them in, so the
    // upload test can tell choice order from that order.
    const Form complete = {"夏 小", kPhone, "xia@alipay.example", "110101199001011234", "4821", {"back.png", "front.png"}};
};

// Each row fills in a little more than the one before, so the expected tip moves one check
// further. The third row's phone has 10 digits, one short. From the sixth row on the first four
// checks pass: submitting still gives a tip, but the code button opens its popup.
TEST_F(AnchorAuthTest, TheChecksRunInOrderAndTheCodeWaitsOnlyForTheFirstFour) {
    struct Case {
        Form values;
        std::string tip;
        bool codeAsked;  // the code button gets past its checks to the image-code popup
    };
    const std::vector<Case> cases = {
        {{}, "请输入真实姓名", false},
        {{"夏"}, "请输入正确手机号码", false},
        {{"夏", "1390013900"}, "请输入正确手机号码", false},
        {{"夏", kPhone}, "请输入支付宝账号", false},
        {{"夏", kPhone, "a@b"}, "请输入真实身份证号码", false},
        {{"夏", kPhone, "a@b", "1101"}, "请输入验证码", true},
        {{"夏", kPhone, "a@b", "1101", "4821"}, "请选择上传身份证照片", true},
        {{"夏", kPhone, "a@b", "1101", "4821", {"front.png"}}, "请选择上传身份证照片", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip + " after " + std::to_string(c.values.photos.size()) + " photos");
        // A fresh form for each row, since typing into the old one would add to the text of the
        // previous row.
        open();
        fill(c.values);
        ui::input::tap(form->submitBtn());
        // Compares the whole list of tips, so a form that went on checking after the first failure
        // would fail here.
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        // Lets the submit tip run out; otherwise it would still be counted when the code button's
        // tips are checked below.
        core::RunLoop::main().advance(2);

        ui::input::tap(form->getCodeBtn());
        EXPECT_EQ(shownImageCodeView() != nullptr, c.codeAsked);
        EXPECT_EQ(tips().empty(), c.codeAsked);
        // Closes the popup without entering an image code, so no SMS is requested and the next row
        // starts with nothing on top.
        kits::ModalPopup::shared().dismiss(false);
        core::RunLoop::main().advance(2);
    }
    // Gives a request sent by mistake time to reach the server before the test asserts that there
    // was none.
    settle();
    EXPECT_TRUE(requestsFor(kSmsService).empty());
    EXPECT_TRUE(requestsFor(kAnchorService).empty());
}

TEST_F(AnchorAuthTest, TheGridTakesTwoPhotosOnly) {
    // Three names are tapped but two are kept, the first two: the third tap adds nothing, and the
    // full grid hides its add tile.
    choose({"front.png", "back.png", "spare.png"});
    ASSERT_EQ(form->photoContents().size(), 2u);
    EXPECT_EQ(form->photoContents()[0].path.filename(), "front.png");
    EXPECT_TRUE(form->selectPhotoView()->addButton()->isHidden());
    EXPECT_EQ(form->selectPhotoView()->settings().maxVideoCount, 0);
}

TEST_F(AnchorAuthTest, ThePhoneStopsAtElevenAndTheCodeButtonCountsDown) {
    // Twelve digits are typed and the last is cut off: 139001390001 becomes 13900139000, which
    // equals kPhone. Reaching 11 also selects the code button.
    ASSERT_TRUE(ui::input::typeText(form->phoneTF(), "139001390001"));
    EXPECT_EQ(form->phoneTF()->text(), kPhone);
    EXPECT_TRUE(form->getCodeBtn()->isSelected());
    // The empty phone leaves the number typed above in place; the other three texts are what the
    // code button's checks still need.
    fill({"夏", "", "a@b", "1101"});

    askForCode(form->getCodeBtn());
    EXPECT_TRUE(tipShows("短信发送成功"));
    const auto sent = requestsFor(kSmsService);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameter("phone"), kPhone);
    EXPECT_EQ(sent[0].parameter("type"), "0");
    EXPECT_EQ(codeTitle(), "重新发送(60)");
    EXPECT_FALSE(form->getCodeBtn()->isEnabled());

    // The 11th digit typed again during the countdown selects, but a running countdown keeps
    // the button disabled.
    ASSERT_TRUE(ui::input::deleteBackward(form->phoneTF()));
    ASSERT_TRUE(ui::input::typeText(form->phoneTF(), "0"));
    EXPECT_FALSE(form->getCodeBtn()->isEnabled());
    // 60 less 59 seconds leaves 1, shown with two digits as 01.
    core::RunLoop::main().advance(59);
    EXPECT_EQ(codeTitle(), "重新发送(01)");
    EXPECT_FALSE(form->getCodeBtn()->isEnabled());

    // The countdown ends while the number is short; the 11th digit then makes it ready again.
    ASSERT_TRUE(ui::input::deleteBackward(form->phoneTF()));
    // The sixtieth second ends the countdown and restores the title, but with 10 digits in the
    // field the button stays disabled and unselected.
    core::RunLoop::main().advance(1);
    EXPECT_EQ(codeTitle(), "获取验证码");
    EXPECT_FALSE(form->getCodeBtn()->isEnabled());
    EXPECT_FALSE(form->getCodeBtn()->isSelected());
    ASSERT_TRUE(ui::input::typeText(form->phoneTF(), "0"));
    EXPECT_TRUE(form->getCodeBtn()->isEnabled());
    EXPECT_TRUE(form->getCodeBtn()->isSelected());
}

TEST_F(AnchorAuthTest, AnAcceptedApplicationGoesWholeAndPutsTheUserUnderReview) {
    fill(complete);
    submitAndWait();

    const auto sent = requestsFor(kAnchorService);
    ASSERT_EQ(sent.size(), 1u);
    // The texts and both photos travel in one multipart request, so the photos are found under
    // files and not among the parameters.
    EXPECT_TRUE(sent[0].multipart);
    EXPECT_EQ(sent[0].parameter("truename"), "夏 小");
    EXPECT_EQ(sent[0].parameter("phone"), kPhone);
    EXPECT_EQ(sent[0].parameter("zfbaccount"), "xia@alipay.example");
    EXPECT_EQ(sent[0].parameter("idcard"), "110101199001011234");
    EXPECT_EQ(sent[0].parameter("yzm"), "4821");
    ASSERT_EQ(sent[0].files.size(), 2u);
    EXPECT_EQ(sent[0].files[0].name, "sfz1");
    EXPECT_EQ(sent[0].files[0].bytes, "photo back.png") << "in the order they were chosen";
    EXPECT_EQ(sent[0].files[1].name, "sfz2");
    EXPECT_EQ(sent[0].files[1].bytes, "photo front.png");

    EXPECT_EQ(UserInfo::sharedUserInfo()->applysign_pass, 2);
    EXPECT_NE(navigation()->topViewController(), form) << "the form pops itself";
    // The alert is looked up on the navigation controller and not on the form, which has already
    // left the stack.
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(navigation()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), kAnchorAuthSubmittedText);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "确定");

    // With the alert gone, opening the form by name from the me screen now gives the review tip,
    // because applysign_pass is 2.
    alert->dismissViewController(false);
    auto me = UserVC::create();
    me->pushUserActionVcWithClassName("UserActionAnchorAuth");
    EXPECT_TRUE(tipShows("资料正在审核~"));
}

TEST_F(AnchorAuthTest, ARefusalKeepsTheFormAndTheReviewState) {
    struct Case {
        AppServerReply reply;
        std::string tip;
    };
    // Two kinds of refusal: a 200 envelope whose data has status 0 and its own message, and an
    // envelope with code 700 whose message is the tip.
    const std::vector<Case> cases = {
        {AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "身份证号码有误"}}), "身份证号码有误"},
        {AppServerReply::envelope(700, "服务器繁忙"), "服务器繁忙"},
    };
    // Filled once for both cases, so the second submit also proves that the first refusal left the
    // form complete and ready to send.
    fill(complete);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        answerWith(kAnchorService, c.reply);
        submitAndWait();
        EXPECT_TRUE(tipShows(c.tip));
        EXPECT_EQ(UserInfo::sharedUserInfo()->applysign_pass, 1);
        EXPECT_EQ(navigation()->topViewController(), form);
        EXPECT_EQ(form->nameTF()->text(), "夏 小");
        EXPECT_EQ(form->photoContents().size(), 2u);
        // The old tip must be gone before the next round, or submitAndWait would take it for the
        // new answer.
        core::RunLoop::main().advance(2);
    }
}

TEST_F(AnchorAuthTest, APhotoThatCannotBeReadSendsNothingAndTheNextSubmitTriesAgain) {
    fill(complete);
    // Emptied after it was chosen, so picking succeeds and reading at submit fails. The other
    // photo is still readable: one bad photo is enough to hold back the whole application.
    ASSERT_FALSE(store::AtomicFile::write(library() / "front.png", ""));
    submitAndWait();
    settle();
    EXPECT_TRUE(requestsFor(kAnchorService).empty());
    EXPECT_EQ(navigation()->topViewController(), form);

    ASSERT_FALSE(store::AtomicFile::write(library() / "front.png", "photo front.png"));
    // Clears the tip left by the failed read, so the next submitAndWait waits for the request
    // itself.
    core::RunLoop::main().advance(2);
    submitAndWait();
    EXPECT_EQ(requestsFor(kAnchorService).size(), 1u);
}

TEST_F(AnchorAuthTest, TwoTapsOnSubmitSendOneApplicationAndAfterItsAnswerATapSendsAgain) {
    answerWith(kAnchorService, AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "身份证号码有误"}}));
    fill(complete);
    ui::input::tap(form->submitBtn());
    // Nothing runs the main loop between the two taps, so the first application can't have been
    // answered when the second tap comes.
    ui::input::tap(form->submitBtn());
    ASSERT_TRUE(waitFor([&] { return tipShows("身份证号码有误"); }));
    // Waits for outstanding replies before counting, so a second application would have shown up
    // by then.
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_EQ(requestsFor(kAnchorService).size(), 1u);
    core::RunLoop::main().advance(2);

    // The answer has ended the first application, so this tap sends another and the total becomes
    // 2.
    submitAndWait();
    EXPECT_EQ(requestsFor(kAnchorService).size(), 2u);
}

}  // namespace vyx::user_action_anchor_auth_test
