#pragma once
// Holds a devserver reply back until the test opens the gate, so a test can decide which of
// two replies arrives last. A gate that is never opened lets its waiters go after 20 s;
// open it in TearDown so the server can stop.
//
//   ReplyGate gate;
//   server_->setHandler("App.Live.Index", [&](const RecordedRequest& r) { gate.wait(); return reply; });
//   ... start the request, start the newer one ...
//   gate.open();
//
// Threading: wait on the server's worker threads, open from the test's thread.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vyx::testing {

class ReplyGate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Holds the replies that come after this again (a table's next case).
    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

}  // namespace vyx::testing
