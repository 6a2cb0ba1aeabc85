#pragma once
// Stands in for the ping helper the app uses to tell "no route" from "the server's hosts
// are down" when reachability reports no connection: it pings a host (and a check host)
// with a time-out and answers success or failure. Nothing is sent: the answer is what a
// test sets for the whole process (simulateHostsReachable), success by default.
//
//   auto ping = net::Ping::create(settings.pingHost, settings.checkHost);
//   ping->start([](bool reachable) { if (!reachable) showTip(); });
//
// A success answers on the next turn of the main run loop; a failure answers when the
// time-out has passed on the run loop's clock (tests move it with RunLoop::advance). An
// answer due after the helper is released is dropped.
//
// Threading: create and start on the main thread; answers run on the main queue.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace vyx::net {

class Ping : public core::Object {
public:
    static constexpr double kDefaultTimeoutSeconds = 2.0;

    static std::shared_ptr<Ping> create(std::string host, std::string checkHost = {},
                                        double timeoutSeconds = kDefaultTimeoutSeconds);

    const std::string& host() const { return host_; }
    const std::string& checkHost() const { return checkHost_; }
    double timeoutSeconds() const { return timeoutSeconds_; }

    void start(std::function<void(bool reachable)> completion);

    // What every ping answers from now on (any thread).
    static void simulateHostsReachable(bool reachable);
    static void resetForTesting();  // back to success

    Ping(std::string host, std::string checkHost, double timeoutSeconds);

private:
    std::string host_;
    std::string checkHost_;
    double timeoutSeconds_;
};

}  // namespace vyx::net
