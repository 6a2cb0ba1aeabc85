// What the hot tab costs as the user pages through it: a grid grown page by page to 20
// pages of 26 anchors under its header (each page's reply mapped to records, appended, the
// grid reloaded, which hands the header its banners, top anchors, featured anchors and
// ticker lines again), then scrolled from top to bottom a screen at a time with every tile
// that comes into view filled, against mapping the same 20 replies to records and nothing else.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/GridPaging.h"
#include "bench/ScratchHome.h"
#include "home/records/HomePage_HotModel.h"
#include "home/tabs/HomePage_HotVC.h"

namespace vyx::bench::hot_list_bench_cpp {

constexpr int kPages = 20;

core::Json anchorsFrom(int first, int count) {
    core::Json list = core::Json::array();
    for (int id = first; id < first + count; ++id) {
        const std::string userid = std::to_string(id);
        list.push_back({{"id", userid}, {"userid", userid}, {"nickname", "主播" + userid},
                        {"showcover", "https://img.vyxlive.example/cover/" + userid + ".jpg"},
                        {"avatar", "https://img.vyxlive.example/avatar/" + userid + ".png"},
                        {"viewernum", std::to_string(id % 977)}, {"gender", std::to_string(id % 2)},
                        {"age", std::to_string(18 + id % 20)}, {"place", "浙江"}, {"is_start", id % 3 ? "1" : "0"}});
    }
    return list;
}

// The hot list's pages as the server sends them, full pages of 26.
const std::vector<core::Json>& hotReplies() {
    static const std::vector<core::Json> replies = [] {
        std::vector<core::Json> pages;
        for (int page = 0; page < kPages; ++page) {
            pages.push_back({{"list", anchorsFrom(30000 + page * HomePage_HotModel::pageSize(), HomePage_HotModel::pageSize())}});
        }
        return pages;
    }();
    return replies;
}

HomePage_Hot_BannerModel::List bannerLines(const std::string& stem) {
    core::Json list = core::Json::array();
    for (int i = 0; i < 3; ++i) {
        list.push_back({{"title", stem + std::to_string(i)}, {"picSrc", "https://img.vyxlive.example/b.jpg"},
                        {"app_open", "webview"}, {"url", "https://m.vyxlive.example/"}});
    }
    return HomePage_Hot_BannerModel::modelArrayWithDictArray(list);
}

// The hot tab answered at once from the prepared replies, mapped as the queries map them.
class PreparedHot : public HomePage_HotVC {
protected:
    void queryHotPage(int page, AnchorPageQuery::PageComplete<HomePage_HotModel> complete) override {
        const auto& replies = hotReplies();
        if (page < 1 || page > static_cast<int>(replies.size())) return complete(Anchors{});
        complete(HomePage_HotModel::modelArrayWithDictArray(replies[page - 1]["list"]));
    }
    void queryBanners(std::function<void(std::optional<Banners>, std::optional<Banners>)> complete) override {
        complete(bannerLines("banner"), bannerLines("line"));
    }
    void queryTopAnchors(AnchorPageQuery::PageComplete<HomePage_HotModel> complete) override {
        complete(HomePage_HotModel::modelArrayWithDictArray(anchorsFrom(20000, 3)));
    }
};

void prepare() {
    static const bool ready = [] {
        useScratchHome();
        useNoPictures();
        hotReplies();
        return true;
    }();
    (void)ready;
}

void BM_HotGridGrownTo20PagesAndScrolled(benchmark::State& state) {
    prepare();
    std::size_t tiles = 0;
    for (auto _ : state) {
        auto hot = std::make_shared<PreparedHot>();
        hot->view()->setFrame({0, 0, 375, 559});
        hot->view()->layoutIfNeeded();
        tiles += growAndScroll(*hot->hotCollectionView(), kPages);
        if (hot->anchorContents().size() != static_cast<std::size_t>(kPages * HomePage_HotModel::pageSize())) {
            state.SkipWithError("the hot grid did not grow to 20 pages");
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * HomePage_HotModel::pageSize());
    state.counters["tiles_per_scroll"] = double(tiles) / double(state.iterations());
}
BENCHMARK(BM_HotGridGrownTo20PagesAndScrolled)->Unit(benchmark::kMillisecond);

void BM_HotRepliesMappedOnly(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        for (const auto& reply : hotReplies()) {
            auto anchors = HomePage_HotModel::modelArrayWithDictArray(reply["list"]);
            benchmark::DoNotOptimize(anchors);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * HomePage_HotModel::pageSize());
}
BENCHMARK(BM_HotRepliesMappedOnly)->Unit(benchmark::kMillisecond);

}  // namespace vyx::bench::hot_list_bench_cpp
