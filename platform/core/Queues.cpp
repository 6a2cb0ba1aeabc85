#include "platform/core/Queues.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace vyx::core {
namespace queues_cpp {

// One FIFO of tasks and the threads that take from it. Threads hold the list, so it
// outlives its owner until the last task has run.
class TaskList {
public:
    void push(Task task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

    // The threads finish what is queued, then return.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    bool finished() const {
        std::lock_guard lock(mutex_);
        return finished_;
    }

    void work() {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
                if (tasks_.empty()) {
                    finished_ = true;
                    return;
                }
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            if (task) task();
        }
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    bool finished_ = false;
};

std::thread startWorker(const std::shared_ptr<TaskList>& tasks) {
    return std::thread([tasks] { tasks->work(); });
}

class GlobalQueue final : public Queue {
public:
    GlobalQueue() {
        const unsigned count = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < count; ++i) threads_.push_back(startWorker(tasks_));
    }
    ~GlobalQueue() override {
        tasks_->stop();
        for (auto& thread : threads_) thread.join();
    }
    void async(Task task) override { tasks_->push(std::move(task)); }

private:
    std::shared_ptr<TaskList> tasks_ = std::make_shared<TaskList>();
    std::vector<std::thread> threads_;
};

// The threads of released serial queues. Releasing never waits for them (it may happen
// on the main thread, or on the queue's own thread); the program's end does, so none of
// them still runs while statics are destroyed. Threads that have finished are joined as
// new ones arrive, which costs no wait.
class RetiredWorkers {
public:
    static RetiredWorkers& shared() {
        static RetiredWorkers workers;
        return workers;
    }

    void adopt(std::thread thread, std::shared_ptr<TaskList> tasks) {
        std::lock_guard lock(mutex_);
        std::erase_if(retired_, [](Retired& r) {
            if (!r.tasks->finished()) return false;
            r.thread.join();
            return true;
        });
        retired_.push_back({std::move(thread), std::move(tasks)});
    }

    ~RetiredWorkers() {
        for (auto& r : retired_) {
            if (r.thread.get_id() == std::this_thread::get_id())
                r.thread.detach();
            else
                r.thread.join();
        }
    }

private:
    struct Retired {
        std::thread thread;
        std::shared_ptr<TaskList> tasks;
    };
    std::mutex mutex_;
    std::vector<Retired> retired_;
};

// Made before main runs, so it outlives every static that comes to hold a serial queue
// (the application's screens hold some): their queues retire into it at the program's end,
// and it joins them last.
RetiredWorkers& retiredWorkersMadeFirst = RetiredWorkers::shared();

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
    std::shared_ptr<queues_cpp::TaskList> tasks = std::make_shared<queues_cpp::TaskList>();
    std::thread thread;
};

SerialQueue::SerialQueue(std::string name) : impl_(std::make_shared<Impl>()) {
    // A queue made before the workers' keeper (a static of another file) makes it first.
    queues_cpp::RetiredWorkers::shared();
    impl_->name = std::move(name);
    impl_->thread = queues_cpp::startWorker(impl_->tasks);
}

SerialQueue::~SerialQueue() {
    impl_->tasks->stop();
    queues_cpp::RetiredWorkers::shared().adopt(std::move(impl_->thread), impl_->tasks);
}

void SerialQueue::async(Task task) {
    impl_->tasks->push(std::move(task));
}

void SerialQueue::after(double seconds, Task task) {
    std::weak_ptr<Impl> weak = impl_;
    RunLoop::main().after(seconds, [weak, task = std::move(task)]() mutable {
        if (auto impl = weak.lock()) impl->tasks->push(std::move(task));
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
