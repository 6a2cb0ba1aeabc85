/*
 * Checks planTableUpdate with tables of cases: batches that fit, where the row maps and changed
 * flags are compared in full, and batches that do not, where part of the message is looked for.
 * The update helper builds one row change with the animation fixed.
 */
#include "platform/ui/TableUpdatePlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::ui::table_update_plan_test {

using Action = TableViewRowUpdate::Action;
using Rows = std::vector<std::vector<int>>;

TableViewRowUpdate update(Action action, int section, int row) {
    return {action, {section, row}, TableViewRowAnimation::Automatic};
}

TEST(TableUpdatePlanTest, RowsMoveAsDeletionsNameOldRowsAndInsertionsNewOnes) {
    struct Case {
        const char* name;
        std::vector<int> oldCounts;
        std::vector<TableViewRowUpdate> updates;
        std::vector<int> newCounts;
        Rows oldRow, newRow;
        std::vector<bool> changed;
    };
    // In the first case old row 2 goes and a new row 0 pushes the rest down, so old rows 0 and 1
    // land at 1 and 2, while old row 3 stays at 3 because the two changes cancel out. The reloaded
    // row 4 is -1 in both maps. In the second case only section 1 is marked as changed.
    const std::vector<Case> cases = {
        {"delete in the middle, insert in front, reload the last",
         {5},
         {update(Action::Delete, 0, 2), update(Action::Insert, 0, 0), update(Action::Reload, 0, 4)},
         {5},
         {{-1, 0, 1, 3, -1}},
         {{1, 2, -1, 3, -1}},
         {true}},
        {"fill an empty section, leave the other alone",
         {2, 0},
         {update(Action::Insert, 1, 0), update(Action::Insert, 1, 1)},
         {2, 2},
         {{0, 1}, {-1, -1}},
         {{0, 1}, {}},
         {false, true}},
        {"a row named twice counts once",
         {3},
         {update(Action::Delete, 0, 1), update(Action::Delete, 0, 1)},
         {2},
         {{0, 2}},
         {{0, -1, 1}},
         {true}},
    };
    for (const auto& c : cases) {
        auto plan = planTableUpdate(c.oldCounts, c.updates, c.newCounts);
        EXPECT_EQ(plan.error, "") << c.name;
        EXPECT_EQ(plan.oldRow, c.oldRow) << c.name;
        EXPECT_EQ(plan.newRow, c.newRow) << c.name;
        EXPECT_EQ(plan.changed, c.changed) << c.name;
    }
}

TEST(TableUpdatePlanTest, UpdatesThatDoNotFitTheNewCountsAreRefused) {
    struct Case {
        std::vector<int> oldCounts;
        std::vector<TableViewRowUpdate> updates;
        std::vector<int> newCounts;
        std::string error;
    };
    // Each case fails a different check, and its sums are chosen so that no earlier check fails
    // first: inserting row 5 comes with a matching count of 3, so the range of the row is what is
    // reported.
    const std::vector<Case> cases = {
        {{1}, {}, {1, 0}, "invalid number of sections"},
        {{2}, {update(Action::Insert, 0, 5)}, {3}, "attempt to insert row 5 of section 0, which contains 3 rows after"},
        {{2}, {update(Action::Reload, 0, 2)}, {2}, "attempt to reload row 2 of section 0, which contains 2 rows before"},
        {{2}, {update(Action::Delete, 1, 0)}, {2}, "attempt to delete row 0 of section 1"},
        {{2}, {update(Action::Delete, 0, 0)}, {2}, "(0 inserted, 1 deleted)"},
    };
    for (const auto& c : cases) {
        auto plan = planTableUpdate(c.oldCounts, c.updates, c.newCounts);
        // Only a part of the message is compared, so its other wording can change.
        EXPECT_NE(plan.error.find(c.error), std::string::npos) << "got: " << plan.error;
        EXPECT_TRUE(plan.oldRow.empty());
    }
}

}  // namespace vyx::ui::table_update_plan_test
