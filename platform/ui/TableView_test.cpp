/*
 * Checks the table view's loading, batch updates, cell reuse, geometry, scrolling and selection
 * through its public calls. Lines is the model as well as the table's data source and delegate; it
 * logs the cells asked for and the rows selected, while the fixture counts the cells its factory
 * makes. An update test changes the model first and then tells the table, because a batch is
 * checked against the data source when it ends. The table must also have loaded before that
 * change, or there are no old counts to check against.
 */
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::table_view_test {

class LineCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;
    std::string text;
};

// A list of text lines in sections; heights by text where given, else the table's.
class Lines : public TableViewDataSource, public TableViewDelegate {
public:
    // Starts with one empty section, which numbered needs as it pushes into sections[0].
    std::vector<std::vector<std::string>> sections{{}};
    std::map<std::string, double> heights;
    std::optional<double> headerHeight;
    std::vector<IndexPath> asked;     // cells asked for, in order
    std::vector<IndexPath> selected;  // didSelectRowAtIndexPath, in order

    static std::shared_ptr<Lines> numbered(int count) {
        auto lines = std::make_shared<Lines>();
        for (int i = 0; i < count; ++i) lines->sections[0].push_back("line " + std::to_string(i));
        return lines;
    }

    int numberOfSectionsInTableView(TableView&) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView&, int section) override { return int(sections[std::size_t(section)].size()); }
    TableViewCellPtr cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
        asked.push_back(indexPath);
        // A reused cell still holds its former row's text, so the text is set on every request.
        // The cast gives null for a cell that is not a LineCell.
        auto cell = std::dynamic_pointer_cast<LineCell>(table.dequeueReusableCell("line", indexPath));
        if (cell) cell->text = text(indexPath);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
        auto found = heights.find(text(indexPath));
        return found == heights.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::optional<double> heightForHeaderInSection(TableView&, int) override { return headerHeight; }
    ViewPtr viewForHeaderInSection(TableView&, int section) override {
        auto header = View::create();
        header->setTag(100 + section);
        return header;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override { selected.push_back(indexPath); }

    const std::string& text(const IndexPath& p) const { return sections[std::size_t(p.section)][std::size_t(p.row)]; }
};

class TableViewTest : public testing::AppTest {
protected:
    // 44-point rows in 300 points: rows 0 to 6 show.
    std::shared_ptr<TableView> makeTable(const std::shared_ptr<Lines>& source,
                                         TableViewStyle style = TableViewStyle::Plain) {
        auto table = TableView::create({0, 0, 375, 300}, style);
        // Runs only when no waiting cell can be reused, so cellsMade leaves out reused cells.
        table->registerClass("line", [this](const std::string& identifier) -> TableViewCellPtr {
            ++cellsMade;
            return std::make_shared<LineCell>(TableViewCellStyle::Default, identifier);
        });
        // The table holds both roles weakly, so the caller must keep the source alive for as long
        // as the table needs data.
        table->setDataSource(source);
        table->setDelegate(source);
        return table;
    }

    // Every visible cell shows its row's line, where the row is.
    static void expectCellsShowTheModel(TableView& table, const Lines& lines) {
        // With no visible rows this loop checks nothing, so tests that need certain rows compare
        // paths or counts as well. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        for (const auto& indexPath : table.indexPathsForVisibleRows()) {
            auto cell = std::dynamic_pointer_cast<LineCell>(table.cellForRowAtIndexPath(indexPath));
            ASSERT_NE(cell, nullptr) << toString(indexPath);
            EXPECT_EQ(cell->text, lines.text(indexPath)) << toString(indexPath);
            EXPECT_EQ(cell->frame(), table.rectForRowAtIndexPath(indexPath)) << toString(indexPath);
        }
    }

    static std::vector<IndexPath> rows(int first, int last) {
        std::vector<IndexPath> paths;
        for (int row = first; row <= last; ++row) paths.push_back({0, row});
        return paths;
    }

    int cellsMade = 0;
};

using Action = TableViewRowUpdate::Action;

