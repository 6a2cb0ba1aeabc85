/*
 * Answers each ping from one process-wide flag instead of the network. start() reads the flag and
 * queues the completion on the main queue, with a delay that depends on the answer.
 */
#include "platform/net/Ping.h"

#include <atomic>

#include "platform/core/Queues.h"
#include "platform/core/SharedInstances.h"

namespace vyx::net {
namespace ping_cpp {

std::atomic<bool>& hostsReachable() {
    static std::atomic<bool> reachable{true};
    // Being static, this enrols the flag once, on first use, together with the function that sets
    // it back to true.
    static auto& enrolled = core::enrolShared(reachable, [](std::atomic<bool>& shared) { shared = true; });
    return enrolled;
}

}  // namespace ping_cpp

std::shared_ptr<Ping> Ping::create(std::string host, std::string checkHost, double timeoutSeconds) {
    return std::make_shared<Ping>(std::move(host), std::move(checkHost), timeoutSeconds);
}

Ping::Ping(std::string host, std::string checkHost, double timeoutSeconds)
    : host_(std::move(host)), checkHost_(std::move(checkHost)), timeoutSeconds_(timeoutSeconds) {}

void Ping::start(std::function<void(bool reachable)> completion) {
    // The answer is fixed here, so changing the flag later does not alter a ping already under
    // way.
    bool reachable = ping_cpp::hostsReachable();
    core::mainQueue().after(reachable ? 0.0 : timeoutSeconds_,
                            [weak = weakSelf<Ping>(), reachable, completion = std::move(completion)] {
                                // An empty completion is allowed and simply skipped.
                                if (weak.lock() && completion) completion(reachable);
                            });
}

void Ping::simulateHostsReachable(bool reachable) { ping_cpp::hostsReachable() = reachable; }

void Ping::resetForTesting() { simulateHostsReachable(true); }

}  // namespace vyx::net
