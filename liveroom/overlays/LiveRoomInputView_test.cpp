/*
 * Exercises the entry bar inside a window with simulated typing, taps and the return key. A
 * recording delegate takes the place of the room screen, and the tests compare its list of lines
 * with what was typed. Tips are found by searching the window's subviews for progress overlays.
 */
#include "liveroom/overlays/LiveRoomInputView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "platform/kits/CornerOverlayView.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Input.h"
#include "testing/MainWindowTest.h"

namespace vyx::live_room_input_view_test {

class SentLines : public LiveRoomProtocol {
public:
    bool inputViewWithSendMessageText(LiveRoomInputView&, const std::string& text, bool bulletState) override {
        lines.emplace_back(text, bulletState);
        // Accepting the line is what makes the bar empty its field and give up the focus; false
        // would leave both untouched.
        return true;
    }
    std::vector<std::pair<std::string, bool>> lines;
};

class InputBarTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        bar = LiveRoomInputView::initWithFrame({0, 400, 375, 50});
        bar->setDelegate(sent);
        mainWindow()->addSubview(bar);
    }

    // Follows the order of the subviews, so tips that are on screen together are listed in the
    // order they were added.
    std::vector<std::string> tips() const {
        std::vector<std::string> out;
        for (const auto& view : mainWindow()->subviews()) {
            if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) out.push_back(hud->detailsLabel()->text());
        }
        return out;
    }

    // Exists before SetUp passes it to the bar, and this pointer keeps it alive through the test.
    std::shared_ptr<SentLines> sent = std::make_shared<SentLines>();
    std::shared_ptr<LiveRoomInputView> bar;
};

TEST_F(InputBarTest, TheBarIsFiftyHighWithASendReturnKeyAndRoundedFieldCorners) {
    EXPECT_EQ(bar->frame().height(), 50);
    const auto barColor = HexString::colorWithHexString("FAFAFA");
    EXPECT_EQ(bar->backgroundColor(), barColor);
    // The rounding is done by an overlay on the field's container, so the radius and the colour
    // are read from there.
    const auto corners = kits::CornerOverlayView::of(*bar->inputView());
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->corners(), (kits::RoundedCorners{.radius = 20, .cornerColor = barColor}));
    EXPECT_EQ(bar->inputTF()->returnKeyType(), ui::ReturnKeyType::Send);
    EXPECT_EQ(bar->inputTF()->placeholder(), "对TA说点什么吧..");
    EXPECT_FALSE(bar->isInputEdit());
    bar->becomeEditMessage();
    EXPECT_TRUE(bar->isInputEdit());
}

// The first attempt uses the button with the switch off, the second the return key with it on, so
// both routes and both wordings are covered. A refused empty line must not close the keyboard.
TEST_F(InputBarTest, AnEmptyFieldTipsByTheSwitchAndKeepsItsFocus) {
    bar->becomeEditMessage();
    ui::input::tap(bar->sendButton());
    ui::input::tap(bar->bulletSwitchBtn());
    ui::input::pressReturn(bar->inputTF());
    EXPECT_EQ(tips(), (std::vector<std::string>{"消息不能为空", "弹幕不能为空"}));
    EXPECT_TRUE(sent->lines.empty());
    EXPECT_TRUE(bar->isInputEdit());
}

// Three spaces are a line, and the outer spaces of the second one survive, so nothing is trimmed
// on the way. The switch is tapped between the two, which is why only the second carries true.
TEST_F(InputBarTest, ALineGoesOutAsTypedThenTheFieldIsEmptiedAndLetGo) {
    ui::input::typeText(bar->inputTF(), "   ");
    ui::input::tap(bar->sendButton());
    ui::input::typeText(bar->inputTF(), " 晚上好 ");
    ui::input::tap(bar->bulletSwitchBtn());
    ui::input::pressReturn(bar->inputTF());
    EXPECT_EQ(sent->lines, (std::vector<std::pair<std::string, bool>>{{"   ", false}, {" 晚上好 ", true}}));
    EXPECT_EQ(bar->inputTF()->text(), "");
    EXPECT_FALSE(bar->isInputEdit());
}

TEST_F(InputBarTest, WithoutADelegateNothingIsSentAndTheTextStays) {
    // Replaces the recorder set in SetUp with an empty delegate.
    bar->setDelegate({});
    ui::input::typeText(bar->inputTF(), "hi");
    ui::input::tap(bar->sendButton());
    EXPECT_EQ(bar->inputTF()->text(), "hi");
    EXPECT_TRUE(bar->isInputEdit());
}

TEST_F(InputBarTest, TheBarrageSwitchChangesOnlyThePlaceholderAndTheNextLinesState) {
    ui::input::tap(bar->bulletSwitchBtn());
    EXPECT_TRUE(bar->bulletState());
    // The money name inside this text comes from StringHelpers::replaceMoneyName(), so the
    // expectation depends on that setting too.
    EXPECT_EQ(bar->inputTF()->placeholder(), "发送弹幕100金币/条");
    ui::input::tap(bar->bulletSwitchBtn());
    EXPECT_FALSE(bar->bulletState());
    EXPECT_EQ(bar->inputTF()->placeholder(), "对TA说点什么吧..");
    EXPECT_TRUE(sent->lines.empty());
}

}  // namespace vyx::live_room_input_view_test
