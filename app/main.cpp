// The vyxlive program: runs the app on the headless toolkit, prints the screen whenever the
// main window's root or top screen changes and once a run of room frames has settled, and
// takes commands from standard input or a script.
//
//   vyxlive [--settings FILE] [--script FILE]
//
// With a script it ends after the last line: status 0 when every command succeeded, 1 at
// the first that failed (nothing after it runs). On standard input it ends at the end of
// the input or `quit`; at a terminal it prompts and an error does not end it. SIGINT and
// SIGTERM stop it at any time.

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/console/Console.h"
#include "app/console/LineReader.h"
#include "app/console/ScreenPrinter.h"
#include "foundation/app/AppDelegate.h"
#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"
#include "platform/core/StopSignals.h"
#include "platform/kits/CaptureDeviceAuthorization.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"

namespace main_cpp {

void print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// The value after --script, nothing without one; an error when the flag has no value.
std::optional<std::string> scriptPath(int argc, char** argv, bool& missingValue) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--script") continue;
        if (i + 1 >= argc) missingValue = true;
        else return std::string(argv[i + 1]);
    }
    return std::nullopt;
}

}  // namespace main_cpp

int main(int argc, char** argv) {
    if (auto error = vyx::store::Settings::loadFromCommandLine(argc, argv)) {
        std::fprintf(stderr, "vyxlive: %s\n", error->c_str());
        return 2;
    }
    bool missingScript = false;
    auto script = main_cpp::scriptPath(argc, argv, missingScript);
    if (missingScript) {
        std::fputs("vyxlive: --script needs a file\n", stderr);
        return 2;
    }
    int input = STDIN_FILENO;
    if (script) {
        input = ::open(script->c_str(), O_RDONLY | O_CLOEXEC);
        if (input < 0) {
            std::fprintf(stderr, "vyxlive: line 0: cannot read the script %s: %s\n", script->c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    const bool interactive = !script && ::isatty(STDIN_FILENO);
    // Nobody can answer the system's camera prompt here: the program runs as a phone whose
    // user allowed the camera earlier, so picking a photo reaches the library.
    vyx::kits::CaptureDeviceAuthorization::setAuthorizationStatus(vyx::kits::AuthorizationStatus::Authorized);

    const sigset_t signals = vyx::core::blockStopSignals();
    auto& loop = vyx::core::RunLoop::main();
    std::thread watcher([signals] {
        vyx::core::waitForStopSignal(signals);
        vyx::core::RunLoop::main().stop();
    });

    auto screenPrinter = vyx::console::ScreenPrinter::start(main_cpp::print);
    auto& app = vyx::ui::Application::sharedApplication();
    app.setDelegate(vyx::AppDelegate::create());
    app.launch();

    int status = 0;
    const std::function<void()> prompt = interactive ? std::function<void()>([] { main_cpp::print("vyx> "); }) : nullptr;
    auto console = vyx::console::Console::create({
        .endAtFirstError = !interactive,
        .prompt = prompt,
        .print = main_cpp::print,
        .report = [](const std::string& message) { std::fprintf(stderr, "vyxlive: %s\n", message.c_str()); },
        .finished = [&status, &loop](int result) {
            status = result;
            loop.stop();
        },
    });
    if (prompt) vyx::core::mainQueue().async(prompt);
    {
        vyx::console::LineReader reader(
            input, [console](std::string line) { console->addLine(std::move(line)); },
            [console] { console->endOfInput(); });
        loop.run();
    }
    if (script) ::close(input);
    // The watcher may still be waiting for a signal when the console ended the run.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    // The screens go while the threads they talk to still run: a room's socket closes through
    // the websocket thread, which started after the application and so would end before it.
    app.setDelegate(nullptr);
    // A screen still held by a timer or a delayed step goes now, while what it talks to on
    // its way out (the notification center) still exists.
    loop.discardPending();
    std::puts("vyxlive: stopped");
    return status;
}
