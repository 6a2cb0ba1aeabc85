/*
 * Blocks SIGINT and SIGTERM in the calling thread so that one stays pending until sigwait takes
 * it, instead of ending the process.
 */
#include "platform/core/StopSignals.h"

#include <pthread.h>

namespace vyx::core {

sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void waitForStopSignal(const sigset_t& signals) {
    int received = 0;
    sigwait(&signals, &received);
}

}  // namespace vyx::core
