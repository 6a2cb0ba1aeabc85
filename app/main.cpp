// The vyxlive program: runs the app on the headless toolkit until SIGINT or SIGTERM, and
// prints the screen whenever the main window's root screen changes.

#include <cstdio>
#include <thread>

#include "foundation/app/AppDelegate.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"
#include "platform/core/StopSignals.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Describe.h"
#include "platform/ui/Window.h"

namespace {

// Prints on the next turn of the run loop, once the new root screen has appeared.
std::shared_ptr<vyx::core::Object> printScreenOnRootChange() {
    auto observer = std::make_shared<vyx::core::Object>();
    vyx::core::NotificationCenter::defaultCenter().addObserver(
        observer, vyx::ui::kWindowDidChangeRootViewControllerNotification,
        [](const vyx::core::Notification& notification) {
            auto& app = vyx::ui::Application::sharedApplication();
            if (!notification.object || notification.object != app.mainWindow()) return;
            vyx::core::mainQueue().async([] {
                std::fputs(vyx::ui::describeScreen().c_str(), stdout);
                std::fflush(stdout);
            });
        });
    return observer;
}

}  // namespace

int main(int argc, char** argv) {
    if (auto error = vyx::store::Settings::loadFromCommandLine(argc, argv)) {
        std::fprintf(stderr, "vyxlive: %s\n", error->c_str());
        return 2;
    }

    const sigset_t signals = vyx::core::blockStopSignals();
    auto& loop = vyx::core::RunLoop::main();
    std::thread watcher([signals] {
        vyx::core::waitForStopSignal(signals);
        vyx::core::RunLoop::main().stop();
    });

    auto screenPrinter = printScreenOnRootChange();
    auto& app = vyx::ui::Application::sharedApplication();
    app.setDelegate(vyx::AppDelegate::create());
    app.launch();

    loop.run();
    watcher.join();
    std::puts("vyxlive: stopped");
    return 0;
}
