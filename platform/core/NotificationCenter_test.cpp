/*
 * Exercises the shared notification center: delivery by name and value, sender filters, released
 * observers, and removal before, during and after a post. A fixture helper registers listeners
 * that count what they receive. Delivery is synchronous, so each test checks the counts as soon as
 * post returns.
 */
#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::core {
namespace notification_center_test_cpp {

struct Listener : Object {
    int received = 0;
    Json lastValue;
};

// Stops its own observing when released, as screens and models do.
struct SelfRemovingListener : Object {
    ~SelfRemovingListener() override { NotificationCenter::defaultCenter().removeObserver(this); }
};

class NotificationCenterTest : public testing::AppTest {
protected:
    NotificationCenter& center = NotificationCenter::defaultCenter();

    // The handler captures a raw pointer because a shared one would make the center's entry own
    // the listener, which would then never expire. The pointer is valid whenever the handler runs,
    // since post locks the observer first. Callers must keep the returned listener, or delivery
    // stops.
    std::shared_ptr<Listener> listen(const std::string& name, const ObjectPtr& sender = nullptr) {
        auto listener = std::make_shared<Listener>();
        Listener* raw = listener.get();
        center.addObserver(listener, name, [raw](const Notification& n) {
            ++raw->received;
            raw->lastValue = n.value;
        }, sender);
        return listener;
    }
};

TEST_F(NotificationCenterTest, DeliversByNameWithTheValue) {
    auto a = listen("networkContentErrorNTSName");
    auto b = listen("other");
    center.post("networkContentErrorNTSName", nullptr, Json{{"status", true}});
    EXPECT_EQ(a->received, 1);
    EXPECT_EQ(a->lastValue, (Json{{"status", true}}));
    EXPECT_EQ(b->received, 0);
}

TEST_F(NotificationCenterTest, ReleasedObserverReceivesNothing) {
    // The count lives outside the listener, so it can still be read after the listener is gone.
    int calls = 0;
    {
        auto listener = std::make_shared<Listener>();
        center.addObserver(listener, "n", [&](const Notification&) { ++calls; });
    }
    // The inner scope held the only strong reference, so this post finds the entry expired and
    // drops it.
    center.post("n");
    EXPECT_EQ(calls, 0);
}

TEST_F(NotificationCenterTest, SenderFilterAndRemoval) {
    auto sender = std::make_shared<Object>();
    auto other = std::make_shared<Object>();
    auto filtered = listen("n", sender);
    center.post("n", other);
    center.post("n", sender);
    // The post from `other` fails the identity check and the one from `sender` passes, so the
    // count is 1. It must still be 1 after the removal below.
    EXPECT_EQ(filtered->received, 1);

    center.removeObserver(filtered.get(), "n");
    center.post("n", sender);
    EXPECT_EQ(filtered->received, 1);

    auto both = listen("x");
    center.removeObserver(both.get());
    center.post("x");
    EXPECT_EQ(both->received, 0);
}

TEST_F(NotificationCenterTest, HandlerMayRemoveAnotherObserverDuringPost) {
    auto second = std::make_shared<Listener>();
    auto first = std::make_shared<Listener>();
    // `first` is added first, so its handler runs while `second` is already among the matches of
    // this post. `second` also stays alive, so only the check that it is still registered can keep
    // its count at 0.
    center.addObserver(first, "n", [&](const Notification&) { center.removeObserver(second.get()); });
    center.addObserver(second, "n", [&](const Notification&) { ++second->received; });
    center.post("n");
    EXPECT_EQ(second->received, 0);
}

// A handler that holds the last reference to an object whose release removes observers must
// not deadlock the removal that drops it.
TEST_F(NotificationCenterTest, DroppingAHandlerThatReleasesASelfRemovingObjectDoesNotDeadlock) {
    const std::vector<std::function<void(const std::shared_ptr<Listener>&)>> removals = {
        [this](const std::shared_ptr<Listener>& owner) { center.removeObserver(owner.get()); },
        [this](const std::shared_ptr<Listener>& owner) { center.removeObserver(owner.get(), "n"); },
        [this](const std::shared_ptr<Listener>&) { center.resetForTesting(); },
    };
    for (const auto& remove : removals) {
        auto owner = std::make_shared<Listener>();
        auto held = std::make_shared<SelfRemovingListener>();
        // Gives `held` an entry of its own, so the removal in its destructor has something to look
        // for.
        center.addObserver(held, "other", [](const Notification&) {});
        center.addObserver(owner, "n", [held](const Notification&) {});
        // The copy inside the owner's handler is now the last reference. Destroying that entry
        // therefore runs the destructor of `held`, which calls removeObserver and needs the same
        // mutex that the removal has just used.
        held.reset();
        remove(owner);
        center.post("n");
        EXPECT_EQ(owner->received, 0);
    }
}

}  // namespace notification_center_test_cpp
}  // namespace vyx::core
