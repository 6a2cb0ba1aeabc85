// The anchor's per-frame beauty hook on the video path (24 frames a second) against the
// beauty kit's render alone: the hook should add nothing measurable to the render.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "anchor/push/LiveRoom.h"
#include "platform/kits/BeautyManager.h"

namespace vyx::bench::beauty_hook_bench_cpp {

void PerFrameBeautyHook(benchmark::State& state) {
    auto liveRoom = LiveRoom::create();
    uint32_t texture = 1;
    for (auto _ : state) benchmark::DoNotOptimize(texture = liveRoom->onPreProcessTexture(texture & 0xffff, 720.0, 1280.0));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(PerFrameBeautyHook);

void BeautyKitRenderAlone(benchmark::State& state) {
    auto& manager = kits::BeautyManager::shareManager();
    uint32_t texture = 1;
    for (auto _ : state) benchmark::DoNotOptimize(texture = manager.renderItemsToTexture(texture & 0xffff, 720, 1280));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BeautyKitRenderAlone);

}  // namespace vyx::bench::beauty_hook_bench_cpp
