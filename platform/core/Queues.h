#pragma once
// Dispatch queues. mainQueue() runs work on the main run loop; globalQueue() is a small
// thread pool for background work; SerialQueue runs its work one item at a time, in
// order, on a thread of its own (for example "LiveRoomQueue").
//
//   core::globalQueue().async([path] {
//       auto ok = unzip(path);
//       core::mainQueue().async([ok] { updateUi(ok); });
//   });
//
// after(seconds, fn) on any queue waits on the main run loop's clock (so tests drive it
// with the manual clock), then runs fn on that queue.
//
// Releasing a SerialQueue never waits, wherever it happens (the main thread, or one of the
// queue's own tasks): tasks already queued with async() still run, in order, on the
// queue's thread, which then ends; work handed to after() that is not yet due is dropped.
// The program's end waits for released queues to finish their work.
//
// Threading: every operation may be called from any thread.

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"

namespace vyx::core {

class Queue {
public:
    virtual ~Queue() = default;
    virtual void async(Task task) = 0;
    virtual void after(double seconds, Task task);
};

class MainQueue final : public Queue {
public:
    void async(Task task) override;
    void after(double seconds, Task task) override;
};

class SerialQueue final : public Queue {
public:
    explicit SerialQueue(std::string name);
    ~SerialQueue() override;
    void async(Task task) override;
    void after(double seconds, Task task) override;
    const std::string& name() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

MainQueue& mainQueue();
Queue& globalQueue();

}  // namespace vyx::core
