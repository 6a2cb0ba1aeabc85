/*
 * Feeds single lines to parseConsoleLine and compares the result, without a window or a run loop.
 * Accepted lines, lines with nothing to do and refused lines each have a test of their own, so
 * both halves of ParsedLine are checked in their set and empty states.
 */
#include "app/console/ConsoleCommand.h"

#include <gtest/gtest.h>

namespace vyx::console_command_test {

using console::ConsoleVerb;

TEST(ConsoleCommandTest, ReadsWordsQuotesAndNumbers) {
    struct Case {
        std::string line;
        ConsoleVerb verb;
        std::string text;
        std::string placeholder;
    };
    const std::vector<Case> cases = {
        {"tap \"手机号 登录\"", ConsoleVerb::Tap, "手机号 登录", ""},
        {"tap 登录", ConsoleVerb::Tap, "登录", ""},
        {"type \"say \\\"hi\\\" \\\\ now\"", ConsoleVerb::Type, "say \"hi\" \\ now", ""},
        {"  type \"请输入密码\"   \"abc\"  ", ConsoleVerb::Type, "abc", "请输入密码"},
        {"swipe up on \"列表\"", ConsoleVerb::Swipe, "列表", ""},
        {"until \"首页\"", ConsoleVerb::Until, "首页", ""},
        {"key return", ConsoleVerb::KeyReturn, "", ""},
        {"room 10086", ConsoleVerb::Room, "10086", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = console::parseConsoleLine(c.line);
        // Has to be an ASSERT, because the lines below dereference the command; on failure it
        // prints the parser's own reason.
        ASSERT_TRUE(parsed.command) << parsed.error.value_or("");
        EXPECT_EQ(parsed.command->verb, c.verb);
        EXPECT_EQ(parsed.command->text, c.text);
        EXPECT_EQ(parsed.command->placeholder, c.placeholder);
    }
    auto point = console::parseConsoleLine("tap 10.5 20");
    ASSERT_TRUE(point.command);
    EXPECT_EQ(point.command->verb, ConsoleVerb::TapPoint);
    EXPECT_EQ(point.command->point, (ui::Point{10.5, 20}));
    auto until = console::parseConsoleLine("until \"首页\"");
    EXPECT_EQ(until.command->seconds, console::kDefaultUntilSeconds);
    EXPECT_EQ(console::parseConsoleLine("swipe down").command->direction, ui::SwipeDirectionDown);
}

TEST(ConsoleCommandTest, BlankLinesAndCommentsAreNothingToDo) {
    for (const char* line : {"", "   ", "# swipe the guide pages away", "\t"}) {
        auto parsed = console::parseConsoleLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_FALSE(parsed.error) << line;
    }
}

TEST(ConsoleCommandTest, RefusesMalformedLinesWithAReason) {
    struct Case {
        std::string line;
        std::string error;
    };
    // The first three rows fail in the splitting, the next two on the verb and the rest on the
    // arguments. The three wait rows fail for different reasons: -1 is below zero, nan is read by
    // strtod but is not finite, and 1e9 is finite but above 86400.
    const std::vector<Case> cases = {
        {"tap \"登录", "unbalanced quotes"},
        {"tap \"登录\"x", "unbalanced quotes"},
        {"tap a\"b", "unbalanced quotes"},
        {"\"tap\" x", "unknown command \"tap\""},
        {"jump", "unknown command \"jump\""},
        {"tap", "tap needs \"TEXT\" or X Y"},
        {"tap 1 2 3", "tap needs \"TEXT\" or X Y"},
        {"type", "type needs \"TEXT\" or \"PLACEHOLDER\" \"TEXT\""},
        {"swipe sideways", "swipe needs up, down, left or right, and optionally on \"TEXT\""},
        {"swipe left over \"x\"", "swipe needs up, down, left or right, and optionally on \"TEXT\""},
        {"wait -1", "wait needs SECONDS"},
        {"wait nan", "wait needs SECONDS"},
        {"wait 1e9", "wait needs SECONDS"},
        {"until \"x\" soon", "until: \"soon\" is no number of seconds"},
        {"until", "until needs \"TEXT\" and optionally SECONDS"},
        {"key escape", "key needs return"},
        {"back now", "back takes no arguments"},
        {"shot", "shot needs FILE.png"},
        {"room", "room needs ANCHOR_ID"},
        {"room \"\"", "room needs ANCHOR_ID"},
        {"room 10086 10021", "room needs ANCHOR_ID"},
    };
    for (const auto& c : cases) {
        auto parsed = console::parseConsoleLine(c.line);
        EXPECT_FALSE(parsed.command) << c.line;
        // A line that gives no error at all compares as "" and so fails here as a plain mismatch,
        // with no empty optional dereferenced.
        EXPECT_EQ(parsed.error.value_or(""), c.error) << c.line;
    }
}

}  // namespace vyx::console_command_test
