#pragma once
// One line of the program's console, read into a command: what a person types at the
// prompt or writes in a script. Words are separated by spaces; a text with spaces goes in
// double quotes, where \" and \\ stand for a quote and a backslash. Blank lines and lines
// starting with # are nothing to do.
//
//   tap "手机号登录"          tap 187 400           type "请输入手机号" "13800138000"
//   swipe left [on "TEXT"]   back                  key return
//   wait 1.5                 until "首页" [20]      screen
//   shot home.png            quit
//   room 10086               (enters the anchor's live room from the top screen, as a tap
//                            on that anchor in a list would)
//   open UserLoginVC         (pushes a new screen of that registered class on the top
//                            screen's navigation stack, as a menu entry would)
//
// Threading: plain functions.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/SwipeGestureRecognizer.h"

namespace vyx::console {

enum class ConsoleVerb { Tap, TapPoint, Type, Swipe, Back, KeyReturn, Wait, Until, Screen, Shot, Room, Open, Quit };

inline constexpr double kDefaultUntilSeconds = 10;

// The empty initialisers let a command name only what it uses: {.verb = ..., .text = ...}.
struct ConsoleCommand {
    ConsoleVerb verb = ConsoleVerb::Screen;
    std::string text{};         // Tap, Type, Until, Room (the anchor id), Open (the class name); Swipe's "on" target (empty: the whole screen)
    std::string placeholder{};  // Type into the field with this placeholder (empty: the focused one)
    ui::Point point{};          // TapPoint
    ui::SwipeDirection direction = ui::SwipeDirectionLeft;
    double seconds = 0;         // Wait, Until
    std::string path{};         // Shot
};

// Exactly one of the two is set, or neither for a blank line or a comment.
struct ParsedLine {
    std::optional<ConsoleCommand> command;
    std::optional<std::string> error;
};

ParsedLine parseConsoleLine(std::string_view line);

}  // namespace vyx::console
