#pragma once
// Reads how much memory the process held at its peak during one step, from the kernel's
// own count (Linux: /proc/self/status VmHWM, reset through /proc/self/clear_refs), for
// tests and benchmarks that pin a memory bound from the outside. Header only, so that the
// benchmark program can use it too.
//
//   testing::PeakMemory peak;            // the peak starts again from what is held now
//   auto file = FlashFile::parseBinary(bytes);
//   EXPECT_LT(peak.grownBytes(), 64u << 20);
//
// Where the kernel does not let the peak start again (/proc/self/clear_refs cannot be
// written), grownBytes is the process's peak so far above the memory held at the start:
// never less than the step's own rise, so a bound that holds for it holds for the step, and
// a test never passes on a figure it did not measure.
//
// Under the address sanitizer freed memory is held back for a while, so only a peak that
// memory still in use reaches means much there.
//
// Threading: whole-process figures; other threads' memory counts too.

#include <cstddef>
#include <fstream>
#include <string>

namespace vyx::testing {

class PeakMemory {
public:
    PeakMemory() {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        started_ = bool(clear);
        startBytes_ = residentBytes();
    }

    // Whether the kernel let the peak start again; without it grownBytes is an upper bound.
    bool started() const { return started_; }
    // How far the peak rose above the memory held at the start (an upper bound when not
    // started()).
    std::size_t grownBytes() const {
        const auto peak = peakBytes();
        return peak > startBytes_ ? peak - startBytes_ : 0;
    }

    static std::size_t residentBytes() { return statusBytes("VmRSS"); }
    static std::size_t peakBytes() { return statusBytes("VmHWM"); }

private:
    // A field of /proc/self/status in bytes ("VmHWM:   1234 kB"); 0 when absent.
    static std::size_t statusBytes(const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) * 1024;
        }
        return 0;
    }

    bool started_ = false;
    std::size_t startBytes_ = 0;
};

}  // namespace vyx::testing
