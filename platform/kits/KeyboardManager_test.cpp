/*
 * Sends taps to a field, a text view, a button and bare background, and checks which of them holds
 * the focus afterwards. The manager is shared, so each case resets it and sets its switches before
 * focusing the field: the outside tap is attached when editing begins, by the switches as they
 * stand then.
 */
#include "platform/kits/KeyboardManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::keyboard_manager_test {

// A field, a text view, a button and bare background in a shown window.
class KeyboardManagerTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = ui::Window::create();
        field = ui::TextField::create({20, 100, 200, 40});
        notes = ui::TextView::create({20, 200, 200, 80});
        button = ui::Button::create(ui::ButtonType::Custom, {20, 400, 100, 40});
        button->addTarget(nullptr, [this](ui::Control&) { ++buttonTaps; }, ui::ControlEvent::TouchUpInside);
        window->addSubview(field);
        window->addSubview(notes);
        window->addSubview(button);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::TextView> notes;
    std::shared_ptr<ui::Button> button;
    int buttonTaps = 0;
};

TEST_F(KeyboardManagerTest, ATapOnATextInputGivesItTheFocus) {
    ui::input::tap(field);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    ui::input::tap(notes);
    EXPECT_TRUE(notes->isFirstResponder());
    notes->setEditable(false);
    // The text view still has the focus from the tap before; it must give it up, or the last check
    // could not tell old focus from new.
    notes->resignFirstResponder();
    ui::input::tap(notes);
    EXPECT_FALSE(notes->isFirstResponder()) << "a text view that is not editable takes no focus";
}

TEST_F(KeyboardManagerTest, ATapOutsideEndsEditingOnlyWhenTheManagerIsToldTo) {
    struct Case {
        const char* what;
        bool enable, resignOnTouchOutside;
        bool tapButton;  // else the bare background
        bool stillEditing;
        int buttonTaps;
    };
    // Only the first row ends editing. Each other row changes one thing, the tap's target or a
    // switch, and the field keeps its focus.
    const std::vector<Case> cases = {
        {"background, resigning on", true, true, false, false, 0},
        {"button, resigning on: the button answers", true, true, true, true, 1},
        {"background, resigning off", true, false, false, true, 0},
        {"background, manager off", false, true, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter belongs to the fixture and would carry the button case's tap into the next
        // case.
        buttonTaps = 0;
        auto& manager = KeyboardManager::sharedManager();
        manager.resetForTesting();
        manager.setEnable(c.enable);
        manager.setShouldResignOnTouchOutside(c.resignOnTouchOutside);
        ui::input::tap(field);
        ASSERT_TRUE(field->isFirstResponder());
        // The point (300, 600) misses all three views, whose lower right corners are (220, 140),
        // (220, 280) and (120, 440).
        if (c.tapButton) ui::input::tap(button);
        else ui::input::tapAt(window, {300, 600});
        EXPECT_EQ(field->isFirstResponder(), c.stillEditing);
        EXPECT_EQ(buttonTaps, c.buttonTaps);
        // Most cases leave the field focused; without this the next tap on it would not begin
        // editing again.
        field->resignFirstResponder();
    }
}

}  // namespace vyx::kits::keyboard_manager_test
