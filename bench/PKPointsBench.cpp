// What the live PK points ("pksendgift") cost the room screens in a PK: the frames sent by
// the room stand-in over loopback, through the websocket tools and the frame dispatcher into
// the score bar, on the anchor's screen (live on its real road, linked with a peer anchor,
// the score bar up; the anchor's own second pass sets the bar again after the room's) against
// the audience's screen (joined to a room whose PK has started).
//
// Run both in one run on one core, so the socket's thread and the main loop share it as on a
// busy phone:  taskset -c 0 scripts/bench --benchmark_filter=PKPoints

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "anchor/live/AnchorTerVC.h"
#include "bench/JoinedRoom.h"
#include "bench/ScratchHome.h"
#include "devserver/AppServer.h"
#include "devserver/RoomFrames.h"
#include "devserver/RoomServiceServer.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "testing/DemoAnchorShow.h"

namespace vyx::bench::pk_points_bench_cpp {

namespace show = testing::DemoAnchorShow;

constexpr int kFramesPerRound = 100;

// The main window's navigation stack, where the anchor's screen is shown.
const std::shared_ptr<ui::NavigationController>& navigation() {
    static const auto window = ui::Window::create();
    static const auto stack = [] {
        auto root = ui::NavigationController::create(ui::ViewController::create());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return root;
    }();
    return stack;
}

bool waitFor(const std::function<bool()>& condition) {
    return core::RunLoop::main().runUntil(condition, RoomStandIn::kTimeout);
}

// Each round sends the next points, both sides alike, and waits until the score bar shows
// the last: every frame before it has been handled then, and the steps queued behind it run
// before the round ends.
template <class Screen>
void measureRounds(benchmark::State& state, JoinedRoom<Screen>& joined) {
    const auto client = joined.client();
    const auto& bar = joined.room->pkScheduleView();
    int sent = 0;
    for (auto _ : state) {
        for (int n = 0; n < kFramesPerRound; ++n) {
            const auto points = std::to_string(++sent);
            joined.host.sendToClient(client, devserver::RoomFrames::pkPoints({{"mainponit", points},
                                                                              {"fromponit", points},
                                                                              {"mainuserid", show::kUserId}}));
        }
        if (!waitFor([&] { return bar->leftPlanLabel()->text() == std::to_string(sent); })) {
            state.SkipWithError("frames went missing");
            break;
        }
        core::RunLoop::main().drain();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFramesPerRound);
}

void PKPointsThroughTheAnchorScreen(benchmark::State& state) {
    if (!useScratchHome()) return state.SkipWithError("no home");
    devserver::AppServer server;
    devserver::RoomServiceServer roomService;
    if (!server.start() || !roomService.start()) return state.SkipWithError("no stand-ins");
    auto settings = store::Settings::current();
    settings.appServerBaseURL = server.baseURL();
    store::Settings::setCurrent(settings);
    JoinedRoom<AnchorTerVC> joined(show::kRoom, show::kToken, show::record(), AnchorTerVC::create());
    show::arrange(joined.host, server, roomService);
    const auto& live = joined.room;
    bool started = false;
    const bool joinedRoom = joined.join([&] {
        navigation()->pushViewController(live, false);
        core::RunLoop::main().drain();
        started = show::start(*live, false, RoomStandIn::kTimeout);
    });
    if (!started || !joinedRoom || !waitFor([&] { return live->isLoginTencentCloudSuccess(); })) {
        return state.SkipWithError("the show did not start");
    }
    joined.host.sendToClient(joined.client(), devserver::RoomFrames::pk(show::peerEvent(1)));
    if (!waitFor([&] { return live->readyModel()->isContentMic; })) return state.SkipWithError("no link");
    joined.host.sendToClient(joined.client(), devserver::RoomFrames::pk(show::peerEvent(5, {{"time", "300"}})));
    if (!waitFor([&] { return live->readyModel()->isPKIng && !live->pkScheduleView()->isHidden(); })) {
        return state.SkipWithError("no PK");
    }
    measureRounds(state, joined);
    live->quitCurrentLiveRoomWithDismissVC(false);
    navigation()->popToRootViewControllerAnimated(false);
}
BENCHMARK(PKPointsThroughTheAnchorScreen)->UseRealTime();

void PKPointsThroughTheAudienceScreen(benchmark::State& state) {
    if (!useScratchHome()) return state.SkipWithError("no home");
    JoinedRoom<AudienceTerVC> joined("8801", "tk-bench-pk");
    if (!joined.join()) return state.SkipWithError("the room was not joined");
    joined.host.sendToClient(joined.client(), devserver::RoomFrames::pk(show::peerEvent(5, {{"time", "300"}})));
    if (!waitFor([&] { return !joined.room->pkScheduleView()->isHidden(); })) return state.SkipWithError("no PK");
    measureRounds(state, joined);
}
BENCHMARK(PKPointsThroughTheAudienceScreen)->UseRealTime();

}  // namespace vyx::bench::pk_points_bench_cpp
