// Costs of the lists the app shows: reloading a long table (a page of results), and the
// room's chat list taking one line, which it does for every message: the new line joins the
// bottom of a 14-row table, the oldest leaves the top, and the list scrolls to the end.

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/ui/TableView.h"

namespace vyx::bench::list_bench_cpp {

using ui::IndexPath;
using ui::TableView;

// Rows of cached heights, as the chat's records carry them.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::deque<double> heights;

    int numberOfRowsInSection(TableView&, int) override { return int(heights.size()); }
    ui::TableViewCellPtr cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
        return table.dequeueReusableCell("row", indexPath);
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
        return heights[std::size_t(indexPath.row)];
    }
};

std::shared_ptr<TableView> makeTable(const std::shared_ptr<Rows>& rows, const ui::Rect& frame, int count) {
    for (int i = 0; i < count; ++i) rows->heights.push_back(31 + i % 3 * 18);
    auto table = TableView::create(frame);
    table->registerClass<ui::TableViewCell>("row");
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->layoutIfNeeded();
    return table;
}

void ReloadTableOf200Rows(benchmark::State& state) {
    auto rows = std::make_shared<Rows>();
    auto table = makeTable(rows, {0, 0, 375, 667}, 200);
    for (auto _ : state) {
        table->reloadData();
        core::RunLoop::main().drain();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(ReloadTableOf200Rows);

void ChatLineIntoTableOf14Rows(benchmark::State& state) {
    auto rows = std::make_shared<Rows>();
    auto table = makeTable(rows, {0, 0, 275, 250}, 14);
    int line = 14;
    for (auto _ : state) {
        rows->heights.pop_front();
        rows->heights.push_back(31 + line++ % 3 * 18);
        table->beginUpdates();
        table->deleteRows({{0, 0}}, ui::TableViewRowAnimation::None);
        table->insertRows({{0, 13}}, ui::TableViewRowAnimation::Bottom);
        table->endUpdates();
        table->scrollToRow({0, 13}, ui::TableViewScrollPosition::None, false);
        core::RunLoop::main().drain();
    }
}
BENCHMARK(ChatLineIntoTableOf14Rows);

}  // namespace vyx::bench::list_bench_cpp
