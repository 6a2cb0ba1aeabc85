#include "gifts/effect/EffectThreads.h"

#include <atomic>
#include <thread>

namespace vyx::EffectThreads {
namespace effect_threads_cpp {

std::atomic<int>& counter() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace effect_threads_cpp

void start(std::function<void()> work) {
    auto& count = effect_threads_cpp::counter();
    ++count;
    std::thread([work = std::move(work), &count]() mutable {
        work();
        // What the work held goes before the thread counts as ended.
        work = nullptr;
        --count;
    }).detach();
}

int running() { return effect_threads_cpp::counter().load(); }

}  // namespace vyx::EffectThreads
