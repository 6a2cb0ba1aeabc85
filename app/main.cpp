// The vyxlive program: runs the app on the headless toolkit until SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"

namespace {

// Signals are taken by a thread of their own (sigwait), so stopping the loop happens in
// ordinary code rather than in a signal handler.
std::thread startSignalWatcher(sigset_t signals) {
    return std::thread([signals] {
        int received = 0;
        sigwait(&signals, &received);
        vyx::core::RunLoop::main().stop();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (auto error = vyx::store::Settings::loadFromCommandLine(argc, argv)) {
        std::fprintf(stderr, "vyxlive: %s\n", error->c_str());
        return 2;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before any other thread starts, so every thread inherits the mask.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    auto& loop = vyx::core::RunLoop::main();
    std::thread watcher = startSignalWatcher(signals);
    loop.run();
    watcher.join();
    std::puts("vyxlive: stopped");
    return 0;
}
