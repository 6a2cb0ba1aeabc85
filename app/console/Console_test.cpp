/*
 * Plays whole scripts against real windows and checks what they leave behind: taps counted, text
 * in fields, the focus, a list's offset, the exit status and the reported reason. One fixture
 * builds a small screen by hand; the other puts the login page on a navigation stack and inherits
 * the same run helper. Each run overwrites the status but adds to the printed and reported text,
 * so a test that compares the output of a later run has to clear it first.
 */
#include "app/console/Console.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/console/ConsoleScriptRun.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/login/UserLoginVC.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::console_test {

// A screen with a login button that counts its taps, a phone field and a text shown twice.
class ConsoleTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = ui::Window::create();
        // The frame covers x 20 to 120 and y 100 to 140, so its centre is 70, 120, the point that
        // a later test taps by number.
        login = addButton("登录", {20, 100, 100, 40});
        login->addTarget(window, [this](ui::Control&) { ++loginTaps; }, ui::ControlEvent::TouchUpInside);
        // Two buttons share this title on purpose: a tap by that text cannot tell which one is
        // meant and has to fail.
        addButton("关注", {20, 200, 100, 40});
        addButton("关注", {200, 200, 100, 40});
        phone = ui::TextField::create({20, 300, 200, 40});
        phone->setPlaceholder("手机号");
        window->addSubview(phone);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<ui::Button> addButton(const std::string& title, const ui::Rect& frame) {
        auto button = ui::Button::create(ui::ButtonType::Custom, frame);
        button->setTitle(title, ui::ControlState::Normal);
        window->addSubview(button);
        return button;
    }

    // Runs the script to its end on the manual clock.
    void run(const std::string& script) {
        auto result = console::runScript(script);
        status = result.status;
        printed += result.printed;
        reported += result.reported;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::Button> login;
    std::shared_ptr<ui::TextField> phone;
    int loginTaps = 0;
    std::string printed, reported;
    // Stays -1 also when a script is still running after its last step, so a check for 0 or 1
    // catches a script that hangs.
    int status = -1;
};

TEST_F(ConsoleTest, TapsTypesAndPrintsAsAPersonWould) {
    // The first type finds the field by its placeholder; the second names none and goes to the
    // field that now has the focus, so "138" and "00" add up to "13800".
    run("# a comment\n\ntap \"登录\"\ntype \"手机号\" \"138\"\ntype \"00\"\nscreen\nuntil \"登录\"");
    EXPECT_EQ(status, 0) << reported;
    EXPECT_EQ(loginTaps, 1);
    EXPECT_EQ(phone->text(), "13800");
    EXPECT_NE(printed.find("TextField {{20, 300}, {200, 40}} \"13800\""), std::string::npos) << printed;
}

