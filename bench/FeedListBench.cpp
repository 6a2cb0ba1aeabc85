// What the feed list costs as the user pages through it: a table grown page by page to 20
// pages of 20 mixed posts (text only, one to nine photos, videos; each page's reply mapped
// to records, appended, the table reloaded), then scrolled from top to bottom a screen at a
// time with every header, media row and footer that comes into view made and filled, against
// mapping the same 20 replies to records and nothing else; and the first page shown from a
// reply of 20 posts against one of 20,000, of which one page is kept.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/GridPaging.h"
#include "bench/ScratchHome.h"
#include "feed/list/FriendDynamic_SystemVC.h"
#include "feed/model/DynamicContentModel.h"

namespace vyx::bench::feed_list_bench_cpp {

constexpr int kPages = 20;
// Photos by a post's place in a run of eight; -1 is a video.
constexpr int kPhotosByKind[] = {0, 1, 2, 3, 5, 8, 9, -1};

// Post `id` as the server sends it: its kind by its place in a run of eight.
core::Json feedPost(int id) {
    const int photos = kPhotosByKind[id % 8];
    core::Json imgs = core::Json::array();
    for (int k = 0; k < (photos < 0 ? 1 : photos); ++k)
        imgs.push_back("https://img.vyxlive.example/upload/" + std::to_string(id) + "-" + std::to_string(k) + ".jpg");
    const std::string text = id % 3 ? "第" + std::to_string(id) + "条动态"
                                    : "今天的晚霞特别好看,和朋友一起去江边散步,拍了好多照片,分享给大家看看吧";
    return {{"photoid", std::to_string(id)}, {"userid", std::to_string(10000 + id % 50)},
            {"nickname", "用户" + std::to_string(id % 50)}, {"gender", std::to_string(id % 2)},
            {"age", std::to_string(18 + id % 20)}, {"title", text}, {"addtime", "12-17 20:30"},
            {"zancount", std::to_string(id % 97)}, {"commentcount", std::to_string(id % 13)},
            {"isvideo", photos < 0 ? 1 : 0},
            // Not a web address: no duration is read, so nothing waits on the network.
            {"video_address", photos < 0 ? "/nonexistent/feed-" + std::to_string(id) + ".mp4" : ""},
            {"imgs", imgs}, {"imgs_thumb", imgs}};
}

// A reply holding posts first to first + count - 1.
core::Json feedReply(int first, int count) {
    core::Json list = core::Json::array();
    for (int id = first; id < first + count; ++id) list.push_back(feedPost(id));
    return {{"list", std::move(list)}};
}

// The replies of the feed's pages as the server sends them, full pages of 20.
const std::vector<core::Json>& feedReplies() {
    static const std::vector<core::Json> replies = [] {
        std::vector<core::Json> pages;
        for (int page = 0; page < kPages; ++page) {
            pages.push_back(feedReply(1 + page * DynamicContentModel::pageSize(), DynamicContentModel::pageSize()));
        }
        return pages;
    }();
    return replies;
}

// The feed answered at once from the prepared replies, mapped as the query maps them.
class PreparedFeed : public FriendDynamic_SystemVC {
protected:
    void queryPage(int64_t page, const core::Json&, DynamicContentModel::PageComplate reply) override {
        const auto& replies = feedReplies();
        if (page < 1 || page > static_cast<int64_t>(replies.size())) return reply(DynamicContentModel::Posts{});
        reply(DynamicContentModel::postsOfPage(replies[std::size_t(page - 1)]));
    }
};

// The feed whose first page is answered with one reply, however long.
class OneReplyFeed : public FriendDynamic_SystemVC {
public:
    explicit OneReplyFeed(const core::Json& reply) : reply_(reply) {}

protected:
    void queryPage(int64_t, const core::Json&, DynamicContentModel::PageComplate reply) override {
        reply(DynamicContentModel::postsOfPage(reply_));
    }

private:
    const core::Json& reply_;
};

void prepare() {
    static const bool ready = [] {
        useScratchHome();
        useNoPictures();
        feedReplies();
        return true;
    }();
    (void)ready;
}

void BM_FeedListGrownTo20PagesAndScrolled(benchmark::State& state) {
    prepare();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto feed = std::make_shared<PreparedFeed>();
        feed->view()->setFrame({0, 0, 375, 559});
        feed->view()->layoutIfNeeded();
        rows += growAndScroll(*feed->dynamicTable(), kPages);
        if (feed->dynamicContents().size() != static_cast<std::size_t>(kPages * DynamicContentModel::pageSize())) {
            state.SkipWithError("the feed did not grow to 20 pages");
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * DynamicContentModel::pageSize());
    state.counters["rows_per_scroll"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_FeedListGrownTo20PagesAndScrolled)->Unit(benchmark::kMillisecond);

// The first page shown from a reply of state.range(0) posts: a page's worth, whatever the
// server sent, mapped and laid out on the main thread.
void BM_FeedFirstPageFromAReplyOf(benchmark::State& state) {
    prepare();
    const core::Json reply = feedReply(1, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto feed = std::make_shared<OneReplyFeed>(reply);
        feed->view()->setFrame({0, 0, 375, 559});
        feed->view()->layoutIfNeeded();
        feed->dynamicTable()->layoutIfNeeded();
        if (feed->dynamicContents().size() != static_cast<std::size_t>(DynamicContentModel::pageSize())) {
            state.SkipWithError("the feed did not show one page");
        }
    }
}
BENCHMARK(BM_FeedFirstPageFromAReplyOf)->Arg(20)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FeedRepliesMappedOnly(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        for (const auto& reply : feedReplies()) {
            auto posts = DynamicContentModel::postsOfPage(reply);
            benchmark::DoNotOptimize(posts);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * DynamicContentModel::pageSize());
}
BENCHMARK(BM_FeedRepliesMappedOnly)->Unit(benchmark::kMillisecond);

}  // namespace vyx::bench::feed_list_bench_cpp
