/*
 * Keeps a connection status, a notifying flag and two host names under one mutex, and posts status
 * changes on the main queue. simulateStatus() stores the new status and queues a post while
 * notifying is on. startNotifier() posts nothing itself, so a caller that needs the status at that
 * moment reads currentStatus(). The host names are only stored and handed back here.
 */
#include "platform/net/Reachability.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/SharedInstances.h"

namespace vyx::net {

std::shared_ptr<Reachability> Reachability::shared() {
    static const std::shared_ptr<Reachability> instance = core::enrolShared(std::make_shared<Reachability>());
    return instance;
}

void Reachability::setHostForPing(std::string host) {
    std::lock_guard lock(mutex_);
    hostForPing_ = std::move(host);
}

// Returns a copy, because a reference would be read after the lock is released.
std::string Reachability::hostForPing() const {
    std::lock_guard lock(mutex_);
    return hostForPing_;
}

void Reachability::setHostForCheck(std::string host) {
    std::lock_guard lock(mutex_);
    hostForCheck_ = std::move(host);
}

std::string Reachability::hostForCheck() const {
    std::lock_guard lock(mutex_);
    return hostForCheck_;
}

void Reachability::startNotifier() {
    std::lock_guard lock(mutex_);
    notifying_ = true;
}

void Reachability::stopNotifier() {
    std::lock_guard lock(mutex_);
    notifying_ = false;
}

bool Reachability::isNotifying() const {
    std::lock_guard lock(mutex_);
    return notifying_;
}

ReachabilityStatus Reachability::currentStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void Reachability::simulateStatus(ReachabilityStatus status) {
    {
        std::lock_guard lock(mutex_);
        if (status == status_) return;
        status_ = status;
        // A change made while notifying is off still shows in currentStatus(), but it is not
        // posted later when notifying is switched on.
        if (!notifying_) return;
    }
    core::mainQueue().async([weak = weakSelf<Reachability>(), status] {
        auto self = weak.lock();
        // Checked again because stopNotifier() may have run since the task was queued.
        // isNotifying() releases the lock before the post, so an observer may call back into this
        // object.
        if (!self || !self->isNotifying()) return;
        core::NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, self,
                                                       static_cast<int>(status));
    });
}

void Reachability::resetForTesting() {
    std::lock_guard lock(mutex_);
    hostForPing_.clear();
    hostForCheck_.clear();
    notifying_ = false;
    // Assigned directly rather than through simulateStatus(), so a reset posts nothing.
    status_ = ReachabilityStatus::ViaWiFi;
}

}  // namespace vyx::net
