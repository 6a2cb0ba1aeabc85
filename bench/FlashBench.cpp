// Costs of the Flash-style player: loading a typical gift effect (100 frames, 10 tweened,
// tinted layers, a key frame every ten frames) from its bytes up to every layer's frame
// table, as a load does on the main thread, without decoding images; and one tick's
// composition of it, the queued drawing of all ten layers with their tints.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gifts/flash/FlashFile.h"
#include "gifts/flash/FlashViewNode.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"
#include "testing/FlashFileWriter.h"

namespace vyx::bench::flash_bench_cpp {

constexpr std::uint16_t kFrames = 100;
constexpr std::uint16_t kLayers = 10;

const std::string& effectBytes() {
    static const std::string bytes = testing::flabinBytes(testing::typicalGiftEffect(kFrames, kLayers));
    return bytes;
}

void ParseAndExpandFlabin(benchmark::State& state) {
    auto tool = FlashViewTool::create();
    for (auto _ : state) {
        auto file = FlashFile::parse(effectBytes(), FlashFile::Encoding::Binary);
        if (!file) return state.SkipWithError("the effect does not parse");
        auto root = FlashViewNode::create(std::move(*file), tool);
        root->onReady();
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * effectBytes().size()));
}
BENCHMARK(ParseAndExpandFlabin)->Unit(benchmark::kMicrosecond);

void ComposeOneTick(benchmark::State& state) {
    auto view = ui::View::create({0, 0, 360, 640});
    auto tool = FlashViewTool::create();
    tool->baseView = view;
    tool->playingAnimName = "anim";
    auto spec = testing::typicalGiftEffect(kFrames, kLayers);
    for (const auto& texture : spec.textures)
        tool->addImage(ui::Image::fromPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 128)), texture);
    auto file = FlashFile::parse(effectBytes(), FlashFile::Encoding::Binary);
    if (!file) return state.SkipWithError("the effect does not parse");
    auto root = FlashViewNode::create(std::move(*file), tool);
    root->onReady();
    auto anim = root->anim("anim");
    std::int32_t last = -1;
    for (auto _ : state) {
        std::int32_t index = (last + 1) % kFrames;
        anim->updateToIndex(index, last);
        core::RunLoop::main().drain();
        last = index;
    }
    if (view->layer()->sublayers().size() != 2 * kLayers) state.SkipWithError("not every layer drew with its tint");
}
BENCHMARK(ComposeOneTick)->Unit(benchmark::kMicrosecond);

}  // namespace vyx::bench::flash_bench_cpp
