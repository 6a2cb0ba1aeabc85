/*
 * Turns queued lines into actions on the live screen. A line goes from lines_ through runNext, the
 * parser and run to a done callback, which posts complete to the main queue; complete reports an
 * error, if there is one, and calls runNext again. running_ holds the queue back while a command
 * is out, and finished_ ends the console for good. The free functions find views by their text and
 * act on them through ui::input, returning nothing on success or the reason for failure. Waiting
 * is done by short timers that look again, not by blocking the main thread.
 */
#include "app/console/Console.h"

#include <algorithm>
#include <fstream>
#include <variant>
#include <vector>

#include "app/console/ScreenSearch.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Queues.h"
#include "platform/core/Registry.h"
#include "platform/ui/Describe.h"
#include "platform/ui/GlyphRasterizer.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenPicture.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

namespace vyx::console {
namespace console_cpp {

constexpr double kPollSeconds = 0.05;
// A touch waits this long at most for sliding screens to come to rest, looking this often.
constexpr double kSettleSeconds = 1;
constexpr double kSettlePollSeconds = 0.02;
constexpr double kSwipeShare = 0.6;
constexpr double kMinimumSwipe = 60;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string onScreen() {
    std::string list;
    for (const auto& text : ScreenSearch::visibleTexts()) list += (list.empty() ? "" : ", ") + quoted(text);
    return list.empty() ? "nothing with text is on screen" : "on screen: " + list;
}

// Expects a sight other than Seen: whatever is not Hidden reads as covered.
const char* whyNotSeen(ScreenSearch::Sight sight) {
    return sight == ScreenSearch::Sight::Hidden ? "hidden (off screen, scrolled out or clipped away)"
                                                : "covered by a view or window above it";
}

// Why no view a person can see shows `text`: `none` when no view does, else what keeps the
// ones that do from sight.
std::string notSeen(const std::string& text, const std::vector<ScreenSearch::Match>& matches, const std::string& none) {
    if (matches.empty()) return none + "; " + onScreen();
    return quoted(text) + " is there but " + whyNotSeen(matches.front().sight) + "; " + onScreen();
}

struct Touchable {
    ui::ViewPtr view;
    ui::Point point;  // on the screen
};

// The one view a person can touch that shows `text`, or why there is none.
std::variant<Touchable, std::string> theViewShowing(const std::string& text) {
    // Seen and touchable are counted apart, as a view can be in sight and still offer no touch
    // point. With three matches, one hidden and two seen with a touch point, the answer is "shown
    // 2 times", since picking one would be a guess.
    auto matches = ScreenSearch::viewsShowing(text);
    std::vector<Touchable> touchable;
    bool seen = false;
    for (const auto& match : matches) {
        if (match.sight != ScreenSearch::Sight::Seen) continue;
        seen = true;
        if (auto point = ScreenSearch::touchPoint(match.view)) touchable.push_back({match.view, *point});
    }
    if (touchable.size() == 1) return touchable.front();
    if (!seen) return notSeen(text, matches, "no touchable view shows " + quoted(text));
    if (touchable.empty()) return quoted(text) + " is " + whyNotSeen(ScreenSearch::Sight::Covered) + "; " + onScreen();
    return quoted(text) + " is shown " + std::to_string(touchable.size()) + " times; " + onScreen();
}

// Null both when nothing has the focus and when the first responder takes no text. Callers use it
// as a test and fetch the responder again to pass it on.
ui::TextInput* focusedInput() {
    return dynamic_cast<ui::TextInput*>(ui::View::firstResponder().get());
}

std::optional<std::string> typeInto(const ui::ViewPtr& view, const std::string& text) {
    if (!dynamic_cast<ui::TextInput*>(view.get())) return "that view takes no typing";
    if (!view->becomeFirstResponder()) return "the field does not take the focus";
    // A step the field refuses (a length limit) is simply not typed, as for a person.
    ui::input::typeText(view, text);
    return std::nullopt;
}

std::optional<std::string> type(const ConsoleCommand& command) {
    if (command.placeholder.empty()) {
        if (!focusedInput()) return "no field has the focus";
        return typeInto(ui::View::firstResponder(), command.text);
    }
    auto field = theViewShowing(command.placeholder);
    if (auto* why = std::get_if<std::string>(&field)) return *why;
    return typeInto(std::get<Touchable>(field).view, command.text);
}

std::optional<std::string> tapPoint(ui::Point point) {
    auto window = ScreenSearch::windowAt(point);
    if (!window) return "nothing on screen at " + ui::toString(point);
    ui::input::tapAt(window, ScreenSearch::pointInWindow(*window, point));
    return std::nullopt;
}

std::optional<std::string> swipe(const ConsoleCommand& command) {
    ui::ViewPtr target;
    if (command.text.empty()) {
        ui::Rect screen = ui::Screen::mainScreen().bounds();
        target = ScreenSearch::windowAt({screen.midX(), screen.midY()});
        if (!target) return "no window takes touches";
    } else {
        auto view = theViewShowing(command.text);
        if (auto* why = std::get_if<std::string>(&view)) return *why;
        target = std::get<Touchable>(view).view;
    }
    // Our touches carry no speed, so a swipe goes most of the way across: far enough for a
    // paging list to settle on the next page and for swipe recognizers to fire.
    bool across = command.direction == ui::SwipeDirectionLeft || command.direction == ui::SwipeDirectionRight;
    double extent = across ? target->bounds().width() : target->bounds().height();
    // The distance is a share of the target's extent with a lower bound: 375 across gives 225,
    // while 80 gives 48 and is raised to 60.
    ui::input::swipe(target, command.direction, std::max(kMinimumSwipe, extent * kSwipeShare));
    return std::nullopt;
}

std::optional<std::string> tap(const std::string& text) {
    auto view = theViewShowing(text);
    if (auto* why = std::get_if<std::string>(&view)) return *why;
    // The touch goes to the point through the window there, not straight to the view, so it takes
    // the same way as a tap at coordinates.
    return tapPoint(std::get<Touchable>(view).point);
}

std::optional<std::string> open(const std::string& className) {
    auto screen = core::Registry::shared().createAs<ui::ViewController>(className);
    if (!screen) {
        // Asked after the failed creation, to tell an unknown name from a class that is no view
        // controller.
        if (!core::Registry::shared().hasClass(className)) return "no class is named " + quoted(className);
        return quoted(className) + " is no screen";
    }
    if (std::dynamic_pointer_cast<ui::NavigationController>(screen))
        return quoted(className) + " is a navigation stack, no screen to push";
    auto from = ScreenSearch::topScreen();
    auto navigation = from ? from->navigationController() : nullptr;
    if (!navigation) return "no screen with a navigation stack to open " + quoted(className) + " from";
    navigation->pushViewController(screen, true);
    return std::nullopt;
}

std::optional<std::string> back() {
    auto button = ScreenSearch::backButton();
    if (!button) return "no back button on screen";
    ui::input::tap(button);
    return std::nullopt;
}

std::optional<std::string> pressReturn() {
    if (!focusedInput()) return "no field has the focus";
    ui::input::pressReturn(ui::View::firstResponder());
    return std::nullopt;
}

// What a person does with a finger or the keyboard: a tap, typing, a swipe, the back button,
// the return key, or a menu entry that opens a screen.
std::optional<std::string> touch(const ConsoleCommand& command) {
    // run() sends seven verbs here and the default stands for Back; a new verb added there without
    // a case here would press the back button.
    switch (command.verb) {
        case ConsoleVerb::Tap: return tap(command.text);
        case ConsoleVerb::TapPoint: return tapPoint(command.point);
        case ConsoleVerb::Type: return type(command);
        case ConsoleVerb::Swipe: return swipe(command);
        case ConsoleVerb::KeyReturn: return pressReturn();
        case ConsoleVerb::Open: return open(command.text);
        default: return back();
    }
}

}  // namespace console_cpp

// Timers and queued blocks hold the console weakly, so it must be owned by a shared pointer and
// kept by its creator while lines are running.
std::shared_ptr<Console> Console::create(Options options) { return std::make_shared<Console>(std::move(options)); }

Console::Console(Options options) : options_(std::move(options)) {}

void Console::addLine(std::string line) {
    if (finished_ || inputEnded_) return;
    lines_.push_back(std::move(line));
    runNext();
}

// When the console is idle with an empty queue, runNext finishes at once; with a command out, the
// runNext that follows its completion does.
void Console::endOfInput() {
    inputEnded_ = true;
    runNext();
}

void Console::runNext() {
    if (finished_ || running_) return;
    if (lines_.empty()) {
        if (inputEnded_) finish(status_);
        return;
    }
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    // Blank lines and comments count too, so the number in an error is the line's place in the
    // input: for "screen", a blank line and a failing tap it is 3.
    ++lineNumber_;
    ParsedLine parsed = parseConsoleLine(line);
    if (!parsed.command) return complete(parsed.error);  // an error, or a blank line or comment
    running_ = true;
    auto weak = weakSelf<Console>();
    run(*parsed.command, [weak](std::optional<std::string> error) {
        // The next command waits for a turn of the run loop, so what this one set off
        // (layout, posted work) happens first.
        core::mainQueue().async([weak, error = std::move(error)] {
            if (auto self = weak.lock()) self->complete(error);
        });
    });
}

void Console::complete(std::optional<std::string> error) {
    // Cleared first, as runNext returns at once while it is set.
    running_ = false;
    if (finished_) return;
    if (error) {
        options_.report("line " + std::to_string(lineNumber_) + ": " + *error);
        // This sticks: when errors do not end the console, one failure followed by successes still
        // makes the final status 1.
        status_ = 1;
        if (options_.endAtFirstError) return finish(status_);
    }
    // Asks for a line only when none is queued and more may come, so lines already waiting bring
    // no prompt between them.
    if (lines_.empty() && !inputEnded_ && options_.prompt) options_.prompt();
    runNext();
}

void Console::finish(int status) {
    if (finished_) return;
    // Set before the callback, so an addLine, endOfInput or second finish from inside it starts
    // nothing.
    finished_ = true;
    lines_.clear();
    if (options_.finished) options_.finished(status);
}

// Each verb but Quit has to end by calling done, at once or later; a path that did not would leave
// running_ set and the queue stuck.
void Console::run(const ConsoleCommand& command, Done done) {
    switch (command.verb) {
        case ConsoleVerb::Tap:
        case ConsoleVerb::TapPoint:
        case ConsoleVerb::Type:
        case ConsoleVerb::Swipe:
        case ConsoleVerb::Back:
        case ConsoleVerb::KeyReturn:
        case ConsoleVerb::Open:
            // The command is captured by copy: the reference points into a local of runNext, which
            // is gone if the action has to wait for a timer.
            return whenScreensSettle(core::Clock::uptime() + console_cpp::kSettleSeconds,
                                     [command, done] { done(console_cpp::touch(command)); });
        case ConsoleVerb::Wait: return core::mainQueue().after(command.seconds, [done] { done(std::nullopt); });
        case ConsoleVerb::Until:
            return waitUntilShown(command.text, core::Clock::uptime() + command.seconds, std::move(done));
        case ConsoleVerb::Screen:
            options_.print(ui::describeScreen());
            return done(std::nullopt);
        case ConsoleVerb::Shot: return writePicture(command.path, std::move(done));
        case ConsoleVerb::Room: {
            auto weak = weakSelf<Console>();
            return whenScreensSettle(core::Clock::uptime() + console_cpp::kSettleSeconds, [weak, command, done] {
                if (auto self = weak.lock()) self->enterRoom(command.text, done);
            });
        }
        case ConsoleVerb::Quit:
            // Quit does not call done, so it clears running_ itself; finish then discards the
            // lines still queued.
            running_ = false;
            return finish(status_);
    }
}

// Acts within this call when nothing moves. Otherwise it looks again every 0.02 seconds, about 50
// times in the one second its callers allow, and then acts even if a screen is still sliding.
void Console::whenScreensSettle(double deadline, std::function<void()> act) {
    // While screens slide the window takes no touch; a person waits to see where to touch.
    if (!ScreenSearch::screensChanging() || core::Clock::uptime() >= deadline) return act();
    auto weak = weakSelf<Console>();
    core::mainQueue().after(console_cpp::kSettlePollSeconds, [weak, deadline, act = std::move(act)] {
        if (auto self = weak.lock()) self->whenScreensSettle(deadline, act);
    });
}

void Console::waitUntilShown(std::string text, double deadline, Done done) {
    auto matches = ScreenSearch::viewsShowing(text);
    auto seen = [](const ScreenSearch::Match& match) { return match.sight == ScreenSearch::Sight::Seen; };
    // Tested before the deadline, so a limit of 0 seconds still gets one look and text that has
    // appeared by the last look counts. Being seen is enough here: several matches, or one that
    // takes no touch, are fine.
    if (std::any_of(matches.begin(), matches.end(), seen)) return done(std::nullopt);
    if (core::Clock::uptime() >= deadline) {
        const std::string none = "nothing showed " + console_cpp::quoted(text) + " in time";
        return done(console_cpp::notSeen(text, matches, none));
    }
    auto weak = weakSelf<Console>();
    core::mainQueue().after(console_cpp::kPollSeconds, [weak, text, deadline, done] {
        if (auto self = weak.lock()) self->waitUntilShown(text, deadline, done);
    });
}

void Console::enterRoom(const std::string& anchorId, Done done) {
    auto from = ScreenSearch::topScreen();
    if (!from || !from->navigationController()) return done("no screen with a navigation stack to enter a room from");
    JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(anchorId, from);
    // The command ends without an error once the check is over, whatever the check decided; a
    // script that needs the room open has to look for it with `until`.
    waitForEntryCheck(std::move(done));
}

void Console::waitForEntryCheck(Done done) {
    // The server client always completes, so the check cannot stay out for good.
    if (!JoinLiveRoomManager::sharedJionLiveRoom().isPushing()) return done(std::nullopt);
    auto weak = weakSelf<Console>();
    core::mainQueue().after(console_cpp::kPollSeconds, [weak, done] {
        if (auto self = weak.lock()) self->waitForEntryCheck(done);
    });
}

void Console::writePicture(const std::string& path, Done done) {
    // A picture without its text would mislead more than no picture.
    if (auto problem = ui::GlyphRasterizer::shared().unavailable()) return done("cannot draw text: " + *problem);
    // Drawn here, as views belong to the main thread; the queued block works from the picture and
    // its own copy of the path.
    auto picture = ui::drawScreen();
    core::globalQueue().async([picture, path, done] {
        std::string png = picture ? picture->pngData() : std::string();
        std::optional<std::string> error;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // The flush brings out a failure of buffered output here, where it can still be reported,
        // and not in the stream's destructor, which would swallow it.
        if (png.empty()) error = "the screen could not be drawn";
        else if (!out || !out.write(png.data(), std::streamsize(png.size())) || !out.flush())
            error = "cannot write " + console_cpp::quoted(path);
        core::mainQueue().async([done, error] { done(error); });
    });
}

}  // namespace vyx::console
