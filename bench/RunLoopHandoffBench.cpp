// What it costs to hand work to the main run loop from another thread while the loop
// sleeps, as every HTTP completion and websocket frame does: from the moment another
// thread posts a task (or schedules one due at once) until the task starts on the main
// thread. Each hand-off waits for the loop to be asleep again, so every sample pays the
// wake. The counters give the median and the 99th percentile in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"

namespace vyx::bench::run_loop_handoff_bench_cpp {

using SteadyClock = std::chrono::steady_clock;

constexpr int kSamples = 5000;
// Long enough for the loop to finish the last task and go back to sleep.
constexpr auto kPause = std::chrono::microseconds(200);

// Hands `kSamples` tasks to the main loop from another thread through `handOff`, runs the
// loop here until the last, and reports the hand-off times.
void measure(benchmark::State& state, const std::function<void(core::Task)>& handOff) {
    auto& loop = core::RunLoop::main();
    std::vector<double> micros;
    micros.reserve(kSamples);
    for (auto _ : state) {
        std::thread sender([&] {
            for (int sample = 0; sample < kSamples; ++sample) {
                std::this_thread::sleep_for(kPause);
                std::atomic<bool> ran{false};
                const auto sent = SteadyClock::now();
                handOff([&] {
                    micros.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - sent).count());
                    ran = true;
                    ran.notify_one();
                });
                ran.wait(false);
            }
            core::mainQueue().async([&] { loop.stop(); });
        });
        loop.run();
        sender.join();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void MainQueueHandoffFromAnotherThread(benchmark::State& state) {
    measure(state, [](core::Task task) { core::mainQueue().async(std::move(task)); });
}
BENCHMARK(MainQueueHandoffFromAnotherThread)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The loop sleeps for an item an hour ahead; the new one is due at once, so the loop must
// wake and look again.
void TimerSetFromAnotherThread(benchmark::State& state) {
    core::mainQueue().after(3600, [] {});
    measure(state, [](core::Task task) { core::mainQueue().after(0, std::move(task)); });
    core::RunLoop::main().resetForTesting();
}
BENCHMARK(TimerSetFromAnotherThread)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace vyx::bench::run_loop_handoff_bench_cpp
