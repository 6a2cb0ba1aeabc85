#pragma once
// Reads text lines from a file descriptor (standard input, a script file) on a thread of its
// own, so the main thread never waits for a person to type. Each line, without its line
// end, is handed to `onLine` on the main queue in order, then `onEnd` once at the end of
// the input. Destroying the reader stops it, also while it waits for input.
//
//   LineReader reader(STDIN_FILENO, [console](std::string line) { console->addLine(line); },
//                     [console] { console->endOfInput(); });
//
// A line longer than kMaxLineBytes is handed on in pieces of that size (the console then
// refuses them as commands) rather than held without bound.
//
// Threading: create and destroy on the main thread; the callbacks run there.

#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace vyx::console {

class LineReader {
public:
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    LineReader(int fd, std::function<void(std::string)> onLine, std::function<void()> onEnd);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void read(int fd);

    std::function<void(std::string)> onLine_;
    std::function<void()> onEnd_;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace vyx::console
