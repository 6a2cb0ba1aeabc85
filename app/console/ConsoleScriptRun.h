#pragma once
// For the console's tests: runs a script to its end as a person's lines, on the manual clock.
// Each step moves the clock 0.1 s (for `wait`, `until` and screens sliding) and gives real
// work a moment: replies on loopback, a picture written on another thread.
//
//   auto run = console::runScript("tap \"登录\"\nuntil \"首页\"\ntap " + console::pointOf(*button));
//   EXPECT_EQ(run.status, 0) << run.reported;
//
// Threading: main thread only.

#include <string>

#include "app/console/Console.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

namespace vyx::console {

struct ScriptRun {
    int status = -1;  // -1: still running after the last step
    std::string printed, reported;
};

inline ScriptRun runScript(const std::string& script, int steps = 300) {
    ScriptRun run;
    auto console = Console::create({
        .endAtFirstError = true,
        .print = [&run](const std::string& text) { run.printed += text; },
        .report = [&run](const std::string& text) { run.reported += text + "\n"; },
        .finished = [&run](int result) { run.status = result; },
    });
    std::size_t start = 0;
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        console->addLine(script.substr(start, end - start));
        start = end + 1;
    }
    console->endOfInput();
    for (int step = 0; step < steps && !console->isFinished(); ++step) {
        core::RunLoop::main().advance(0.1);
        core::RunLoop::main().runUntil([&console] { return console->isFinished(); }, 0.01);
    }
    return run;
}

// The centre of a view in whole screen points ("187 400"), as `tap X Y` takes it; the view's
// window fills the screen.
inline std::string pointOf(ui::View& view) {
    ui::Point centre = view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, view.window().get());
    return std::to_string(int(centre.x)) + " " + std::to_string(int(centre.y));
}

}  // namespace vyx::console
