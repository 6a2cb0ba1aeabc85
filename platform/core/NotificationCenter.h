#pragma once
// Named notifications between parts of the app that don't know each other (login state,
// user record changes, payments, room events).
//
//   center.addObserver(self, kUserLoginStateUpdateNTSNames,
//                      [weak](const core::Notification& n) { ... });
//   center.post(kUserLoginStateUpdateNTSNames);
//
// Observers are held weakly: one that is released stops receiving without removing itself.
// An observer may ask for one sender only (matched by identity of `object`).
//
// Threading: post() delivers synchronously on the posting thread; adding and removing
// observers is safe from any thread, including from inside a handler.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace vyx::core {

struct Notification {
    std::string name;
    ObjectPtr object;  // the sender or an object with identity; may be null
    Json value;        // a plain value as the notification's object ({"status": true}, a rect text)
    Json userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    void addObserver(const ObjectPtr& observer, const std::string& name, Handler handler,
                     const ObjectPtr& sender = nullptr);
    void removeObserver(const Object* observer);
    void removeObserver(const Object* observer, const std::string& name);

    void post(const Notification& notification);
    void post(const std::string& name, ObjectPtr object = nullptr, Json value = nullptr,
              Json userInfo = nullptr);

    void resetForTesting();

private:
    struct Entry {
        std::weak_ptr<Object> observer;
        const Object* observerKey;
        std::string name;
        std::weak_ptr<Object> sender;
        bool senderFiltered;
        Handler handler;
    };
    void removeEntriesIf(const std::function<bool(const Entry&)>& condition);

    std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace vyx::core
