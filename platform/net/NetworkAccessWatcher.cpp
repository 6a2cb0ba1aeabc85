/*
 * Holds the last state, a started flag and the handlers under one mutex, and turns changes into
 * reports in two steps. start() and simulateState() decide under the lock and queue a task on the
 * main queue; report() runs there later, checks the flag again and hands the state out. The task
 * carries the state it was queued with, so quick changes give a report each, in order, and
 * currentState() may already be newer than the one being reported.
 */
#include "platform/net/NetworkAccessWatcher.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/SharedInstances.h"

namespace vyx::net {

std::shared_ptr<NetworkAccessWatcher> NetworkAccessWatcher::shared() {
    static const std::shared_ptr<NetworkAccessWatcher> instance = core::enrolShared(std::make_shared<NetworkAccessWatcher>());
    return instance;
}

void NetworkAccessWatcher::setAlertEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    alertEnabled_ = enabled;
}

bool NetworkAccessWatcher::alertEnabled() const {
    std::lock_guard lock(mutex_);
    return alertEnabled_;
}

void NetworkAccessWatcher::setStateDidUpdateNotifier(StateCallback callback) {
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

void NetworkAccessWatcher::setAlertPresenter(std::function<void()> presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = std::move(presenter);
}

int NetworkAccessWatcher::alertsPresented() const {
    std::lock_guard lock(mutex_);
    return alertsPresented_;
}

void NetworkAccessWatcher::start() {
    NetworkAccessState state;
    {
        std::lock_guard lock(mutex_);
        // A repeated start() queues nothing. The state is copied under the same lock as the flag
        // is set, so a change made meanwhile is either in this copy or queued by simulateState().
        if (started_) return;
        started_ = true;
        state = state_;
    }
    scheduleReport(state);
}

void NetworkAccessWatcher::stop() {
    std::lock_guard lock(mutex_);
    started_ = false;
}

bool NetworkAccessWatcher::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

NetworkAccessState NetworkAccessWatcher::currentState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void NetworkAccessWatcher::simulateState(NetworkAccessState state) {
    {
        std::lock_guard lock(mutex_);
        if (state == state_) return;
        state_ = state;
        // The state is stored before this check, so a change made while stopped is not lost: the
        // next start() reports it.
        if (!started_) return;
    }
    scheduleReport(state);
}

void NetworkAccessWatcher::scheduleReport(NetworkAccessState state) {
    // The weak pointer keeps a queued report from prolonging the watcher's life.
    core::mainQueue().async([weak = weakSelf<NetworkAccessWatcher>(), state] {
        if (auto self = weak.lock()) self->report(state);
    });
}

void NetworkAccessWatcher::report(NetworkAccessState state) {
    StateCallback callback;
    std::function<void()> presenter;
    {
        std::lock_guard lock(mutex_);
        // Drops a report that was queued before stop() and comes up after it.
        if (!started_) return;
        callback = callback_;
        if (state == NetworkAccessState::Restricted && alertEnabled_) {
            // Counted even when no presenter is installed.
            ++alertsPresented_;
            presenter = presenter_;
        }
    }
    // The handlers were copied so that they run with the lock released: the mutex is not
    // recursive, and a handler calling stop() or currentState() would otherwise deadlock. Whether
    // to alert is settled by now, so a callback that switches the alert off affects later reports
    // only.
    if (callback) callback(state);
    core::NotificationCenter::defaultCenter().post(kNetworkAccessibilityChangedNotification, self(),
                                                   static_cast<unsigned>(state));
    if (presenter) presenter();
}

void NetworkAccessWatcher::resetForTesting() {
    std::lock_guard lock(mutex_);
    state_ = NetworkAccessState::Accessible;
    started_ = false;
    alertEnabled_ = false;
    alertsPresented_ = 0;
    callback_ = nullptr;
    presenter_ = nullptr;
}

}  // namespace vyx::net
