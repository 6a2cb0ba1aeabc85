/*
 * Presses alerts by title, by index and by simulated tap, then checks what reached the log and
 * what is still presented. makeAlert() supplies two actions that write to the same log as the root
 * screen, so a stray appearance call on the presenter would show up next to the presses. Each
 * log.take() also empties the log, so an expectation covers only what happened since the one
 * before. Several tests find the box as the first subview of the alert's view and so depend on the
 * tree that loadView() builds.
 */
#include "platform/ui/AlertController.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "testing/ScreenTestSupport.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::alert_controller_test {

using vyx::testing::CallLog;
using vyx::testing::Calls;
using vyx::testing::RecordingScreen;

class AlertControllerTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Drops what showing the root screen logged, so each test starts from an empty log.
        log.take();
    }

    // Cancel is added first, at index 0, so that an action sheet has to move it to show it last.
    std::shared_ptr<AlertController> makeAlert(AlertControllerStyle style = AlertControllerStyle::Alert) {
        auto alert = AlertController::create("网络连接失败", "检测到网络权限可能未开启", style);
        alert->addAction(AlertAction::create("取消", AlertActionStyle::Cancel, [this](AlertAction& a) {
            log.add("pressed " + a.title());
        }));
        alert->addAction(AlertAction::create("设置", AlertActionStyle::Default, [this](AlertAction& a) {
            log.add("pressed " + a.title());
        }));
        return alert;
    }

    // The titles of the alert's buttons, top to bottom.
    static std::vector<std::string> buttonTitles(AlertController& alert) {
        std::vector<std::string> titles;
        // Asking for the view is enough to build it, so the alert need not be presented. The cast
        // skips the title and message labels, which share the box with the buttons.
        for (const auto& view : alert.view()->subviews().front()->subviews()) {
            if (auto button = std::dynamic_pointer_cast<Button>(view)) titles.push_back(*button->currentTitle());
        }
        return titles;
    }

    // Declared before root, which is given the log when it is created; members are initialised in
    // declaration order.
    CallLog log;
    std::shared_ptr<RecordingScreen> root = RecordingScreen::create("root", log);
    std::shared_ptr<Window> window = Window::create();
};

