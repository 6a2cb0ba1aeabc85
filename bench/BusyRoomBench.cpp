// Whether a long busy room holds its memory flat: the same room screen sent 2,000 or 20,000
// frames over 40 s (chat lines, rich and ordinary barrage lines, site-wide notices, users
// joining and leaving, heat), through the room stand-in over loopback. Each run reports the
// process's peak resident memory ("peakMiB") and how far it rose during the frames
// ("grownMiB"); the two runs should end within a few MiB of each other. The lines' avatars
// are served over loopback too, each user's at an address of its own, as a real room's
// pictures load. Run each in a process of its own, so the first run's peak does not hide
// the second's:
//
//   scripts/bench --benchmark_filter='BusyRoom/2000/'
//   scripts/bench --benchmark_filter='BusyRoom/20000/'

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/JoinedRoom.h"
#include "bench/ScratchHome.h"
#include "devserver/AppServer.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/store/AppFolders.h"
#include "platform/ui/Image.h"
#include "testing/PeakMemory.h"

namespace vyx::bench::busy_room_bench_cpp {

constexpr const char* kRoom = "8801";
constexpr double kSeconds = 40;
constexpr int kBatches = 400;  // one every 0.1 s

// The frame `index` of a busy room: every kind in turn, each user joining once and leaving
// a little later.
core::Json frame(int index, const std::string& avatars) {
    const std::string user = std::to_string(30000 + index / 8);
    const std::string avatar = avatars + "?u=" + user;
    const std::string text = "第" + std::to_string(index) + "条 主播晚上好";
    switch (index % 8) {
        case 0:
            return {{"type", "j"},
                    {"data", {{"userid", user}, {"nickname", "观众" + user}, {"level", "3"}, {"cost", "0"},
                              {"avatar", avatar}}}};
        case 1:
            return {{"type", "b"},
                    {"data", {{"userid", user}, {"nickname", "观众" + user}, {"level", "3"}, {"sendmsg", text},
                              {"type", 0}, {"time", 0}, {"color", {{{"color", "#FFD200"}, {"start", "0"}, {"len", "2"}}}}}}};
        case 2:
            return {{"type", "a"},
                    {"data", {{"userid", user}, {"nickname", "观众" + user}, {"level", "18"}, {"sendmsg", text},
                              {"type", 1}, {"time", 0}, {"bgcolor", "#FF6A00"}}}};
        case 3:
            return {{"type", "a"},
                    {"data", {{"type", 2}, {"sendmsg", text}, {"bgcolor", "#000000"}, {"fontcolor", "#FFFFFF"},
                              {"avatar", avatar}, {"y", "0.3"}}}};
        case 4:
            return {{"type", "upponit"}, {"data", {{"roomnumber", kRoom}, {"ponit", std::to_string(index)},
                                                   {"heat", std::to_string(index)}}}};
        case 5:
            return {{"type", "a"},
                    {"data", {{"type", 3}, {"sendmsg", "恭喜" + user + "送出火箭"}, {"backcolor", "FF6A00,FFD200"},
                              {"color", {{{"color", "#FFFFFF"}, {"start", "0"}, {"len", "2"}}}}}}};
        case 6:
            return {{"type", "b"}, {"data", {{"userid", ""}, {"sendmsg", text}, {"type", 5}, {"time", 0}}}};
        default:
            // The user who joined some frames ago leaves.
            return {{"type", "deluser"}, {"data", {{"userid", std::to_string(30000 + std::max(0, index / 8 - 4))}}}};
    }
}

void BusyRoom(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    if (!useScratchHome()) return state.SkipWithError("no home");
    const auto pictures = store::AppFolders::caches() / "busy-room-avatars";
    std::filesystem::create_directories(pictures);
    const std::string png = ui::Image::fromPixels(40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 200))->pngData();
    std::ofstream(pictures / "avatar.png", std::ios::binary) << png;
    devserver::AppServer::Options options;
    options.files = pictures;
    options.checkRequests = false;
    devserver::AppServer images(options);
    if (!images.start()) return state.SkipWithError("no picture server");
    const std::string avatars = images.baseURL() + "files/avatar.png";
    JoinedRoom joined(kRoom, "tk-bench");
    if (!joined.join()) return state.SkipWithError("the room was not joined");
    const auto client = joined.client();
    auto& loop = core::RunLoop::main();
    testing::PeakMemory peak;
    const size_t heardBefore = joined.room->heard;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int sent = 0;
        for (int batch = 1; batch <= kBatches; ++batch) {
            for (const int until = frames * batch / kBatches; sent < until; ++sent) {
                joined.host.socket().sendText(client, core::json::dump(frame(sent, avatars)));
            }
            const auto due = start + std::chrono::duration<double>(kSeconds * batch / kBatches);
            loop.runUntil([&] { return std::chrono::steady_clock::now() >= due; }, kSeconds);
        }
        if (!loop.runUntil([&] { return joined.room->heard >= heardBefore + size_t(frames); }, RoomStandIn::kTimeout)) {
            state.SkipWithError("frames went missing");
        }
        loop.drain();
    }
    state.counters["peakMiB"] = double(testing::PeakMemory::peakBytes()) / (1 << 20);
    state.counters["grownMiB"] = peak.started() ? double(peak.grownBytes()) / (1 << 20) : -1;
}
BENCHMARK(BusyRoom)->Arg(2000)->Arg(20000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace vyx::bench::busy_room_bench_cpp