TEST_F(TableViewTest, BatchOfDeleteAndInsertKeepsRowsAndDataSourceConsistent) {
    auto lines = Lines::numbered(14);
    auto table = makeTable(lines);
    // Loads the 14 old rows before the model changes. Clearing the log then drops the requests for
    // rows 0 to 6.
    table->layoutIfNeeded();
    lines->asked.clear();

    // The chat list's step: the oldest line leaves the top as a new one joins the bottom.
    lines->sections[0].erase(lines->sections[0].begin());
    lines->sections[0].push_back("line 14");
    bool completed = false;
    table->performBatchUpdates(
        [&] {
            // The delete names row 0 of the old list, the insert row 13 of the new one, and the
            // count fits: 14 - 1 + 1 = 14. Old rows 1 to 6 become 0 to 5 and keep their cells, so
            // only row 6, the old row 7, needs one.
            table->deleteRows({{0, 0}}, TableViewRowAnimation::None);
            table->insertRows({{0, 13}}, TableViewRowAnimation::Bottom);
        },
        [&](bool) { completed = true; });

    EXPECT_TRUE(table->errors().empty());
    EXPECT_EQ(table->numberOfRowsInSection(0), 14);
    EXPECT_EQ(table->lastUpdates(), (std::vector<TableViewRowUpdate>{{Action::Delete, {0, 0}, TableViewRowAnimation::None},
                                                                     {Action::Insert, {0, 13}, TableViewRowAnimation::Bottom}}));
    // The cells that stay move up; only the row that slides into view is asked for.
    EXPECT_EQ(lines->asked, (std::vector<IndexPath>{{0, 6}}));
    EXPECT_EQ(table->indexPathsForVisibleRows(), rows(0, 6));
    expectCellsShowTheModel(*table, *lines);

    table->scrollToRow({0, 13}, TableViewScrollPosition::None, false);
    // The content is 616 points tall, so its end shows at offset 316. Row 7 spans 308 to 352 and
    // still shows in part.
    EXPECT_EQ(table->contentOffset(), (Point{0, 14 * 44 - 300}));
    EXPECT_EQ(table->indexPathsForVisibleRows(), rows(7, 13));
    auto last = std::dynamic_pointer_cast<LineCell>(table->cellForRowAtIndexPath({0, 13}));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, "line 14");
    EXPECT_EQ(last->frame(), (Rect{0, 13 * 44, 375, 44}));
    expectCellsShowTheModel(*table, *lines);

    // The rows are already in place, but the completion waits until the run loop has moved on by
    // the animation's length.
    EXPECT_FALSE(completed);
    core::RunLoop::main().advance(TableView::kUpdateAnimationDuration);
    EXPECT_TRUE(completed);
}

TEST_F(TableViewTest, BatchThatDoesNotFitTheDataSourceIsReportedAndReloads) {
    struct Case {
        const char* name;
        std::function<void(Lines&)> changeModel;
        std::function<void(TableView&)> update;
        const char* error;
    };
    // Each case breaks one rule. The first needs 10 + 1 = 11 rows but the model has 10. The other
    // two drop a line, so the count fits (10 - 1 = 9) and only the path is wrong: row 10 when the
    // last old row is 9, or row 2 both deleted and reloaded.
    const std::vector<Case> cases = {
        {"insert without a new line", [](Lines&) {},
         [](TableView& t) { t.insertRows({{0, 10}}, TableViewRowAnimation::Fade); },
         "invalid number of rows in section 0"},
        {"delete past the end", [](Lines& l) { l.sections[0].pop_back(); },
         [](TableView& t) { t.deleteRows({{0, 10}}, TableViewRowAnimation::Fade); }, "attempt to delete row 10 of section 0"},
        {"delete and reload one row", [](Lines& l) { l.sections[0].erase(l.sections[0].begin() + 2); },
         [](TableView& t) {
             // The pair joins both calls into one batch; apart, each would be checked on its own
             // and the two could not conflict.
             t.beginUpdates();
             t.deleteRows({{0, 2}}, TableViewRowAnimation::Fade);
             t.reloadRows({{0, 2}}, TableViewRowAnimation::Fade);
             t.endUpdates();
         },
         "attempt to delete and reload the same index path"},
    };
    for (const auto& c : cases) {
        auto lines = Lines::numbered(10);
        auto table = makeTable(lines);
        table->layoutIfNeeded();
        c.changeModel(*lines);
        c.update(*table);
        // An ASSERT, because the next line reads errors()[0] and must not run on an empty list.
        ASSERT_EQ(table->errors().size(), 1u) << c.name;
        EXPECT_NE(table->errors()[0].find(c.error), std::string::npos) << table->errors()[0];
        EXPECT_EQ(table->numberOfRowsInSection(0), int(lines->sections[0].size())) << c.name;
        expectCellsShowTheModel(*table, *lines);
    }
}