TEST_F(ConsoleTest, ShotWritesAPictureOfTheScreen) {
    const auto path = home() / "screen.png";
    run("shot " + path.string());
    EXPECT_EQ(status, 0) << reported;
    // These eight bytes are the PNG signature: they show that a PNG was written, not what the
    // picture contains.
    EXPECT_EQ(readFile(path).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(ConsoleTest, TapAtAPointTouchesWhatIsThere) {
    // The second point lies outside all the buttons and the field. Touching an empty spot is no
    // error, so the script still ends with 0 and the count stays at one.
    run("tap 70 120\ntap 5 5");
    EXPECT_EQ(status, 0) << reported;
    EXPECT_EQ(loginTaps, 1);
}

TEST_F(ConsoleTest, ACoveredViewIsNotTouchable) {
    auto cover = ui::Window::create();
    // The higher level puts this window above the fixture's one. It holds no views, yet the button
    // beneath it can no longer be tapped.
    cover->setWindowLevel(ui::kWindowLevelStatusBar);
    cover->setHidden(false);
    run("tap \"登录\"");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(loginTaps, 0);
}

// Each bad line stops the script there: the tap and the typing after it never happen.
TEST_F(ConsoleTest, AFailedLineEndsTheScriptWithItsLineNumberAndReason) {
    struct Case {
        std::string line;
        std::string reason;
    };
    // The unknown command, the open quote and the bare wait are refused by the parser; the other
    // lines parse well and fail only when they run against the screen. The list of texts on screen
    // names the doubled title once. The until row gives up after 1 s, far inside the 30 s that
    // runScript allows (300 steps of 0.1 s).
    const std::vector<Case> cases = {
        {"bogus", "line 2: unknown command \"bogus\""},
        {"tap \"没有这个\"", "line 2: no touchable view shows \"没有这个\"; on screen: \"登录\", \"关注\", \"手机号\""},
        {"tap \"关注\"", "line 2: \"关注\" is shown 2 times; on screen:"},
        {"until \"没有这个\" 1", "line 2: nothing showed \"没有这个\" in time; on screen:"},
        {"tap \"登录", "line 2: unbalanced quotes"},
        {"wait", "line 2: wait needs SECONDS"},
        {"key return", "line 2: no field has the focus"},
        {"back", "line 2: no back button on screen"},
        {"room 10086", "line 2: no screen with a navigation stack to enter a room from"},
        {"shot " + (home() / "no-such-folder" / "x.png").string(), "line 2: cannot write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // All cases share one fixture, so taps, text and report start afresh; otherwise the prefix
        // check below would read the first case's reason again.
        loginTaps = 0;
        phone->setText("");
        reported.clear();
        run("screen\n" + c.line + "\ntap \"登录\"\ntype \"手机号\" \"138\"");
        EXPECT_EQ(status, 1);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix and leaves the rest of the report open.
        EXPECT_EQ(reported.rfind(c.reason, 0), 0u) << reported;
        EXPECT_EQ(loginTaps, 0);
        EXPECT_EQ(phone->text(), "");
    }
}

// The phone login page as the root of a navigation stack in the main window.
class ConsoleLoginPageTest : public ConsoleTest {
protected:
    // Calls AppTest's SetUp directly and passes over ConsoleTest's, so the hand-built screen is
    // not made and login and phone stay null in this fixture. Layout and the drained run loop come
    // last because some scripts are built from the fields' positions on screen.
    void SetUp() override {
        testing::AppTest::SetUp();
        window = ui::Window::create();
        page = UserLoginVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(page);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        core::RunLoop::main().drain();
    }

public:  // the cases' steps reach into the fixture
    using ConsoleTest::window;

    std::shared_ptr<UserLoginVC> page;
    std::shared_ptr<BasisNavigationVC> navigation;
};

TEST_F(ConsoleLoginPageTest, TouchesFocusFieldsAndOnlyReachWhatAPersonSees) {
    // The steps run in the order arrange, script, check. The script is a function, not a string,
    // because a tap by point needs the position of a field on the page built for that very case.
    struct Case {
        std::string name;
        std::function<void(ConsoleLoginPageTest&)> arrange;
        std::function<std::string(ConsoleLoginPageTest&)> script;
        std::string error;  // the start of the report; empty when the script succeeds
        std::function<void(ConsoleLoginPageTest&)> check;
    };
    auto nothing = [](ConsoleLoginPageTest&) {};
    // Gives null both when nothing has the focus and when the focus is on something other than a
    // text field.
    auto focusedField = [](ConsoleLoginPageTest&) { return std::dynamic_pointer_cast<ui::TextField>(ui::View::firstResponder()); };
    const std::vector<Case> cases = {
        {"a tap on a field, then typing", nothing,
         [](auto&) { return "tap \"请输入手机号/靓号\"\ntype \"138\""; }, "",
         [&](ConsoleLoginPageTest& t) {
             EXPECT_EQ(t.page->phoneTF()->text(), "138");
             EXPECT_EQ(focusedField(t), t.page->phoneTF());
         }},
        {"a tap at a field's point, then typing", nothing,
         [](ConsoleLoginPageTest& t) { return "tap " + console::pointOf(*t.page->passwordTF()) + "\ntype \"secret\""; }, "",
         [&](ConsoleLoginPageTest& t) {
             EXPECT_EQ(t.page->passwordTF()->text(), "secret");
             EXPECT_EQ(focusedField(t), t.page->passwordTF());
         }},
        {"the return key on the password ends editing", nothing,
         [](auto&) { return "tap \"请输入密码\"\ntype \"12\"\nkey return"; }, "",
         [](ConsoleLoginPageTest&) { EXPECT_EQ(ui::View::firstResponder(), nullptr); }},
        {"a touch beside the fields ends editing", nothing,
         [](auto&) { return "tap \"请输入密码\"\ntap 187 620"; }, "",
         [](ConsoleLoginPageTest&) { EXPECT_EQ(ui::View::firstResponder(), nullptr); }},
        {"a label scrolled out of a table is hidden",
         [](ConsoleLoginPageTest& t) {
             // The label is the table's header, 40 high at the top of the content. An offset of
             // 600 moves it to between -600 and -560, above the visible part, and the content
             // height of 3000 leaves room for that offset in a table 667 high.
             auto table = ui::TableView::create({0, 0, 375, 667});
             auto label = ui::Label::create({0, 0, 375, 40});
             label->setText("顶部标签");
             table->setTableHeaderView(label);
             table->setContentSize({375, 3000});
             t.window->addSubview(table);
             table->setContentOffset({0, 600});
         },
         [](auto&) { return "until \"顶部标签\" 1"; }, "line 1: \"顶部标签\" is there but hidden", nothing},
        {"a button under a popup is covered",
         [](ConsoleLoginPageTest& t) {
             // The popup is see-through, so the button beneath can still be seen; the tap has to
             // fail because it is covered, not because it is missing.
             auto popup = ui::View::create({0, 0, 375, 667});
             popup->setBackgroundColor(ui::Color::black().withAlpha(0.4));
             t.window->addSubview(popup);
         },
         [](auto&) { return "tap \"忘记密码\""; }, "line 1: \"忘记密码\" is covered", nothing},
        {"open pushes a screen by its class name", nothing, [](auto&) { return "open UserLoginVC"; }, "",
         [](ConsoleLoginPageTest& t) {
             // Two screens are the root login page and the pushed one of the same class, so the
             // name alone would not prove the push. A failing ASSERT leaves just this lambda, and
             // the loop goes on.
             ASSERT_EQ(t.navigation->viewControllers().size(), 2u);
             EXPECT_EQ(t.navigation->topViewController()->className(), "UserLoginVC");
         }},
        {"open names an unknown class", nothing, [](auto&) { return "open NoSuchClass"; },
         "line 1: no class is named \"NoSuchClass\"", nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already set up the first case and will tear down the last, so
        // doing both by hand in between keeps the calls paired.
        if (&c != &cases.front()) {  // a fresh page for each case
            TearDown();
            SetUp();
        }
        c.arrange(*this);
        reported.clear();
        run(c.script(*this));
        EXPECT_EQ(status, c.error.empty() ? 0 : 1) << reported;
        // An empty error is a prefix of any report, so a case meant to succeed rests on the status
        // check above.
        EXPECT_EQ(reported.rfind(c.error, 0), 0u) << reported;
        c.check(*this);
    }
}

TEST_F(ConsoleLoginPageTest, ThePrintedScreenShowsPlaceholdersDotsAndTheFocus) {
    run("screen");
    EXPECT_NE(printed.find("placeholder=\"请输入手机号/靓号\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("placeholder=\"请输入密码\""), std::string::npos) << printed;
    printed.clear();
    run("tap \"请输入密码\"\ntype \"vyx123\"\nscreen");
    // Six dots stand for the six characters typed. The next check makes sure that the password
    // itself appears nowhere in the output, which was cleared before this run.
    EXPECT_NE(printed.find("\"\u2022\u2022\u2022\u2022\u2022\u2022\" focused"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("vyx123"), std::string::npos) << printed;
}

// A list under the finger follows the console's swipes: up moves it on towards its end,
// down brings it back towards its top.
TEST_F(ConsoleTest, SwipesMoveAListOnAndBack) {
    // A hundred rows of 44 points make 4400 points of content, far more than the window shows, so
    // the list has room to move.
    struct Rows : ui::TableViewDataSource {
        int numberOfRowsInSection(ui::TableView&, int) override { return 100; }
        ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
            return ui::TableViewCell::create();
        }
    };
    auto rows = std::make_shared<Rows>();
    auto list = ui::TableView::create(window->bounds());
    list->setRowHeight(44);
    list->setDataSource(rows);
    window->addSubview(list);
    list->reloadData();

    run("swipe up");
    EXPECT_EQ(status, 0) << reported;
    // The way back is compared with this offset, not with 0: the second swipe has to return some
    // distance, not reach the top.
    const double movedOn = list->contentOffset().y;
    EXPECT_GT(movedOn, 0);
    run("swipe down");
    EXPECT_EQ(status, 0) << reported;
    EXPECT_LT(list->contentOffset().y, movedOn);
}

TEST_F(ConsoleTest, QuitEndsAtOnceWithoutRunningTheRest) {
    run("quit\ntap \"登录\"");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loginTaps, 0);
}

}  // namespace vyx::console_test
