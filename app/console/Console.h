#pragma once
// The program's console: runs the commands a person types or a script holds (see
// ConsoleCommand.h), one at a time in the order they came, each on the main thread between
// turns of the run loop, through ui::input as the tests act. `wait` and `until` let the run
// loop go on meanwhile; a picture is encoded and written off the main thread and the next
// command waits for it. What a person does by hand (a tap, typing, a swipe, `back`, the
// return key, `open`, `room`) waits while screens slide in or out, a second at most, as the
// window takes no touch then, and acts on the screen that has come.
//
//   auto console = Console::create({.endAtFirstError = true, .print = ..., .report = ...,
//                                    .finished = [](int status) { loop.stop(); }});
//   console->addLine("tap \"手机号登录\"");   // lines may come before the last one ran
//   console->endOfInput();                    // finished(0) once every line ran
//
// Errors are reported as "line N: why". With endAtFirstError the first one ends the console
// with status 1 and nothing after it runs; otherwise (a person at a terminal) the console
// goes on with the next line. `quit` ends with the status so far.
//
// Threading: main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/console/ConsoleCommand.h"
#include "platform/core/Object.h"

namespace vyx::console {

class Console : public core::Object {
public:
    struct Options {
        bool endAtFirstError = true;
        std::function<void()> prompt{};  // asked for each next line; empty for none
        std::function<void(const std::string&)> print{};
        std::function<void(const std::string&)> report{};
        std::function<void(int status)> finished{};
    };

    static std::shared_ptr<Console> create(Options options);
    explicit Console(Options options);

    void addLine(std::string line);
    void endOfInput();
    bool isFinished() const { return finished_; }

private:
    // A command ends by calling done with nothing, or with why it failed.
    using Done = std::function<void(std::optional<std::string> error)>;

    void runNext();
    void run(const ConsoleCommand& command, Done done);
    void complete(std::optional<std::string> error);
    void finish(int status);
    void waitUntilShown(std::string text, double deadline, Done done);
    // Acts once no screen is sliding in or out, or at the deadline.
    void whenScreensSettle(double deadline, std::function<void()> act);
    void writePicture(const std::string& path, Done done);
    // Enters the room from the top screen and ends once its entry check has come back.
    void enterRoom(const std::string& anchorId, Done done);
    void waitForEntryCheck(Done done);

    Options options_;
    std::deque<std::string> lines_;
    int lineNumber_ = 0;
    bool running_ = false;
    bool inputEnded_ = false;
    bool finished_ = false;
    int status_ = 0;
};

}  // namespace vyx::console
