#pragma once
// What a batch of row insertions, deletions and reloads does to a table view, checked the
// way the platform checks it: deletions and reloads name rows as they were before the batch,
// insertions name rows as they are after it, and for every section the data source's new
// row count must be the old count plus the insertions minus the deletions. TableView makes
// a plan for each batch; a plan with an error leaves the rows alone (the table reloads).
//
//   auto plan = planTableUpdate({14}, {{Delete, {0, 0}, None}, {Insert, {0, 13}, Bottom}}, {14});
//   plan.oldRow[0][13] == -1;   // the new last row is asked for afresh
//   plan.newRow[0][0] == -1;    // the old first row is gone
//
// Threading: plain values.

#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace vyx::ui {

// How a row enters or leaves; recorded with each update (this toolkit draws nothing).
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

struct TableViewRowUpdate {
    enum class Action { Insert, Delete, Reload };
    Action action = Action::Insert;
    IndexPath indexPath;
    TableViewRowAnimation animation = TableViewRowAnimation::Automatic;
    bool operator==(const TableViewRowUpdate&) const = default;
};

struct TableViewSectionUpdate {
    using Action = TableViewRowUpdate::Action;
    Action action = Action::Insert;
    int section = 0;
    TableViewRowAnimation animation = TableViewRowAnimation::Automatic;
    bool operator==(const TableViewSectionUpdate&) const = default;
};

// The platform's message when whole-section changes do not fit: deleted and reloaded
// sections name sections before the batch, inserted ones sections after it, a section is
// not both deleted and reloaded, the new count is the old one plus insertions minus
// deletions, and rows are not changed inside a section the batch deletes, inserts or
// reloads. Empty when it fits.
std::string checkSectionUpdate(int oldSections, const std::vector<TableViewSectionUpdate>& sections,
                               const std::vector<TableViewRowUpdate>& rows, int newSections);

struct TableUpdatePlan {
    // The platform's message when the batch does not fit the data source; empty when it does.
    std::string error;
    // Per section, for each row after the batch: the row it was before, or -1 when it is
    // inserted or reloaded (its cell and height are asked for again).
    std::vector<std::vector<int>> oldRow;
    // Per section, for each row before the batch: where it is after it, or -1 when it was
    // deleted or reloaded.
    std::vector<std::vector<int>> newRow;
    // Sections the batch touched.
    std::vector<bool> changed;
};

// Updates naming the same row twice count once.
TableUpdatePlan planTableUpdate(const std::vector<int>& oldCounts, const std::vector<TableViewRowUpdate>& updates,
                                const std::vector<int>& newCounts);

}  // namespace vyx::ui