TEST_F(TableViewTest, UpdatesBeforeTheFirstLoadLoadTheDataAsItIs) {
    auto lines = Lines::numbered(3);
    auto table = makeTable(lines);
    // makeTable loads nothing, so the insert makes the table load the four lines as they stand.
    // Adding the inserted row to them would give five.
    lines->sections[0].push_back("line 3");
    table->insertRows({{0, 3}}, TableViewRowAnimation::Bottom);
    EXPECT_TRUE(table->errors().empty());
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    expectCellsShowTheModel(*table, *lines);
}

TEST_F(TableViewTest, ReloadingARowAsksForThatRowAndItsHeightAlone) {
    auto lines = Lines::numbered(10);
    auto table = makeTable(lines);
    table->layoutIfNeeded();
    auto second = table->cellForRowAtIndexPath({0, 1});
    lines->asked.clear();

    // Heights are looked up by text, so the new text brings 60 in place of 44 and row 3 starts at
    // 88 + 60 = 148.
    lines->sections[0][2] = "changed";
    lines->heights["changed"] = 60;
    table->reloadRows({{0, 2}}, TableViewRowAnimation::Fade);

    EXPECT_EQ(lines->asked, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), second);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}), (Rect{0, 2 * 44 + 60, 375, 44}));
    EXPECT_EQ(table->lastUpdates()[0].animation, TableViewRowAnimation::Fade);
    expectCellsShowTheModel(*table, *lines);
}

TEST_F(TableViewTest, OnlyRowsInsideTheBoundsHaveCellsAndCellsThatLeaveAreReused) {
    auto lines = Lines::numbered(200);
    auto table = makeTable(lines);
    EXPECT_EQ(table->indexPathsForVisibleRows(), rows(0, 6));
    EXPECT_EQ(cellsMade, 7);

    // The bounds now span 1000 to 1300. Row 22 covers 968 to 1012 and row 29 covers 1276 to 1320,
    // so eight rows show: seven take the cells that left and one needs a new cell.
    table->setContentOffset({0, 1000});
    EXPECT_EQ(table->indexPathsForVisibleRows(), rows(22, 29));
    EXPECT_EQ(cellsMade, 8);
    expectCellsShowTheModel(*table, *lines);

    // The reload gives the eight shown cells back for reuse and the eight rows in view take them,
    // so none is made.
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(cellsMade, 8);
    EXPECT_EQ(table->contentSize(), (Size{375, 200 * 44}));
}

TEST_F(TableViewTest, ContentStacksTableHeaderSectionsAndTableFooter) {
    auto lines = std::make_shared<Lines>();
    lines->sections = {{"a", "tall"}, {"b"}};
    lines->heights["tall"] = 80;
    lines->headerHeight = 30;
    auto table = makeTable(lines);
    table->setSectionFooterHeight(10);
    table->setTableHeaderView(View::create({0, 0, 100, 100}));
    table->setTableFooterView(View::create({0, 0, 100, 50}));
    // At 600 points the whole content of 398 fits, so section 1's header is in view and
    // headerViewForSection can return it.
    table->setFrame({0, 0, 375, 600});
    table->layoutIfNeeded();

    // The view keeps its height of 100 but is widened to the table's 375. Each part then starts
    // where the last ended: section 0 ends at 100 + 30 + 44 + 80 + 10 = 264, section 1 at 264 + 30
    // + 44 + 10 = 348.
    EXPECT_EQ(table->tableHeaderView()->frame(), (Rect{0, 0, 375, 100}));
    EXPECT_EQ(table->rectForHeaderInSection(0), (Rect{0, 100, 375, 30}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), (Rect{0, 130, 375, 44}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 174, 375, 80}));
    EXPECT_EQ(table->rectForFooterInSection(0), (Rect{0, 254, 375, 10}));
    EXPECT_EQ(table->rectForHeaderInSection(1), (Rect{0, 264, 375, 30}));
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), (Rect{0, 294, 375, 44}));
    EXPECT_EQ(table->tableFooterView()->frame(), (Rect{0, 348, 375, 50}));
    EXPECT_EQ(table->contentSize(), (Size{375, 398}));
    EXPECT_EQ(table->headerViewForSection(1)->tag(), 101);
    // A y of 200 lies in the tall row, 174 to 254; 260 lies in section 0's footer, 254 to 264,
    // which is no row.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 200}), (IndexPath{0, 1}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 260}), std::nullopt);
}

