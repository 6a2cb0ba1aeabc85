// What the lobby tab costs as the user pages through it: a grid grown page by page to 20
// pages of 36 anchors (each page's reply mapped to records, appended, the grid reloaded),
// then scrolled from top to bottom a screen at a time with every tile that comes into view
// filled, against mapping the same 20 replies to records and nothing else.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/GridPaging.h"
#include "bench/ScratchHome.h"
#include "home/records/HomePage_LobbyModel.h"
#include "home/tabs/HomePage_LobbyVC.h"

namespace vyx::bench::home_list_bench_cpp {

constexpr int kPages = 20;

// The replies of the lobby's pages as the server sends them, full pages of 36.
const std::vector<core::Json>& lobbyReplies() {
    static const std::vector<core::Json> replies = [] {
        std::vector<core::Json> pages;
        int id = 30000;
        for (int page = 0; page < kPages; ++page) {
            core::Json list = core::Json::array();
            for (int i = 0; i < HomePage_LobbyModel::pageSize(); ++i, ++id) {
                const std::string userid = std::to_string(id);
                list.push_back({{"id", userid}, {"userid", userid}, {"nickname", "主播" + userid},
                                {"showcover", "https://img.vyxlive.example/cover/" + userid + ".jpg"},
                                {"viewernum", std::to_string(id % 977)}, {"gender", std::to_string(id % 2)},
                                {"age", std::to_string(18 + id % 20)}, {"province", "浙江"}, {"heat", std::to_string(id)},
                                {"is_start", id % 3 ? "1" : "0"}});
            }
            pages.push_back({{"list", std::move(list)}});
        }
        return pages;
    }();
    return replies;
}

// The lobby answered at once from the prepared replies, mapped as the query maps them.
class PreparedLobby : public HomePage_LobbyVC {
protected:
    void queryPage(int page, std::function<void(Page)> reply) override {
        const auto& replies = lobbyReplies();
        if (page < 1 || page > static_cast<int>(replies.size())) return reply(Anchors{});
        reply(asPage(std::optional(HomePage_LobbyModel::modelArrayWithDictArray(replies[page - 1]["list"]))));
    }
};

void prepare() {
    static const bool ready = [] {
        useScratchHome();
        useNoPictures();
        lobbyReplies();
        return true;
    }();
    (void)ready;
}

void BM_LobbyGridGrownTo20PagesAndScrolled(benchmark::State& state) {
    prepare();
    std::size_t tiles = 0;
    for (auto _ : state) {
        auto lobby = std::make_shared<PreparedLobby>();
        lobby->view()->setFrame({0, 0, 375, 559});
        lobby->view()->layoutIfNeeded();
        tiles += growAndScroll(*lobby->lobbyCollectionView(), kPages);
        if (lobby->lobbyContents().size() != static_cast<std::size_t>(kPages * HomePage_LobbyModel::pageSize())) {
            state.SkipWithError("the lobby did not grow to 20 pages");
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * HomePage_LobbyModel::pageSize());
    state.counters["tiles_per_scroll"] = double(tiles) / double(state.iterations());
}
BENCHMARK(BM_LobbyGridGrownTo20PagesAndScrolled)->Unit(benchmark::kMillisecond);

void BM_LobbyRepliesMappedOnly(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        for (const auto& reply : lobbyReplies()) {
            auto anchors = HomePage_LobbyModel::modelArrayWithDictArray(reply["list"]);
            benchmark::DoNotOptimize(anchors);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * HomePage_LobbyModel::pageSize());
}
BENCHMARK(BM_LobbyRepliesMappedOnly)->Unit(benchmark::kMillisecond);

}  // namespace vyx::bench::home_list_bench_cpp
