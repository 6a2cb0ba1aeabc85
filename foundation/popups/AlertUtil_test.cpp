/*
 * Checks which alert reaches the main window's root screen, which buttons it carries and which
 * handler a press runs. Tests present through AlertUtil, then read the alert back from the root
 * screen's presentedViewController, because the returned pointer alone would not show that it
 * appeared. A press also takes the alert down, and the tests that present several in turn depend
 * on that, since a second alert does not appear over a first.
 */
#include "foundation/popups/AlertUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/popups/PopupHelper.h"
#include "testing/MainWindowTest.h"

namespace vyx::alert_util_test {

class AlertUtilTest : public vyx::testing::MainWindowTest {
protected:
    // Null both when the root screen presents nothing and when what it presents is not an alert,
    // so a plain truth check tells whether an alert is up.
    std::shared_ptr<ui::AlertController> shownAlert() {
        return std::dynamic_pointer_cast<ui::AlertController>(
            mainWindow()->rootViewController()->presentedViewController());
    }
    // Pairs in the order of actions(), so that one comparison fails on a missing, extra, reordered
    // or wrongly styled button.
    static std::vector<std::pair<std::string, ui::AlertActionStyle>> buttons(const ui::AlertController& alert) {
        std::vector<std::pair<std::string, ui::AlertActionStyle>> found;
        for (const auto& action : alert.actions()) found.emplace_back(action->title(), action->style());
        return found;
    }
};

TEST_F(AlertUtilTest, TheListCallsBackWithZeroForCancelAndOneBasedIndicesForTheTitles) {
    struct Case {
        std::string pressed;
        int index;
    };
    const std::vector<Case> cases = {{"取消", 0}, {"拍照上传", 1}, {"从相册选择", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        // Fresh in each round, so the comparison below also proves that the handler ran exactly
        // once; pressing the second title must leave just (2, "从相册选择").
        std::vector<std::pair<int, std::string>> calls;
        AlertUtil::presentAlertWithTitle("", "", {"拍照上传", "从相册选择"}, ui::AlertControllerStyle::ActionSheet,
                                         [&](int index, const std::string& title) { calls.emplace_back(index, title); });
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->preferredStyle(), ui::AlertControllerStyle::ActionSheet);
        EXPECT_EQ(buttons(*alert), (std::vector<std::pair<std::string, ui::AlertActionStyle>>{
                                       {"取消", ui::AlertActionStyle::Cancel},
                                       {"拍照上传", ui::AlertActionStyle::Default},
                                       {"从相册选择", ui::AlertActionStyle::Default}}));
        EXPECT_TRUE(alert->pressActionWithTitle(c.pressed));
        EXPECT_EQ(calls, (std::vector<std::pair<int, std::string>>{{c.index, c.pressed}}));
        // The press must have freed the root screen, or the next round's sheet would not be shown
        // and shownAlert would find this one again.
        EXPECT_FALSE(shownAlert());
    }
}

TEST_F(AlertUtilTest, TwoButtonsRunTheirOwnHandlersAndDistinctMakesTheFirstTheCancelButton) {
    struct Case {
        bool distinct;
        std::string pressed;
        ui::AlertActionStyle firstStyle;
        std::vector<std::string> ran;
    };
    // The third case shows that `distinct` changes the style alone: as a default button, "取消"
    // still runs the cancel handler.
    const std::vector<Case> cases = {
        {true, "取消", ui::AlertActionStyle::Cancel, {"cancel"}},
        {true, "确定", ui::AlertActionStyle::Cancel, {"confirm"}},
        {false, "取消", ui::AlertActionStyle::Default, {"cancel"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> ran;
        AlertUtil::presentAlertViewWithTitle("提示", "确定退出登录吗？", "取消", "确定", c.distinct,
                                             [&] { ran.push_back("cancel"); }, [&] { ran.push_back("confirm"); });
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->preferredStyle(), ui::AlertControllerStyle::Alert);
        EXPECT_EQ(buttons(*alert), (std::vector<std::pair<std::string, ui::AlertActionStyle>>{
                                       {"取消", c.firstStyle}, {"确定", ui::AlertActionStyle::Default}}));
        alert->pressActionWithTitle(c.pressed);
        EXPECT_EQ(ran, c.ran);
    }
}

TEST_F(AlertUtilTest, OneButtonIsACancelButtonWhoseHandlerIsOptional) {
    int ran = 0;
    AlertUtil::presentAlertViewWithTitle("提示", "网络连接失败", "知道了", [&] { ++ran; });
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(buttons(*alert), (std::vector<std::pair<std::string, ui::AlertActionStyle>>{
                                   {"知道了", ui::AlertActionStyle::Cancel}}));
    alert->pressActionAtIndex(0);
    EXPECT_EQ(ran, 1);

    // Can appear only because the press above took the first alert down. With an empty handler the
    // button must still accept a press.
    AlertUtil::presentAlertViewWithTitle("提示", "网络连接失败", "知道了", nullptr);
    ASSERT_TRUE(shownAlert());
    EXPECT_TRUE(shownAlert()->pressActionAtIndex(0));
}

TEST_F(AlertUtilTest, AlertsOfTheKeyWindowDoNotShowWhileAPanelIsUpButTheListDoes) {
    // Makes the panel's window key. makeWindow gives it no root screen, so the two alerts below
    // have nothing to be presented on.
    PopupHelper::sharedInstance()->showContentView(ui::View::create({0, 0, 375, 300}),
                                                   PopupHelper::kPopupDirectionBottom);
    AlertUtil::presentAlertViewWithTitle("提示", "", "知道了", nullptr);
    AlertUtil::presentAlertViewWithTitle("提示", "", "取消", "确定", true, nullptr, nullptr);
    EXPECT_FALSE(shownAlert());

    AlertUtil::presentAlertWithTitle("", "", {"举报"}, ui::AlertControllerStyle::ActionSheet,
                                     [](int, const std::string&) {});
    EXPECT_TRUE(shownAlert());
}

TEST_F(AlertUtilTest, NothingShowsWhileTheRootScreenPresentsAnother) {
    AlertUtil::presentAlertViewWithTitle("提示", "第一个", "知道了", nullptr);
    auto first = shownAlert();
    AlertUtil::presentAlertViewWithTitle("提示", "第二个", "知道了", nullptr);
    // Comparing with the first object, not just checking for presence, tells a kept alert from one
    // that replaced it.
    EXPECT_EQ(shownAlert(), first);
}

}  // namespace vyx::alert_util_test