TEST_F(TableViewTest, PlainHeadersStayOnTopWhileTheirRowsPassGroupedOnesScrollAway) {
    struct Case {
        TableViewStyle style;
        double scrolledHeaderY;
    };
    // The header's y is in content coordinates. After a scroll of 20 a plain header has moved to
    // 20 to stay at the top edge, while a grouped one keeps its place at 0.
    const std::vector<Case> cases = {{TableViewStyle::Plain, 20}, {TableViewStyle::Grouped, 0}};
    for (const auto& c : cases) {
        auto lines = Lines::numbered(20);
        lines->headerHeight = 30;
        auto table = makeTable(lines, c.style);
        table->setContentOffset({0, 20});
        auto header = table->headerViewForSection(0);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->frame().minY(), c.scrolledHeaderY) << int(c.style);
    }
}

TEST_F(TableViewTest, TapSelectsARowAndTellsTheDelegateButADragDoesNot) {
    auto lines = Lines::numbered(30);
    auto table = makeTable(lines);
    table->layoutIfNeeded();

    input::tap(table->cellForRowAtIndexPath({0, 2}));
    input::tap(table->cellForRowAtIndexPath({0, 3}));
    EXPECT_EQ(lines->selected, (std::vector<IndexPath>{{0, 2}, {0, 3}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());

    table->deselectRow({0, 3}, true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 3})->isSelected());

    // The finger moves up 50 points, so the offset grows by 50. The drag rules out a tap, and the
    // log keeps its two rows.
    input::pan(table->cellForRowAtIndexPath({0, 1}), {0, -50});
    EXPECT_EQ(table->contentOffset(), (Point{0, 50}));
    EXPECT_EQ(lines->selected.size(), 2u);

    table->setAllowsSelection(false);
    input::tap(table->cellForRowAtIndexPath({0, 4}));
    EXPECT_EQ(lines->selected.size(), 2u);
}

TEST_F(TableViewTest, ScrollToRowBringsTheRowToThePosition) {
    struct Case {
        const char* name;
        double startY;
        int row;
        TableViewScrollPosition position;
        double y;
    };
    using P = TableViewScrollPosition;
    // Row 10 spans 440 to 484 in a view of 300. Top puts 440 at the upper edge, Middle puts the
    // row's centre, 462, at 150 (offset 312), and Bottom puts 484 at the lower edge (offset 184).
    // Row 199 starts at 8756, but the offset stops at 8800 - 300 = 8500.
    const std::vector<Case> cases = {
        {"top", 0, 10, P::Top, 440},
        {"middle", 0, 10, P::Middle, 10 * 44 + 22 - 150},
        {"bottom", 0, 10, P::Bottom, 11 * 44 - 300},
        {"none, row below", 0, 10, P::None, 11 * 44 - 300},
        {"none, row above", 440, 2, P::None, 88},
        {"none, row in view", 0, 3, P::None, 0},
        {"top of the last row stops at the end", 0, 199, P::Top, 200 * 44 - 300},
    };
    auto lines = Lines::numbered(200);
    auto table = makeTable(lines);
    for (const auto& c : cases) {
        table->setContentOffset({0, c.startY});
        table->scrollToRow({0, c.row}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.y) << c.name;
    }
    // Rows end at 199, so 200 is unknown. The single error also shows that no case above recorded
    // one.
    table->scrollToRow({0, 200}, P::Top, false);
    EXPECT_EQ(table->errors().size(), 1u);
}

TEST_F(TableViewTest, DequeueingAnUnregisteredIdentifier) {
    // The source is a temporary that the table holds weakly, so it is gone after this line and the
    // dequeues run without a data source.
    auto table = makeTable(Lines::numbered(1));
    // Without an index path an unknown identifier gives null and records nothing, so the one error
    // below comes from the second call.
    EXPECT_EQ(table->dequeueReusableCell("unknown"), nullptr);
    auto cell = table->dequeueReusableCell("unknown", {0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "unknown");
    EXPECT_EQ(table->errors().size(), 1u);
}

}  // namespace vyx::ui::table_view_test

