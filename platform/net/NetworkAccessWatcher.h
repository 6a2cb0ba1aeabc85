#pragma once
// Stands in for the watcher of the app's network permission (the user can refuse the app
// cellular data in the system settings). The app starts it at launch, with its own alert
// switched on, and keeps the last state it reports; state 3 (Restricted) means refused.
// The state is what a test sets (simulateState), Accessible by default.
//
//   auto watcher = net::NetworkAccessWatcher::shared();
//   center.addObserver(self, net::kNetworkAccessibilityChangedNotification, handler);
//   watcher->setAlertEnabled(true);
//   watcher->start();
//
// Reports: start() reports the current state once, and every change while started is
// reported again: the state-update callback runs, then kNetworkAccessibilityChangedNotification
// is posted (object: the watcher, value: the state as its number), both on the main queue
// as the system's callback would arrive. A report of Restricted with the alert switched on
// also presents the watcher's refusal alert (kNetworkAccessAlert* texts) through the
// presenter the UI installs, and counts it.
//
// Threading: simulateState and currentState are safe from any thread; the rest belongs to
// the main thread.

#include <functional>
#include <memory>
#include <mutex>

#include "platform/core/Object.h"

namespace vyx::net {

inline constexpr const char* kNetworkAccessibilityChangedNotification = "kNetworkAccessibilityChangedNotification";

inline constexpr const char* kNetworkAccessAlertTitle = "网络连接失败";
inline constexpr const char* kNetworkAccessAlertMessage = "检测到网络权限可能未开启，您可以在“设置”中检查蜂窝移动网络";
inline constexpr const char* kNetworkAccessAlertCancel = "取消";
inline constexpr const char* kNetworkAccessAlertSettings = "设置";

enum class NetworkAccessState : unsigned { Checking = 0, Unknown = 1, Accessible = 2, Restricted = 3 };

class NetworkAccessWatcher : public core::Object {
public:
    using StateCallback = std::function<void(NetworkAccessState)>;

    static std::shared_ptr<NetworkAccessWatcher> shared();

    void setAlertEnabled(bool enabled);
    bool alertEnabled() const;
    void setStateDidUpdateNotifier(StateCallback callback);
    // Shows the refusal alert over the key window's root screen.
    void setAlertPresenter(std::function<void()> presenter);
    int alertsPresented() const;

    void start();
    void stop();
    bool isStarted() const;

    NetworkAccessState currentState() const;

    // The system reports a new state; a change is reported while started.
    void simulateState(NetworkAccessState state);

    // Back to Accessible, stopped, alert off, no callback, presenter or count.
    void resetForTesting();

private:
    void scheduleReport(NetworkAccessState state);
    void report(NetworkAccessState state);

    mutable std::mutex mutex_;
    NetworkAccessState state_ = NetworkAccessState::Accessible;
    bool started_ = false;
    bool alertEnabled_ = false;
    int alertsPresented_ = 0;
    StateCallback callback_;
    std::function<void()> presenter_;
};

}  // namespace vyx::net