TEST_F(AlertControllerTest, AnAlertPressedByTitleRunsItsHandlerOnce) {
    auto alert = makeAlert();
    root->presentViewController(alert, true);

    // Pressed before the run loop advances, so an alert whose animated presentation has just begun
    // must already accept an answer.
    EXPECT_TRUE(alert->pressActionWithTitle("设置"));
    EXPECT_EQ(log.take(), Calls{"pressed 设置"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(alert->view()->superview(), nullptr);

    EXPECT_FALSE(alert->pressActionWithTitle("设置"));
    // Index 0 is the other action, which was never pressed: one answer closes the alert to all its
    // actions.
    EXPECT_FALSE(alert->pressActionAtIndex(0));
    // Lets the transition's time run out, so that anything still scheduled would reach the log
    // before it is checked to be empty.
    core::RunLoop::main().advance(kScreenTransitionDuration);
    EXPECT_EQ(log.take(), Calls{});
}

TEST_F(AlertControllerTest, OnlyAShownAlertsEnabledActionsCanBePressed) {
    struct Case {
        const char* name;
        bool present;
        bool disableSecond;
        std::function<bool(AlertController&)> press;
        bool pressed;
        Calls calls;
    };
    // Each alert has two actions, so index 2 is the first one out of range.
    const std::vector<Case> cases = {
        {"by index", true, false, [](auto& a) { return a.pressActionAtIndex(0); }, true, {"pressed 取消"}},
        {"index out of range", true, false, [](auto& a) { return a.pressActionAtIndex(2); }, false, {}},
        {"unknown title", true, false, [](auto& a) { return a.pressActionWithTitle("确定"); }, false, {}},
        {"disabled action", true, true, [](auto& a) { return a.pressActionWithTitle("设置"); }, false, {}},
        {"not presented", false, false, [](auto& a) { return a.pressActionAtIndex(0); }, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto alert = makeAlert();
        if (c.disableSecond) alert->actions()[1]->setEnabled(false);
        if (c.present) root->presentViewController(alert, false);
        EXPECT_EQ(c.press(*alert), c.pressed);
        EXPECT_EQ(log.take(), c.calls);
        // A refused press leaves its alert on screen; it is removed here so that the next case can
        // present its own.
        root->dismissViewController(false);
    }
}

TEST_F(AlertControllerTest, ATapOnAButtonPressesItsAction) {
    auto alert = makeAlert();
    root->presentViewController(alert, false);
    std::shared_ptr<Button> settings;
    for (const auto& view : alert->view()->subviews().front()->subviews()) {
        auto button = std::dynamic_pointer_cast<Button>(view);
        if (button && button->currentTitle() == "设置") settings = button;
    }
    ASSERT_NE(settings, nullptr);
    // The tap must report the button itself as the view it reached, which also checks that the
    // button's frame can be hit.
    EXPECT_EQ(input::tap(settings), settings);
    EXPECT_EQ(log.take(), Calls{"pressed 设置"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AlertControllerTest, TheHandlerRunsOnceTheAlertIsClosed) {
    auto alert = makeAlert();
    auto next = makeAlert();
    // Capturing by reference works because press() runs the handler before it returns, while these
    // locals still exist.
    alert->addAction(AlertAction::create("再试", AlertActionStyle::Destructive, [&](AlertAction&) {
        root->presentViewController(next, true);  // the presenter is free again
    }));
    root->presentViewController(alert, false);
    EXPECT_TRUE(alert->pressActionWithTitle("再试"));
    // Shows the order inside press(): the first alert was gone before the handler presented the
    // next one, and its dismissal did not take the new one down.
    EXPECT_EQ(root->presentedViewController(), next);
}

TEST_F(AlertControllerTest, AnActionSheetShowsItsCancelButtonLast) {
    // Both styles get the same actions in the same order, so the difference comes from the style
    // alone.
    EXPECT_EQ(buttonTitles(*makeAlert()), (std::vector<std::string>{"取消", "设置"}));
    EXPECT_EQ(buttonTitles(*makeAlert(AlertControllerStyle::ActionSheet)), (std::vector<std::string>{"设置", "取消"}));
}

TEST_F(AlertControllerTest, AFieldTakesWhatTheUserTypesAndTheHandlerReadsIt) {
    auto alert = AlertController::create("", "赠送确认", AlertControllerStyle::Alert);
    alert->addTextFieldWithConfigurationHandler([](TextField& field) { field.setPlaceholder("请输入对方的靓号"); });
    std::string read;
    // The alert owns the action and the action owns this handler, so a strong capture would keep
    // the alert alive for good.
    alert->addAction(AlertAction::create("确定", AlertActionStyle::Default, [&read, weak = std::weak_ptr(alert)](AlertAction&) {
        if (auto shown = weak.lock()) read = shown->textFields().at(0)->text();
    }));
    root->presentViewController(alert, false);
    ASSERT_EQ(alert->textFields().size(), 1u);
    const auto field = alert->textFields()[0];
    EXPECT_EQ(field->placeholder(), "请输入对方的靓号");
    EXPECT_EQ(field->keyboardType(), KeyboardType::Default);
    // The box holds the very field that textFields() returns, which is why the handler can read
    // the typed text from it.
    EXPECT_EQ(field->superview(), alert->view()->subviews().front());

    EXPECT_EQ(input::tap(field), field);
    EXPECT_TRUE(input::typeText(field, "886655"));
    EXPECT_TRUE(alert->pressActionWithTitle("确定"));
    EXPECT_EQ(read, "886655");
}

TEST_F(AlertControllerTest, AnActionSheetTakesNoField) {
    auto sheet = makeAlert(AlertControllerStyle::ActionSheet);
    // The sheet returns before it looks at the configure function, so this exercises the style
    // check and not the handling of an empty function.
    sheet->addTextFieldWithConfigurationHandler(nullptr);
    EXPECT_TRUE(sheet->textFields().empty());
}

}  // namespace vyx::ui::alert_controller_test