namespace vyx::ui::table_view_test {

TEST_F(TableViewTest, SectionsInsertDeleteAndReloadInBatchesWithRowsAndABadBatchIsRefused) {
    using Action = TableViewRowUpdate::Action;
    struct Case {
        const char* what;
        std::function<void(Lines&, TableView&)> change;
        std::vector<std::vector<std::string>> shown;
        std::vector<TableViewSectionUpdate> sections;
        bool refused;
    };
    // Every case starts from the sections {a}, {b}, {c, c2}, and shown lists what the table must
    // hold afterwards, whether the batch was refused or not.
    const std::vector<Case> cases = {
        {"delete the middle section",
         [](Lines& lines, TableView& table) {
             lines.sections.erase(lines.sections.begin() + 1);
             table.deleteSections({1}, TableViewRowAnimation::Fade);
         },
         {{"a"}, {"c", "c2"}},
         {{Action::Delete, 1, TableViewRowAnimation::Fade}},
         false},
        {"insert a section and a row of another in one batch",
         [](Lines& lines, TableView& table) {
             // Inserts name places after the batch: the new section at 0 pushes old section 2 to
             // 3, so its third line is row {3, 2}. Sections fit as 3 + 1 = 4.
             table.performBatchUpdates([&] {
                 lines.sections.insert(lines.sections.begin(), {"new"});
                 lines.sections[3].push_back("c3");
                 table.insertSections({0}, TableViewRowAnimation::Top);
                 table.insertRows({{3, 2}}, TableViewRowAnimation::Bottom);
             });
         },
         {{"new"}, {"a"}, {"b"}, {"c", "c2", "c3"}},
         {{Action::Insert, 0, TableViewRowAnimation::Top}},
         false},
        {"reload a section whose rows changed",
         [](Lines& lines, TableView& table) {
             // Reloading a section lets its row count change, here from two to one, without any
             // row updates.
             lines.sections[2] = {"x"};
             table.reloadSections({2}, TableViewRowAnimation::Fade);
         },
         {{"a"}, {"b"}, {"x"}},
         {{Action::Reload, 2, TableViewRowAnimation::Fade}},
         false},
        {"delete a section the data source still has",
         [](Lines&, TableView& table) { table.deleteSections({1}, TableViewRowAnimation::Fade); },
         {{"a"}, {"b"}, {"c", "c2"}},
         {{Action::Delete, 1, TableViewRowAnimation::Fade}},
         true},
        {"delete a section that is not there",
         [](Lines& lines, TableView& table) {
             // Dropping a section makes the count fit, 3 - 1 = 2, so the unknown section 5 is the
             // only mistake.
             lines.sections.pop_back();
             table.deleteSections({5}, TableViewRowAnimation::Fade);
         },
         {{"a"}, {"b"}},
         {{Action::Delete, 5, TableViewRowAnimation::Fade}},
         true},
        {"a row of a deleted section",
         [](Lines& lines, TableView& table) {
             table.performBatchUpdates([&] {
                 // The section count fits here too; the batch is refused because row {0, 0}
                 // belongs to a section it already deletes.
                 lines.sections.erase(lines.sections.begin());
                 table.deleteSections({0}, TableViewRowAnimation::Fade);
                 table.deleteRows({{0, 0}}, TableViewRowAnimation::Fade);
             });
         },
         {{"b"}, {"c", "c2"}},
         {{Action::Delete, 0, TableViewRowAnimation::Fade}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = std::make_shared<Lines>();
        lines->sections = {{"a"}, {"b"}, {"c", "c2"}};
        auto table = makeTable(lines);
        table->layoutIfNeeded();
        c.change(*lines, *table);
        // A refused batch is kept in lastSectionUpdates as well, so this check holds for every
        // case.
        EXPECT_EQ(table->lastSectionUpdates(), c.sections);
        EXPECT_EQ(table->errors().size(), c.refused ? 1u : 0u);
        // Either way the table shows the data source as it is now.
        ASSERT_EQ(table->numberOfSections(), int(c.shown.size()));
        for (int s = 0; s < int(c.shown.size()); ++s) EXPECT_EQ(table->numberOfRowsInSection(s), int(c.shown[std::size_t(s)].size()));
        expectCellsShowTheModel(*table, *lines);
    }
}

}  // namespace vyx::ui::table_view_test
