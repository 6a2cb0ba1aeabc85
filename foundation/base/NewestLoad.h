#pragma once
// Which of a screen's loads is the newest, and whether it still runs. A load that a newer one
// replaced (a pull-down while a page loads, a tab switched while its list loads) may still
// answer later; its reply must be dropped rather than shown over the newer one, so each load
// takes a number when it starts and its reply counts only while that number is the newest.
//
//   NewestLoad newestLoad_;
//   const unsigned load = newestLoad_.start();
//   query([weak, load](auto reply) {
//       auto self = weak.lock();
//       if (self && self->newestLoad_.finish(load)) self->show(reply);
//   });
//
// Threading: main thread only.

namespace vyx {

class NewestLoad {
public:
    // A new load, which replaces any that runs; its number is for finish().
    unsigned start() {
        running_ = true;
        return ++newest_;
    }
    // True when `load` is the newest, whose reply then ends it; a replaced load's reply is
    // to be dropped.
    bool finish(unsigned load) {
        if (load != newest_) return false;
        running_ = false;
        return true;
    }
    // True from the newest load's start until its reply.
    bool running() const { return running_; }

private:
    unsigned newest_ = 0;
    bool running_ = false;
};

}  // namespace vyx
