/*
 * Keeps a list of observer entries behind a mutex and hands each posted notification to the
 * entries whose name and sender match. A post first drops the entries of released observers, then
 * collects its matches under the lock and calls their handlers without it, so a handler may add,
 * remove or post again. Removal by observer, by name, on expiry and on reset goes through one
 * helper that takes a condition.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

#include "platform/core/SharedInstances.h"

namespace vyx::core {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    // A second static makes the enrolment run once, on the first call; later calls return the
    // stored reference.
    static NotificationCenter& enrolled = core::enrolShared(center);
    return enrolled;
}

void NotificationCenter::addObserver(const ObjectPtr& observer, const std::string& name,
                                     Handler handler, const ObjectPtr& sender) {
    // A null observer or an empty handler is ignored. Duplicates are not looked for: the same
    // observer added twice for one name is called twice per post.
    if (!observer || !handler) return;
    // The raw key lets an object remove itself from its own destructor, when its weak pointer has
    // already expired. senderFiltered records that a sender was asked for, which lock() alone
    // can't tell once that sender is gone.
    auto entry = std::make_shared<Entry>(
        Entry{observer, observer.get(), name, sender, sender != nullptr, std::move(handler)});
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const Object* observer) {
    removeEntriesIf([&](const Entry& e) { return e.observerKey == observer; });
}

void NotificationCenter::removeObserver(const Object* observer, const std::string& name) {
    removeEntriesIf([&](const Entry& e) { return e.observerKey == observer && e.name == name; });
}

void NotificationCenter::removeEntriesIf(const std::function<bool(const Entry&)>& condition) {
    // A handler may hold the last reference to an object whose release removes observers
    // itself: the entries are destroyed only after the lock is let go.
    std::vector<std::shared_ptr<Entry>> removed;
    // Declared after `removed`, so it is destroyed first and the mutex is free when the entries
    // go.
    std::lock_guard lock(mutex_);
    // The stable form keeps the remaining entries in the order they were added, which is the order
    // post calls them in.
    auto kept = std::stable_partition(entries_.begin(), entries_.end(), [&](const auto& e) { return !condition(*e); });
    removed.assign(std::make_move_iterator(kept), std::make_move_iterator(entries_.end()));
    entries_.erase(kept, entries_.end());
}

void NotificationCenter::post(const Notification& notification) {
    removeEntriesIf([](const Entry& e) { return e.observer.expired(); });
    // Shared pointers keep the matched entries valid even if a handler removes them from entries_.
    // An observer added during this post is not in this list and first hears the next one.
    std::vector<std::shared_ptr<Entry>> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_) {
            if (e->name != notification.name) continue;
            if (e->senderFiltered && e->sender.lock() != notification.object) continue;
            matching.push_back(e);
        }
    }
    for (const auto& e : matching) {
        // Keep the observer alive through its handler, and skip one removed by an earlier
        // handler of this same post.
        auto alive = e->observer.lock();
        if (!alive) continue;
        bool stillRegistered;
        {
            std::lock_guard lock(mutex_);
            // Entries are compared by pointer, so an observer removed and added again during this
            // post counts as a new entry and is not called for the old one.
            stillRegistered = std::find(entries_.begin(), entries_.end(), e) != entries_.end();
        }
        if (stillRegistered) e->handler(notification);
    }
}

void NotificationCenter::post(const std::string& name, ObjectPtr object, Json value, Json userInfo) {
    post(Notification{name, std::move(object), std::move(value), std::move(userInfo)});
}

void NotificationCenter::resetForTesting() {
    removeEntriesIf([](const Entry&) { return true; });
}

}  // namespace vyx::core
