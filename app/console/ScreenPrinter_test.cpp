/*
 * Drives a started printer through root changes, a push, a pop and room frames, and counts the
 * screens it hands over. The callback appends each print to a vector, and the tests move time by
 * advancing the main run loop, so a check can say how many prints exist at a chosen moment.
 */
#include "app/console/ScreenPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/network/WebSocketTool.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenTransition.h"
#include "testing/MainWindowTest.h"

namespace vyx::screen_printer_test {

class ScreenPrinterTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        printer = console::ScreenPrinter::start([this](const std::string& screen) { printed.push_back(screen); });
    }

    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }

    // The root line of the newest print, "" before any.
    std::string lastRootLine() const {
        if (printed.empty()) return "";
        auto start = printed.back().find("root: ");
        // When no newline follows the root line, find gives npos and substr stops at the end of
        // the text.
        return printed.back().substr(start, printed.back().find('\n', start) - start);
    }

    std::shared_ptr<console::ScreenPrinter> printer;
    std::vector<std::string> printed;
};

TEST_F(ScreenPrinterTest, ARootChangePrintsOnceAndEachNewTopScreenOnceItHasAppeared) {
    auto navigation = ui::NavigationController::create(BasisVC::create());
    mainWindow()->setRootViewController(navigation);
    core::RunLoop::main().drain();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(lastRootLine(), "root: NavigationController [BasisVC]");
    // Time for about ten looks: the first to find the new root's screen appeared records it
    // without printing, the baseline for the push below.
    advance(1);
    EXPECT_EQ(printed.size(), 1u);

    navigation->pushViewController(ui::ViewController::create(), true);
    advance(ui::kScreenTransitionDuration - 0.05);
    EXPECT_EQ(printed.size(), 1u) << "printed while the push still ran";
    // The 0.05 s ends the push, and one more look interval lets a tick find the new screen
    // appeared.
    advance(0.05 + console::kTopScreenLookSeconds);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(lastRootLine(), "root: NavigationController [BasisVC > ViewController]");

    navigation->popViewControllerAnimated(false);
    advance(console::kTopScreenLookSeconds);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(lastRootLine(), "root: NavigationController [BasisVC]");
    advance(10);
    EXPECT_EQ(printed.size(), 3u);
}

TEST_F(ScreenPrinterTest, RoomFramesPrintOnceASecondAfterTheLastOfARun) {
    advance(1);
    for (int frame = 0; frame < 3; ++frame) {
        core::NotificationCenter::defaultCenter().post(kWebSocketToolDidReceiveMessageNotification);
        advance(0.5);
    }
    // With frames at 0, 0.5 and 1.0 s, the clock now stands at 1.5 s, halfway through the last
    // wait.
    EXPECT_TRUE(printed.empty());
    advance(0.5);
    EXPECT_EQ(printed.size(), 1u);
    advance(10);
    EXPECT_EQ(printed.size(), 1u);
}

TEST_F(ScreenPrinterTest, AReleasedPrinterPrintsNothingMore) {
    // This leaves a quiet timer pending, so the release has to cancel it along with the observers
    // and the repeating look.
    core::NotificationCenter::defaultCenter().post(kWebSocketToolDidReceiveMessageNotification);
    printer.reset();
    mainWindow()->setRootViewController(ui::ViewController::create());
    advance(10);
    EXPECT_TRUE(printed.empty());
}

}  // namespace vyx::screen_printer_test
