// What the fans list costs as the user pages through it: a table grown page by page to 50
// pages of 20 users (each page's reply mapped to records, appended, the table reloaded), then
// scrolled from top to bottom a screen at a time with every row that comes into view made and
// filled (the sex-and-age badge drawn, the noble badge read from its file in the documents
// folder), against mapping the same 50 replies to records and nothing else.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/GridPaging.h"
#include "bench/ScratchHome.h"
#include "platform/store/AppFolders.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/Image.h"
#include "usercenter/lists/UserActionFansVC.h"

namespace vyx::bench::user_list_bench_cpp {

constexpr int kPages = 50;
constexpr int kBadges = 6;

// The replies of the fans' pages as the server sends them, full pages of 20.
const std::vector<core::Json>& fansReplies() {
    static const std::vector<core::Json> replies = [] {
        std::vector<core::Json> pages;
        int id = 1;
        for (int page = 0; page < kPages; ++page) {
            core::Json list = core::Json::array();
            for (int i = 0; i < UserListModel::pageSize(); ++i, ++id) {
                list.push_back({{"userid", std::to_string(100000 + id)},
                                {"nickname", "粉丝" + std::to_string(id)},
                                {"avatar", "https://img.vyxlive.example/avatar/" + std::to_string(id) + ".png"},
                                {"gender", std::to_string(id % 2)},
                                {"age", id % 5 ? std::to_string(18 + id % 30) : ""},
                                {"guizhu", "guizhu_" + std::to_string(id % (kBadges + 1)) + ".png"},
                                {"gxqm", id % 3 ? "今天也要元气满满" : ""},
                                {"signature", ""},
                                {"birthday", "2000-01-01"},
                                {"usernumber", std::to_string(600000 + id)}});
            }
            pages.push_back({{"list", std::move(list)}});
        }
        return pages;
    }();
    return replies;
}

// The noble badges the rows read, as the resource download unpacks them (guizhu_0.png stays
// missing, as a user without a badge has none).
void writeBadges() {
    std::filesystem::create_directories(store::AppFolders::documents());
    for (int badge = 1; badge <= kBadges; ++badge) {
        std::vector<std::uint8_t> rgba(std::size_t(54 * 54 * 4), std::uint8_t(40 * badge));
        store::AtomicFile::write(store::AppFolders::documents() / ("guizhu_" + std::to_string(badge) + ".png"),
                                 ui::Image::fromPixels(54, 54, std::move(rgba))->pngData());
    }
}

// The fans list answered at once from the prepared replies, mapped as the query maps them.
class PreparedFans : public UserActionFansVC {
protected:
    void queryPage(const std::string&, int page, UserListModel::ListComplate reply) override {
        const auto& replies = fansReplies();
        if (page < 1 || page > static_cast<int>(replies.size())) return reply(UserListModel::Users{});
        reply(UserListModel::usersFromData(replies[std::size_t(page - 1)]));
    }
};

void prepare() {
    static const bool ready = [] {
        useScratchHome();
        useNoPictures();
        writeBadges();
        fansReplies();
        return true;
    }();
    (void)ready;
}

void BM_FansListGrownTo50PagesAndScrolled(benchmark::State& state) {
    prepare();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto fans = std::make_shared<PreparedFans>();
        fans->view()->setFrame({0, 0, 375, 603});
        fans->view()->layoutIfNeeded();
        rows += growAndScroll(*fans->userListTable(), kPages);
        if (fans->userListContents().size() != static_cast<std::size_t>(kPages * UserListModel::pageSize())) {
            state.SkipWithError("the fans list did not grow to 50 pages");
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * UserListModel::pageSize());
    state.counters["rows_per_scroll"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_FansListGrownTo50PagesAndScrolled)->Unit(benchmark::kMillisecond);

void BM_FansRepliesMappedOnly(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        for (const auto& reply : fansReplies()) {
            auto users = UserListModel::usersFromData(reply);
            benchmark::DoNotOptimize(users);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * UserListModel::pageSize());
}
BENCHMARK(BM_FansRepliesMappedOnly)->Unit(benchmark::kMillisecond);

}  // namespace vyx::bench::user_list_bench_cpp
