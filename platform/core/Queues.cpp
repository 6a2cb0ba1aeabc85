#include "platform/core/Queues.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace vyx::core {
namespace queues_cpp {

// Worker threads taking tasks from one FIFO. Used by the global pool (several threads)
// and by serial queues (one thread).
class Workers {
public:
    Workers(size_t threadCount) {
        for (size_t i = 0; i < threadCount; ++i) threads_.emplace_back([this] { work(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void push(Task task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

private:
    // Finishes what was queued before stopping, so a queue's work is never silently lost.
    void work() {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            if (task) task();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

class GlobalQueue final : public Queue {
public:
    void async(Task task) override { workers_.push(std::move(task)); }

private:
    Workers workers_{std::max(2u, std::min(4u, std::thread::hardware_concurrency()))};
};

}  // namespace queues_cpp

void Queue::after(double seconds, Task task) {
    // Only immortal queues use this default; serial queues override it with a weak hand-off.
    RunLoop::main().after(seconds, [this, task = std::move(task)]() mutable { async(std::move(task)); });
}

void MainQueue::async(Task task) {
    RunLoop::main().post(std::move(task));
}

void MainQueue::after(double seconds, Task task) {
    RunLoop::main().after(seconds, std::move(task));
}

struct SerialQueue::Impl {
    std::string name;
    queues_cpp::Workers workers{1};
};

SerialQueue::SerialQueue(std::string name) : impl_(std::make_shared<Impl>()) {
    impl_->name = std::move(name);
}

SerialQueue::~SerialQueue() = default;

void SerialQueue::async(Task task) {
    impl_->workers.push(std::move(task));
}

void SerialQueue::after(double seconds, Task task) {
    std::weak_ptr<Impl> weak = impl_;
    RunLoop::main().after(seconds, [weak, task = std::move(task)]() mutable {
        if (auto impl = weak.lock()) impl->workers.push(std::move(task));
    });
}

const std::string& SerialQueue::name() const {
    return impl_->name;
}

MainQueue& mainQueue() {
    static MainQueue queue;
    return queue;
}

Queue& globalQueue() {
    static queues_cpp::GlobalQueue queue;
    return queue;
}

}  // namespace vyx::core
