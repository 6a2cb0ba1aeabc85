// Cost of one frame of an SVGA gift effect in the player view: a 10-sprite, 100-frame movie
// over a 750 x 1334 view box, every sprite moving, turning and fading from frame to frame,
// composed into a phone-sized view (one layer per sprite placed, scaled and faded).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/kits/SvgaMovieView.h"

namespace vyx::bench::svga_bench_cpp {

constexpr int kSprites = 10;
constexpr int kFrames = 100;

std::shared_ptr<const kits::SvgaMovie> typicalEffect() {
    auto movie = std::make_shared<kits::SvgaMovie>();
    movie->viewBoxWidth = 750;
    movie->viewBoxHeight = 1334;
    movie->fps = 30;
    movie->frames = kFrames;
    for (int s = 0; s < kSprites; ++s) {
        const std::string key = "sprite" + std::to_string(s);
        movie->images[key] = ui::Image::fromPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 128));
        kits::SvgaSprite sprite{key, {}};
        for (int f = 0; f < kFrames; ++f) {
            const double turn = 0.01 * f;
            sprite.frames.push_back({0.5 + 0.5 * std::sin(turn), {10.0 * s, 5.0 * f, 64, 64},
                                     {std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 2.0 * f, 0},
                                     "", {}});
        }
        movie->sprites.push_back(std::move(sprite));
    }
    return movie;
}

void ComposeOneSvgaFrame(benchmark::State& state) {
    auto player = kits::SvgaMovieView::create({0, 0, 375, 667});
    player->setMovie(typicalEffect());
    int frame = 0;
    for (auto _ : state) {
        player->stepToFrame(frame);
        frame = (frame + 1) % kFrames;
    }
    if (!player->drawLayer() || player->drawLayer()->sublayers().size() != kSprites)
        state.SkipWithError("not every sprite has its layer");
}
BENCHMARK(ComposeOneSvgaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace vyx::bench::svga_bench_cpp
