#include "platform/core/SharedInstances.h"

#include <mutex>
#include <utility>
#include <vector>

namespace vyx::core {
namespace shared_instances_cpp {

struct Enrolled {
    std::mutex mutex;
    std::vector<std::function<void()>> resets;

    static Enrolled& shared() {
        static Enrolled enrolled;
        return enrolled;
    }
};

}  // namespace shared_instances_cpp

void enrolReset(std::function<void()> reset) {
    auto& enrolled = shared_instances_cpp::Enrolled::shared();
    std::lock_guard lock(enrolled.mutex);
    enrolled.resets.push_back(std::move(reset));
}

void resetSharedInstances() {
    auto& enrolled = shared_instances_cpp::Enrolled::shared();
    // A reset may make another instance, which enrols while this walk runs; it starts fresh.
    for (std::size_t i = 0;; ++i) {
        std::function<void()> reset;
        {
            std::lock_guard lock(enrolled.mutex);
            if (i >= enrolled.resets.size()) return;
            reset = enrolled.resets[i];
        }
        reset();
    }
}

}  // namespace vyx::core
