// What the room's users cost the room screen in a crowded room: joins, contribution updates
// ("ranking") and leaves, in a room whose user list holds 2,000 or 100,000 users, sent as
// text by the room stand-in over loopback through the websocket tools and the frame
// dispatcher into the real top bar, which keeps its row ordered by contribution. Beside it,
// the same operations straight on a bar of that size, without the socket, and 200 joins
// into a room of 100,000 users, the time of one join being the time per item.
//
//   taskset -c 0 scripts/bench --benchmark_filter=RoomUsers

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/JoinedRoom.h"
#include "bench/ScratchHome.h"
#include "devserver/RoomFrames.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"
#include "platform/core/RunLoop.h"

namespace vyx::bench::live_room_users_bench_cpp {

constexpr const char* kRoom = "8801";
constexpr const char* kToken = "tk-bench-users";
constexpr int kRoomUsers = 2000;
constexpr int kCrowdedRoomUsers = 100000;
constexpr int kVisitorsPerRound = 20;
constexpr int kJoinsIntoTheCrowd = 200;

// Contributions spread over a wide range, with many equal ones, as in a real room.
std::string costOf(int n) {
    return std::to_string((n * 7919) % 5000 * 10);
}

core::Json roomUser(const std::string& userId, const std::string& cost) {
    return {{"userid", userId}, {"nickname", "u" + userId}, {"cost", cost},
            {"avatar", "https://img.vyxlive.example/avatar/" + userId + ".png"}};
}

JoinUserModel::List crowd(int size) {
    JoinUserModel::List users;
    for (int n = 0; n < size; ++n) {
        users.push_back(JoinUserModel::modelWithDictionary(roomUser(std::to_string(100000 + n), costOf(n))));
    }
    return users;
}

// One round: visitors join, give (their contribution rises) and leave, so the room keeps
// its size from round to round.
std::vector<core::Json> visitorFrames(int round) {
    std::vector<core::Json> frames;
    std::vector<std::string> ids;
    for (int v = 0; v < kVisitorsPerRound; ++v) {
        ids.push_back(std::to_string(900000 + round * kVisitorsPerRound + v));
        frames.push_back(devserver::RoomFrames::join(roomUser(ids.back(), costOf(v))));
    }
    for (int v = 0; v < kVisitorsPerRound; ++v) {
        frames.push_back(devserver::RoomFrames::ranking(roomUser(ids[v], costOf(v + round) + "5")));
    }
    for (const auto& id : ids) frames.push_back(devserver::RoomFrames::leave(id));
    return frames;
}

void RoomUsersThroughTheDetailBar(benchmark::State& state) {
    if (!useScratchHome()) {
        state.SkipWithError("no home");
        return;
    }
    JoinedRoom joined(kRoom, kToken);
    const auto& room = joined.room;
    const auto users = crowd(static_cast<int>(state.range(0)));
    room->roomDetailView()->setOnlineUsers(users);
    room->allOnlineUserContents().append(users);
    if (!joined.join()) {
        state.SkipWithError("the room was not joined");
        return;
    }
    const auto client = joined.client();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto frames = visitorFrames(round++);
        state.ResumeTiming();
        const size_t target = room->heard + frames.size();
        for (const auto& frame : frames) joined.host.sendToClient(client, frame);
        if (!core::RunLoop::main().runUntil([&] { return room->heard == target; }, RoomStandIn::kTimeout)) {
            state.SkipWithError("frames went missing");
            break;
        }
        core::RunLoop::main().drain();  // the bar's joins, updates and leaves
    }
    state.counters["room users"] = static_cast<double>(room->roomDetailView()->onlineUserContents().size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kVisitorsPerRound * 3);
}
BENCHMARK(RoomUsersThroughTheDetailBar)->Arg(kRoomUsers)->Arg(kCrowdedRoomUsers)->UseRealTime();

void RoomUsersOnTheBarAlone(benchmark::State& state) {
    auto bar = LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAudienceTer);
    bar->setOnlineUsers(crowd(kRoomUsers));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto frames = visitorFrames(round++);
        state.ResumeTiming();
        for (const auto& frame : frames) {
            const auto type = core::json::textOrEmpty(frame, "type");
            const auto user = JoinUserModel::modelWithDictionary(frame["data"]);
            if (type == "j") bar->userJoinLiveRoom(user);
            if (type == "ranking") bar->uploadUserCost(user);
            if (type == "deluser") bar->userLeaveLiveRoom(user->userid);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kVisitorsPerRound * 3);
}
BENCHMARK(RoomUsersOnTheBarAlone);

// Every user joins with an id of their own and more than anyone before, so each is a new
// entry at the head of the row: the costliest place to put one.
void RoomUsersJoiningAHundredThousandUserRoom(benchmark::State& state) {
    auto bar = LiveRoomDetailView::initWithFrame({0, 20, 375, 35}, kAudienceTer);
    bar->setOnlineUsers(crowd(kCrowdedRoomUsers));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        JoinUserModel::List joins;
        for (int n = 0; n < kJoinsIntoTheCrowd; ++n) {
            const int visitor = round * kJoinsIntoTheCrowd + n;
            joins.push_back(JoinUserModel::modelWithDictionary(
                roomUser(std::to_string(5000000 + visitor), std::to_string(1000000 + visitor))));
        }
        ++round;
        state.ResumeTiming();
        for (const auto& user : joins) bar->userJoinLiveRoom(user);
    }
    state.counters["room users"] = static_cast<double>(bar->onlineUserContents().size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kJoinsIntoTheCrowd);
}
BENCHMARK(RoomUsersJoiningAHundredThousandUserRoom);

}  // namespace vyx::bench::live_room_users_bench_cpp
