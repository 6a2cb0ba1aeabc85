/*
 * Cuts the input into lines on a worker thread and posts them to the main queue. The worker polls
 * a pipe beside the input, which lets the destructor wake it from an endless wait. The order
 * matters: the pipe is opened before the thread starts, and closed only after the join, as the
 * worker watches it until then.
 */
#include "app/console/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/Queues.h"

namespace vyx::console {

LineReader::LineReader(int fd, std::function<void(std::string)> onLine, std::function<void()> onEnd)
    : onLine_(std::move(onLine)), onEnd_(std::move(onEnd)) {
    if (::pipe(stopPipe_) != 0) stopPipe_[0] = stopPipe_[1] = -1;
    thread_ = std::thread([this, fd] { read(fd); });
}

LineReader::~LineReader() {
    if (stopPipe_[1] >= 0) {
        char stop = 0;
        [[maybe_unused]] auto written = ::write(stopPipe_[1], &stop, 1);
    }
    thread_.join();
    for (int end : stopPipe_)
        if (end >= 0) ::close(end);
}

void LineReader::read(int fd) {
    // The callbacks are copied into each posted task: the reader may be gone by then.
    auto hand = [onLine = onLine_](std::string line) { core::mainQueue().async([onLine, line] { onLine(line); }); };
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd watched[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        int ready = ::poll(watched, stopPipe_[0] >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno == EINTR) continue;
        // A stop wins over input that is ready, and drops the unfinished line and the end
        // callback. Without a pipe only the input is polled, and the second entry keeps its
        // initial 0.
        if (ready < 0 || (watched[1].revents & POLLIN)) return;
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n') {
                hand(std::move(pending));
                pending.clear();
            } else if (pending.size() == kMaxLineBytes) {
                hand(std::move(pending));
                pending.assign(1, buffer[i]);
            } else {
                pending += buffer[i];
            }
        }
    }
    if (!pending.empty()) hand(std::move(pending));
    core::mainQueue().async([onEnd = onEnd_] { onEnd(); });
}

}  // namespace vyx::console
