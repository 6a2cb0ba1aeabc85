// What a hostile hot reply costs the main thread. A loopback app server answers the hot
// list with 400,000 records (26 anchors, then empty records: 1.2 MB); the app-server client
// reads it as the app does. Measured: the main thread's own CPU time (the reply parsed off
// it) for the hot list's first page alone, and for a hot tab opened with its first page
// (banners and top anchors from the server's fixtures too); against reading and mapping the
// same reply whole on one thread, as the main thread once did.

#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <string>

#include "bench/GridPaging.h"
#include "bench/ScratchHome.h"
#include "devserver/AppServer.h"
#include "home/records/HomePage_HotModel.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "testing/CountedHotVC.h"

namespace vyx::bench::hot_reply_bench_cpp {

constexpr int kRecords = 400000;

std::string floodedBody() {
    std::string list;
    for (int i = 0; i < kRecords; ++i) {
        if (i > 0) list += ',';
        if (i < HomePage_HotModel::pageSize()) {
            const std::string id = std::to_string(30000 + i);
            list += R"({"userid":")" + id + R"(","nickname":"主播)" + id + R"(","viewernum":"12","is_start":"1"})";
        } else {
            list += "{}";
        }
    }
    return R"({"code":200,"msg":"","data":{"list":[)" + list + "]}}";
}

const std::string& body() {
    static const std::string text = floodedBody();
    return text;
}

double mainThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A loopback app server whose hot list is the flooded reply; the other services answer
// from the devserver's fixtures. The client's settings point at it.
void prepare() {
    static const std::unique_ptr<devserver::AppServer> server = [] {
        useScratchHome();
        useNoPictures();
        devserver::AppServer::Options options;
        options.checkRequests = false;
        auto started = std::make_unique<devserver::AppServer>(options);
        started->setHandler("App.Live.Index", [](const devserver::RecordedRequest&) {
            devserver::AppServerReply reply;
            reply.body = body();
            return reply;
        });
        started->start();
        auto settings = store::Settings::current();
        settings.appServerBaseURL = started->baseURL();
        store::Settings::setCurrent(settings);
        return started;
    }();
}

void BM_HotFirstPageOf400000RecordsMainThread(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        std::size_t shown = 0;
        bool answered = false;
        const double before = mainThreadCpuSeconds();
        HomePage_HotModel::queryHotAnchorDataSourceWithPage(1, [&](auto anchors) {
            shown = anchors ? anchors->size() : 0;
            answered = true;
        });
        const bool done = core::RunLoop::main().runUntil([&] { return answered; }, 30);
        state.SetIterationTime(mainThreadCpuSeconds() - before);
        if (!done || shown != static_cast<std::size_t>(HomePage_HotModel::pageSize())) {
            state.SkipWithError("the hot list's first page did not come as one page");
            break;
        }
    }
}
BENCHMARK(BM_HotFirstPageOf400000RecordsMainThread)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HotTabOpenedOn400000RecordsMainThread(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        const double before = mainThreadCpuSeconds();
        auto hot = std::make_shared<vyx::testing::CountedHotVC>();
        hot->view()->setFrame({0, 0, 375, 559});
        hot->view()->layoutIfNeeded();
        const bool done = core::RunLoop::main().runUntil([&] { return hot->replies >= 3; }, 30);
        hot->view()->layoutIfNeeded();
        state.SetIterationTime(mainThreadCpuSeconds() - before);
        if (!done || hot->anchorContents().size() != static_cast<std::size_t>(HomePage_HotModel::pageSize())) {
            state.SkipWithError("the hot tab did not open on one page");
            break;
        }
    }
}
BENCHMARK(BM_HotTabOpenedOn400000RecordsMainThread)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reply read whole and every record mapped, on one thread.
void BM_HotReplyOf400000RecordsReadAndMappedWhole(benchmark::State& state) {
    for (auto _ : state) {
        const core::Json reply = core::json::parse(body());
        auto anchors = HomePage_HotModel::modelArrayWithDictArray(reply["data"]["list"]);
        benchmark::DoNotOptimize(anchors);
    }
}
BENCHMARK(BM_HotReplyOf400000RecordsReadAndMappedWhole)->Unit(benchmark::kMillisecond);

}  // namespace vyx::bench::hot_reply_bench_cpp
