/*
 * Drives the sheet as a viewer would, with simulated typing and taps, and checks what the boxes
 * show and what the delegate hears. Each test gets a fresh sheet in the main window with a
 * recording delegate attached. The tests cover typing step by step, text outside the basic plane,
 * and closing with and without a delegate.
 */
#include "liveroom/audience/LiveRoomPasswordShowView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "testing/AppServerTest.h"

namespace vyx::live_room_password_show_view_test_cpp {

// The audience screen's side of the sheet: what was submitted and whether it was cancelled.
class SheetDelegate : public core::Object, public LiveRoomProtocol {
public:
    bool inPasswordViewWithInputPasswordText(LiveRoomPasswordShowView&, const std::string& password) override {
        submitted.push_back(password);
        return true;
    }
    bool inPasswordViewWithUserClickedCancel(LiveRoomPasswordShowView&, ui::Control&) override {
        ++cancels;
        return true;
    }
    std::vector<std::string> submitted;
    int cancels = 0;
};

class PasswordSheetTest : public testing::AppServerTest {
protected:
    void SetUp() override {
        // This override replaces the base fixture's setup, so it has to be called explicitly,
        // before the main window is used.
        AppServerTest::SetUp();
        sheet = LiveRoomPasswordShowView::init();
        sheet->setDelegate(delegate);
        mainWindow()->addSubview(sheet);
    }

    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& label : sheet->labels()) texts.push_back(label->text());
        return texts;
    }
    // Counts the selected flags separately from the texts, since changePasswordText sets the two
    // by separate calls and either could go wrong alone.
    int filledBoxes() const {
        int filled = 0;
        for (const auto& box : sheet->btns()) filled += box->isSelected() ? 1 : 0;
        return filled;
    }

    std::shared_ptr<SheetDelegate> delegate = std::make_shared<SheetDelegate>();
    std::shared_ptr<LiveRoomPasswordShowView> sheet;
};

TEST_F(PasswordSheetTest, EachTypedCharacterFillsItsBoxAndOnlyFourAreSubmitted) {
    EXPECT_TRUE(sheet->passwordTF()->isFirstResponder()) << "the keyboard comes up with the sheet";
    struct Case {
        const char* typed;  // one more step of typing
        std::vector<std::string> boxes;
        int filled;
        bool submits;
    };
    // The rows build on one another because the field is never cleared, so their order matters.
    // The last row makes "12345": all four boxes stay filled, yet nothing is submitted.
    const std::vector<Case> cases = {
        {"1", {"1", "", "", ""}, 1, false},
        {"2", {"1", "2", "", ""}, 2, false},
        {"3", {"1", "2", "3", ""}, 3, false},
        {"4", {"1", "2", "3", "4"}, 4, true},
        {"5", {"1", "2", "3", "4"}, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(ui::input::typeText(sheet->passwordTF(), c.typed));
        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_EQ(filledBoxes(), c.filled);
        // Comparing with the count before the tap shows what this step alone added.
        const auto before = delegate->submitted.size();
        ui::input::tap(sheet->enterPasswordBtn());
        EXPECT_EQ(delegate->submitted.size(), before + (c.submits ? 1 : 0));
        EXPECT_EQ(tipText(), c.submits ? "" : "请填写房间密码");
        // Without this wait the tip from the "3" step could still be showing at the "4" step,
        // which expects none.
        core::RunLoop::main().advance(5);  // the tip goes
    }
    EXPECT_EQ(delegate->submitted, std::vector<std::string>{"1234"});
    EXPECT_EQ(sheet->passwordTF()->text(), "12345") << "the field keeps what was typed";

    // Taking three from "12345" leaves "12", so the last two boxes must empty again.
    ASSERT_TRUE(ui::input::deleteBackward(sheet->passwordTF(), 3));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"1", "2", "", ""}));
    EXPECT_EQ(filledBoxes(), 2);
}

TEST_F(PasswordSheetTest, HalfASurrogatePairShowsAsAReplacementCharacter) {
    // The emoji takes two UTF-16 units, so the text has three: boxes 1 and 2 each hold one half of
    // the pair and the last stays empty.
    ASSERT_TRUE(ui::input::typeText(sheet->passwordTF(), "1😀"));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"1", "\uFFFD", "\uFFFD", ""}));
    ASSERT_TRUE(ui::input::typeText(sheet->passwordTF(), "2"));
    ui::input::tap(sheet->enterPasswordBtn());
    // The password comes from the field, so the emoji arrives whole although the boxes showed
    // replacement characters.
    EXPECT_EQ(delegate->submitted, std::vector<std::string>{"1😀2"}) << "four UTF-16 units";
}

TEST_F(PasswordSheetTest, CloseCancelsAndNoDelegateHearsNothing) {
    ui::input::tap(sheet->closeBtn());
    EXPECT_EQ(delegate->cancels, 1);

    sheet->setDelegate({});
    // A password of the right length, so only the absent delegate keeps it from being recorded.
    ASSERT_TRUE(ui::input::typeText(sheet->passwordTF(), "1234"));
    ui::input::tap(sheet->enterPasswordBtn());
    ui::input::tap(sheet->closeBtn());
    EXPECT_EQ(delegate->submitted.size(), 0u);
    EXPECT_EQ(delegate->cancels, 1);
}

}  // namespace vyx::live_room_password_show_view_test_cpp
