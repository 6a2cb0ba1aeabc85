/*
 * Drives the form through simulated taps and typing against a scripted app server. The fixture
 * logs in user 20001, scripts the last-show reply and returns a form that has had time to take it
 * in. A recording delegate then catches the start parameters, and the last test changes the screen
 * settings to compare the margins. Since create() sends its request at once, the reply, the login
 * and the settings have to be in place before a form is made.
 */
#include "anchor/live/AnchorReadyBeginView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/ui/Input.h"
#include "testing/AppServerTest.h"

namespace vyx::anchor_ready_begin_view_test_cpp {

using devserver::AppServerReply;

// Answers only the start, recording its parameters.
class StartRecorder : public LiveRoomAnchorProtocol {
public:
    StartRecorder() {
        // The other handlers stay empty, and the form skips a tap that has no handler.
        perviewWithStartLiveShow = [this](AnchorReadyBeginView&, const core::Json& parameters) { started = parameters; };
    }
    // Holds no value until a start arrives, so a test can tell a start that was never made from
    // one with empty parameters.
    std::optional<core::Json> started;
};

class AnchorReadyBeginViewTest : public testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        // The form compares the last show's userid with this one, so the "own" case below must use
        // the same 20001.
        UserInfo::insertLoginInfo({{"userid", "20001"}, {"nickname", "主播小夏"}}, 1);
    }

    // A form whose last-show query has been answered with `showinfo`.
    std::shared_ptr<AnchorReadyBeginView> formAfterLastShow(const core::Json& reply, int code = 200) {
        answerWith("App.Seeding.Laststartshow", AppServerReply::envelope(code, "", reply));
        auto form = AnchorReadyBeginView::create();
        mainWindow()->addSubview(form);
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return !requestsFor("App.Seeding.Laststartshow").empty(); }, 10));
        // The result is ignored on purpose: where no title is due, the wait runs out after half a
        // second and the form is returned with its field empty.
        core::RunLoop::main().runUntil([&] { return !form->liveRoomNameTF()->text().empty(); }, 0.5);
        return form;
    }

    // Null reply data holds no "showinfo", so title and cover start out empty and each test sets
    // its own.
    std::shared_ptr<AnchorReadyBeginView> plainForm() { return formAfterLastShow(nullptr); }
};

