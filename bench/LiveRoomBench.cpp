// What a room frame costs on its way from the room server to the room screen: the default
// room's recorded frames (one loop of its script: chat lines with badges and colour ranges,
// gift lines that fold into one row, joins and leaves, heat, tips, a notice and an error
// line), sent as text by the room stand-in over loopback, through WebSocketTool and
// LiveRoomWSTool into the live-room controller, measured against only parsing the same texts
// into frame records as LiveRoomWSTool does. The first figure includes the frame dispatcher
// with the view work it posts to the main queue, and the chat list laying out its rows (the
// lines' rich text, sizes and bubbles).
//
// Run both in one run on one core, so the socket's thread and the main loop share it as on a
// busy phone:  taskset -c 0 scripts/bench --benchmark_filter=Room

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/JoinedRoom.h"
#include "bench/ScratchHome.h"
#include "devserver/RoomScript.h"
#include "foundation/helpers/JsonConversion.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"
#include "platform/core/RunLoop.h"

namespace vyx::bench::live_room_bench_cpp {

constexpr const char* kRoom = "8801";
constexpr const char* kToken = "tk-bench";

// One loop of the default room's script, as the texts the stand-in sends.
std::vector<std::string> recordedFrames() {
    std::ifstream file(std::string(VYX_DEVSERVER_FIXTURES) + "/rooms/script-" + kRoom + ".json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> frames;
    const core::Json json = core::json::parse(text.str());
    const auto script = devserver::RoomScript::fromJson(json);
    if (!script || !json["loop"].is_number()) return frames;
    for (const auto& frame : script->framesBetween(0, json["loop"].get<double>())) {
        frames.push_back(core::json::dump(frame));
    }
    return frames;
}

size_t deliveredCount(const std::vector<std::string>& frames) {
    size_t count = 0;
    for (const auto& text : frames) count += core::json::textOrEmpty(core::json::parse(text), "type") != "ping";
    return count;
}

void RoomFramesIntoTheController(benchmark::State& state) {
    const auto frames = recordedFrames();
    if (frames.empty() || !useScratchHome()) {
        state.SkipWithError("no recorded frames or no home");
        return;
    }
    JoinedRoom joined(kRoom, kToken);
    if (!joined.join()) {
        state.SkipWithError("the room was not joined");
        return;
    }
    const auto& room = joined.room;
    const auto client = joined.client();
    const size_t perRound = deliveredCount(frames);
    for (auto _ : state) {
        const size_t target = room->heard + perRound;
        for (const auto& text : frames) joined.host.socket().sendText(client, text);
        if (!core::RunLoop::main().runUntil([&] { return room->heard == target; }, RoomStandIn::kTimeout)) {
            state.SkipWithError("frames went missing");
            break;
        }
        core::RunLoop::main().drain();  // the dispatcher's posted view work
        room->chatMessageView()->layoutIfNeeded();
        // Rounds repeat the same users and lines: start each from an empty room.
        state.PauseTiming();
        room->allOnlineUserContents().clear();
        room->removeAllBarrageAndMessage();
        state.ResumeTiming();
    }
    // The pings among the frames are answered by the client and never reach the screen.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * perRound));
}
BENCHMARK(RoomFramesIntoTheController)->UseRealTime();

void RoomFramesParsedOnly(benchmark::State& state) {
    const auto frames = recordedFrames();
    for (auto _ : state) {
        for (const auto& text : frames) {
            const core::Json frame = JsonConversion::coversionObject(core::Json(text));
            if (!frame.is_object()) continue;
            auto model = LiveRoomWSDataModel::modelWithDictionary(frame);
            benchmark::DoNotOptimize(model->type == "ping");
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
}
BENCHMARK(RoomFramesParsedOnly);

}  // namespace vyx::bench::live_room_bench_cpp
