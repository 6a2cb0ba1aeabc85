/*
 * Drives a text field through the input helpers as a user would and checks the order of what comes
 * out. The fixture gathers change events, the change notification and keyboard notifications in
 * one list, while the delegate keeps its own log, so each test can compare whole sequences. Most
 * of the refusals are set through the delegate's public limits and flags.
 */
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::text_field_test_cpp {

// Records everything a field tells its delegate; refuses what it is told to.
class FieldDelegate : public TextFieldDelegate {
public:
    std::vector<std::string> log;
    std::size_t maxLength = 100;
    bool allowEnd = true, allowReturn = true;

    bool textFieldShouldChangeCharacters(TextField& field, TextRange range, const std::string& text) override {
        log.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) + " '" + text + "'");
        // Works out the length after the edit in UTF-16 units: with "123", an empty range and "5"
        // it is 3 - 0 + 1 = 4, which a limit of 3 refuses.
        return core::text::utf16Length(field.text()) - range.length + core::text::utf16Length(text) <= maxLength;
    }
    void textFieldDidBeginEditing(TextField&) override { log.push_back("did begin"); }
    bool textFieldShouldEndEditing(TextField&) override { return allowEnd; }
    void textFieldDidEndEditing(TextField&) override { log.push_back("did end"); }
    bool textFieldShouldReturn(TextField&) override {
        log.push_back("return");
        return allowReturn;
    }
};

// Puts the field in a window-sized view and wires the delegate and both kinds of listener before
// each test.
class TextFieldTest : public testing::AppTest {
protected:
    ViewPtr window = View::create({0, 0, 375, 667});
    std::shared_ptr<TextField> field = TextField::create({0, 0, 200, 40});
    std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>();
    std::shared_ptr<core::Object> observer = std::make_shared<core::Object>();
    std::vector<std::string> events;

    void SetUp() override {
        AppTest::SetUp();
        window->addSubview(field);
        field->setDelegate(delegate);
        // Records the text as it stands during the event, which shows that the field is updated
        // before its listeners run.
        field->addTarget(nullptr, [this](Control& c) { events.push_back("changed:" + static_cast<TextField&>(c).text()); },
                         ControlEvent::EditingChanged);
        for (const char* name : {kTextFieldTextDidChangeNotification, kKeyboardWillShowNotification,
                                 kKeyboardWillHideNotification}) {
            core::NotificationCenter::defaultCenter().addObserver(observer, name, [this](const core::Notification& n) {
                std::string entry = n.name;
                // The frame is added only when the notification carries an object; the text change
                // entries are expected as the bare name.
                if (n.userInfo.is_object()) entry += " " + n.userInfo[kKeyboardFrameEndUserInfoKey].get<std::string>();
                events.push_back(entry);
            });
        }
    }
};

TEST_F(TextFieldTest, OnlyTypingRaisesTheChangeEvents) {
    field->setText("from code");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(delegate->log.empty());

    field->setText("");
    // The first typed character also takes the focus, so the keyboard entry comes before the first
    // change. Each character is then a separate step with its own event and notification.
    ASSERT_TRUE(input::typeText(field, "a你"));
    EXPECT_EQ(field->text(), "a你");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "KeyboardWillShowNotification {{0, 451}, {375, 216}}",
                          "changed:a", "TextFieldTextDidChangeNotification",
                          "changed:a你", "TextFieldTextDidChangeNotification",
                      }));
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"did begin", "change 0,0 'a'", "change 1,0 '你'"}));
}

TEST_F(TextFieldTest, RefusedStepsChangeNothingAndLaterStepsAreStillTried) {
    delegate->maxLength = 3;
    field->setText("12");
    // With two characters present and room for three, "3" is accepted while "4" and "5" are
    // refused. The call returns false although part of the text went in.
    EXPECT_FALSE(input::typeText(field, "345"));
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(delegate->log.back(), "change 3,0 '5'");
    EXPECT_EQ(std::count(events.begin(), events.end(), "TextFieldTextDidChangeNotification"), 1);

    // Deleting a surrogate pair removes both halves in one step.
    field->setText("a😀");
    // The text has three UTF-16 units, one for the letter and two for the emoji, so the deleted
    // range is location 1, length 2.
    EXPECT_TRUE(input::deleteBackward(field));
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(delegate->log.back(), "change 1,2 ''");
}

TEST_F(TextFieldTest, FocusMovesTheKeyboardOnlyWhenItLeavesTextInput) {
    // This second field has no delegate, so the log below holds only what the first field reports.
    auto other = TextField::create();
    window->addSubview(other);
    field->becomeFirstResponder();
    other->becomeFirstResponder();  // stays up, says so again
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"did begin", "did end"}));
    EXPECT_TRUE(Keyboard::shared().isVisible());
    // Here the focus goes to no other text input, which is what finally lowers the keyboard.
    window->endEditing(true);
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"KeyboardWillShowNotification {{0, 451}, {375, 216}}",
                                                "KeyboardWillShowNotification {{0, 451}, {375, 216}}",
                                                "KeyboardWillHideNotification {{0, 667}, {375, 216}}"}));

    // A disabled field cannot become first responder, so typing fails and leaves the text empty.
    field->setEnabled(false);
    EXPECT_FALSE(input::typeText(field, "x"));
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldTest, ShouldEndEditingCanHoldTheFocusUnlessForced) {
    input::typeText(field, "x");
    delegate->allowEnd = false;
    // The unforced request respects the delegate's refusal; the forced one below ends editing in
    // spite of it.
    EXPECT_FALSE(window->endEditing(false));
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(field->isEditing());
}

TEST_F(TextFieldTest, ReturnKeyEndsEditingOnlyWhenSomeoneListens) {
    input::typeText(field, "x");
    input::pressReturn(field);
    EXPECT_TRUE(field->isFirstResponder());  // nobody listens for end-on-exit

    int exits = 0;
    field->addTarget(nullptr, [&](Control&) { ++exits; }, ControlEvent::EditingDidEndOnExit);
    delegate->allowReturn = false;
    // A refusal stops returnKeyPressed before the event is sent, so the counter stays at zero.
    input::pressReturn(field);
    EXPECT_EQ(exits, 0);
    delegate->allowReturn = true;
    input::pressReturn(field);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isFirstResponder());
    // All three presses reached the delegate, including the one without a listener and the one
    // refused.
    EXPECT_EQ(std::count(delegate->log.begin(), delegate->log.end(), "return"), 3);
}

TEST_F(TextFieldTest, ClearButtonEmptiesAsTheUser) {
    field->setText("13800138000");
    EXPECT_TRUE(input::clearText(field));
    EXPECT_EQ(field->text(), "");
    // The notification comes last because userChangedText sends the control event before posting.
    EXPECT_EQ(events.back(), "TextFieldTextDidChangeNotification");
}

}  // namespace vyx::ui::text_field_test_cpp