TEST_F(AnchorReadyBeginViewTest, TheLastShowComesBackOnlyWhenItWasTheCurrentUsers) {
    struct Case {
        const char* name;
        core::Json data;
        int code;
        bool shown;
    };
    // Each rejected case fails a different check: the owner's id, the missing record, and the
    // status. The "refused" record belongs to the current user, so only its code 700 keeps it out.
    const std::vector<Case> cases = {
        {"own", {{"showinfo", {{"userid", "20001"}, {"showtitle", "老地方"}, {"showcover", "https://c/1.png"}}}}, 200, true},
        {"another user's", {{"showinfo", {{"userid", "20002"}, {"showtitle", "别人的"}}}}, 200, false},
        {"no record", core::Json::object(), 200, false},
        {"refused", {{"showinfo", {{"userid", "20001"}, {"showtitle", "老地方"}}}}, 700, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = formAfterLastShow(c.data, c.code);
        EXPECT_EQ(form->liveRoomNameTF()->text(), c.shown ? "老地方" : "");
        EXPECT_EQ(form->loveCoverImageV()->image() != nullptr, c.shown);
        form->removeFromSuperview();
    }
}

TEST_F(AnchorReadyBeginViewTest, TheStartParametersCarryTheRoomTypeTheEscapedTitleAndTheCoverOnlyWithAPicture) {
    struct Case {
        const char* name;
        const char* title;
        int typeTaps;
        bool cover;
        std::string setpass;
    };
    // Two taps bring the room back to plain, so "setpass" is 0 again. The title of three spaces
    // shows that blank is not the same as empty.
    const std::vector<Case> cases = {
        {"plain", "今晚聊聊天", 0, false, "0"},
        {"password room", "a b", 1, true, "1"},
        {"two taps", "   ", 2, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = plainForm();
        auto recorder = std::make_shared<StartRecorder>();
        form->setDelegate(recorder);
        ASSERT_TRUE(ui::input::typeText(form->liveRoomNameTF(), c.title));
        for (int i = 0; i < c.typeTaps; ++i) ui::input::tap(form->typeBtn());
        // 2 x 2 pixels of four bytes each make the 16 bytes, all at full value.
        if (c.cover) form->loveCoverImageV()->setImage(ui::Image::fromPixels(2, 2, std::vector<std::uint8_t>(16, 255)));
        ui::input::tap(form->startShowBtn());
        ASSERT_TRUE(recorder->started);
        const auto& p = *recorder->started;
        EXPECT_EQ(form->isNeedPassword(), c.setpass == "1");
        // The form sends a number; it is compared here as text, 1 against "1".
        EXPECT_EQ(core::json::textOrEmpty(p, "setpass"), c.setpass);
        EXPECT_EQ(p["city"], "中国");
        EXPECT_EQ(p["showtitle"], StringHelpers::encryptUTF_8(c.title));
        EXPECT_EQ(p["service"], "App.Seeding.Startshow");
        EXPECT_EQ(p.contains(kMultipartContentsKey), c.cover);
        EXPECT_EQ(p.contains(kMultipartNamesKey), c.cover);
        if (c.cover) {
            EXPECT_EQ(p[kMultipartNamesKey], core::Json::array({"showcover"}));
        }
        EXPECT_FALSE(form->startShowBtn()->isEnabled()) << "until the screen has its reply";
        form->removeFromSuperview();
    }
}

// Both refusals must leave the start button enabled, because no reply will come to enable it
// again.
TEST_F(AnchorReadyBeginViewTest, AnEmptyTitleOrADelegateThatDoesNotAnswerStartsNothing) {
    auto form = plainForm();
    auto recorder = std::make_shared<StartRecorder>();
    form->setDelegate(recorder);
    ui::input::tap(form->startShowBtn());
    EXPECT_EQ(tipText(), kAnchorShowTitleMissingTip);
    EXPECT_FALSE(recorder->started);
    EXPECT_TRUE(form->startShowBtn()->isEnabled());

    form->setDelegate(std::make_shared<LiveRoomAnchorProtocol>());
    // With a title typed, the tap gets past the title check and ends at the delegate check.
    ASSERT_TRUE(ui::input::typeText(form->liveRoomNameTF(), "标题"));
    ui::input::tap(form->startShowBtn());
    EXPECT_TRUE(form->startShowBtn()->isEnabled());
}

TEST_F(AnchorReadyBeginViewTest, ANotchedPhoneSpacesTheFormFurtherFromTheEdges) {
    struct Case {
        double width, height, scale;
        double top, bottom;
    };
    // The first size counts as notched, the second does not. For the first, the start button ends
    // at 896 - 54 = 842.
    const std::vector<Case> cases = {{414, 896, 3, 49, 54}, {375, 667, 2, 25, 20}};
    for (const auto& c : cases) {
        auto settings = store::Settings::current();
        settings.screenWidth = c.width;
        settings.screenHeight = c.height;
        settings.screenScale = c.scale;
        // The margins are read once, while the form is built, so the settings must change before
        // create().
        store::Settings::setCurrent(settings);
        auto form = AnchorReadyBeginView::create();
        EXPECT_EQ(form->topMargin(), c.top) << c.width;
        EXPECT_EQ(form->buttomMargin(), c.bottom) << c.width;
        EXPECT_EQ(form->startShowBtn()->frame().maxY(), c.height - c.bottom) << c.width;
    }
}

}  // namespace vyx::anchor_ready_begin_view_test_cpp
