#pragma once
// Stands in for the phone's reachability monitor: whether the device has a network path,
// and over which kind of link. The app gives it the ping and check hosts, starts its
// notifier, and reads currentStatus() at launch and on every change notification.
// Nothing is probed: the status is what a test sets (simulateStatus), reachable over
// Wi-Fi by default.
//
//   auto monitor = net::Reachability::shared();
//   center.addObserver(self, net::kReachabilityChangedNotification, handler, monitor);
//   monitor->startNotifier();
//
// While the notifier runs, each change of status posts kReachabilityChangedNotification
// (object: the monitor, value: the new status as its number) on the main queue, as the
// system's callback would arrive.
//
// Threading: simulateStatus and currentStatus are safe from any thread; the rest belongs
// to the main thread.

#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Object.h"

namespace vyx::net {

inline constexpr const char* kReachabilityChangedNotification = "kReachabilityChangedNotification";

enum class ReachabilityStatus { Unknown = -1, NotReachable = 0, ViaWWAN = 1, ViaWiFi = 2 };

class Reachability : public core::Object {
public:
    static std::shared_ptr<Reachability> shared();

    void setHostForPing(std::string host);
    std::string hostForPing() const;
    void setHostForCheck(std::string host);
    std::string hostForCheck() const;

    void startNotifier();
    void stopNotifier();
    bool isNotifying() const;

    ReachabilityStatus currentStatus() const;

    // The system reports a new status; observers hear of it when it differs.
    void simulateStatus(ReachabilityStatus status);

    // Back to Wi-Fi, no hosts, notifier stopped.
    void resetForTesting();

private:
    mutable std::mutex mutex_;
    std::string hostForPing_;
    std::string hostForCheck_;
    bool notifying_ = false;
    ReachabilityStatus status_ = ReachabilityStatus::ViaWiFi;
};

}  // namespace vyx::net
