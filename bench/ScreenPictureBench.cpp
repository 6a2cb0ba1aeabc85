// What a look at the home screen costs: one full-screen picture of it (drawn and encoded as
// PNG, as the console's `shot` writes it) against printing the same tree as text (`screen`).

#include <benchmark/benchmark.h>

#include "bench/ScratchHome.h"
#include "foundation/base/BasisNavigationVC.h"
#include "home/HomePageVC.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Describe.h"
#include "platform/ui/ScreenPicture.h"
#include "platform/ui/Window.h"

namespace vyx::bench::screen_picture_bench_cpp {

// The home screen in the main window, as the app shows it to a logged-in user.
void showHomeScreen() {
    static const ui::WindowPtr window = [] {
        useScratchHome();
        auto home = ui::Window::create();
        home->setRootViewController(BasisNavigationVC::sharedInstanceRoot(HomePageVC::create()));
        home->makeKeyAndVisible();
        core::RunLoop::main().drain();
        return home;
    }();
    (void)window;
}

void BM_HomeScreenPicture(benchmark::State& state) {
    showHomeScreen();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string png = ui::drawScreen()->pngData();
        bytes = png.size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_HomeScreenPicture)->Unit(benchmark::kMillisecond);

void BM_HomeScreenText(benchmark::State& state) {
    showHomeScreen();
    for (auto _ : state) {
        std::string text = ui::describeScreen();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_HomeScreenText)->Unit(benchmark::kMicrosecond);

}  // namespace vyx::bench::screen_picture_bench_cpp
