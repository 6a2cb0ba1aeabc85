/*
 * Checks a batch of table changes against the row and section counts before and after it, and
 * works out where each row goes. planTableUpdate handles rows while the number of sections stays
 * the same: it sorts the updates into sets, checks them, and only then walks each section to pair
 * old rows with new ones. checkSectionUpdate handles batches that change whole sections and only
 * checks them. Both stop at the first misfit and return it as text, so the order of the checks
 * decides which message is reported.
 */
#include "platform/ui/TableUpdatePlan.h"

#include <set>

namespace vyx::ui {
namespace table_update_plan_cpp {

using Action = TableViewRowUpdate::Action;

std::string path(const IndexPath& p) {
    return "row " + std::to_string(p.row) + " of section " + std::to_string(p.section);
}

// The first of `rows` that falls outside `counts`, described; empty if none.
std::string outOfRange(const std::set<IndexPath>& rows, const std::vector<int>& counts, const char* verb,
                       const char* when) {
    // The set is sorted, so the row reported is the lowest index path out of range, not the first
    // one in the batch.
    for (const IndexPath& p : rows) {
        bool inside = p.section >= 0 && p.section < int(counts.size()) && p.row >= 0 && p.row < counts[p.section];
        if (inside) continue;
        // A section that does not exist is reported as containing 0 rows.
        int count = p.section >= 0 && p.section < int(counts.size()) ? counts[p.section] : 0;
        return std::string("attempt to ") + verb + " " + path(p) + ", which contains " + std::to_string(count) +
               " rows " + when + " the update";
    }
    return {};
}

}  // namespace table_update_plan_cpp

TableUpdatePlan planTableUpdate(const std::vector<int>& oldCounts, const std::vector<TableViewRowUpdate>& updates,
                                const std::vector<int>& newCounts) {
    using namespace table_update_plan_cpp;
    TableUpdatePlan plan;
    // Sets make a row named twice count once, both in the sums and in the walk below.
    std::set<IndexPath> inserted, deleted, reloaded;
    for (const auto& update : updates) {
        auto& rows = update.action == Action::Insert ? inserted : update.action == Action::Delete ? deleted : reloaded;
        rows.insert(update.indexPath);
    }

    // Everything below indexes both count lists by section, so their sizes have to agree first.
    if (newCounts.size() != oldCounts.size()) {
        plan.error = "Invalid update: invalid number of sections. The number of sections contained in the table "
                     "view after the update (" + std::to_string(newCounts.size()) +
                     ") must be equal to the number of sections contained in the table view before the update (" +
                     std::to_string(oldCounts.size()) + ").";
        return plan;
    }
    plan.error = outOfRange(deleted, oldCounts, "delete", "before");
    if (plan.error.empty()) plan.error = outOfRange(reloaded, oldCounts, "reload", "before");
    // From here on deleted and reloaded rows are known to lie inside oldCounts, which lets
    // deletedIn be indexed without a check.
    if (!plan.error.empty()) return plan;
    for (const IndexPath& p : reloaded) {
        if (deleted.count(p)) {
            plan.error = "attempt to delete and reload the same index path (" + path(p) + ")";
            return plan;
        }
    }

    std::size_t sections = oldCounts.size();
    std::vector<int> insertedIn(sections), deletedIn(sections);
    // Insertions are checked against newCounts only further down, so a section out of range has to
    // be skipped here.
    for (const IndexPath& p : inserted)
        if (p.section >= 0 && p.section < int(sections)) ++insertedIn[p.section];
    for (const IndexPath& p : deleted) ++deletedIn[p.section];
    for (std::size_t s = 0; s < sections; ++s) {
        // For example, 5 old rows with 1 inserted and 1 deleted must leave 5.
        if (newCounts[s] == oldCounts[s] + insertedIn[s] - deletedIn[s]) continue;
        plan.error = "Invalid update: invalid number of rows in section " + std::to_string(s) +
                     ". The number of rows contained in an existing section after the update (" +
                     std::to_string(newCounts[s]) +
                     ") must be equal to the number of rows contained in that section before the update (" +
                     std::to_string(oldCounts[s]) +
                     "), plus or minus the number of rows inserted or deleted from that section (" +
                     std::to_string(insertedIn[s]) + " inserted, " + std::to_string(deletedIn[s]) + " deleted).";
        return plan;
    }
    // Checked after the sums: inserting row 5 when 2 rows become 3 adds up, and is caught here.
    plan.error = outOfRange(inserted, newCounts, "insert", "after");
    if (!plan.error.empty()) return plan;

    // The maps are sized only once the batch has passed, so a plan with an error has empty ones.
    plan.oldRow.resize(sections);
    plan.newRow.resize(sections);
    plan.changed.resize(sections);
    for (std::size_t s = 0; s < sections; ++s) {
        int section = int(s);
        auto& oldRow = plan.oldRow[s];
        auto& newRow = plan.newRow[s];
        oldRow.assign(std::size_t(newCounts[s]), -1);
        newRow.assign(std::size_t(oldCounts[s]), -1);
        int next = 0;  // the next old row that stays
        // Walks the new rows and hands each one that was not inserted the next old row that was
        // not deleted. With 5 rows, row 2 deleted, row 0 inserted and row 4 reloaded, new rows 1,
        // 2 and 3 take old rows 0, 1 and 3, and new row 4 stays at -1. The sums checked above
        // ensure that next does not run past the old rows.
        for (int row = 0; row < newCounts[s]; ++row) {
            if (inserted.count({section, row})) continue;
            while (deleted.count({section, next})) ++next;
            // A reloaded row keeps its place in the order but stays at -1 in both maps, so its old
            // cell and height are not reused.
            if (!reloaded.count({section, next})) {
                oldRow[std::size_t(row)] = next;
                newRow[std::size_t(next)] = row;
            }
            ++next;
        }
        // The two bounds differ only if some reloaded row lies between the start of this section
        // and the start of the next.
        plan.changed[s] = insertedIn[s] || deletedIn[s] ||
                          reloaded.lower_bound({section, 0}) != reloaded.lower_bound({section + 1, 0});
    }
    return plan;
}

std::string checkSectionUpdate(int oldSections, const std::vector<TableViewSectionUpdate>& sections,
                               const std::vector<TableViewRowUpdate>& rows, int newSections) {
    using Action = TableViewRowUpdate::Action;
    std::set<int> inserted, deleted, reloaded;
    for (const auto& update : sections) {
        // Deletions and reloads are numbered by the old sections, insertions by the new ones, so
        // each is held against its own count.
        const bool before = update.action != Action::Insert;
        const int count = before ? oldSections : newSections;
        if (update.section < 0 || update.section >= count) {
            return std::string("attempt to ") +
                   (update.action == Action::Insert ? "insert" : update.action == Action::Delete ? "delete" : "reload") +
                   " section " + std::to_string(update.section) + ", but there are only " + std::to_string(count) +
                   " sections " + (before ? "before" : "after") + " the update";
        }
        (update.action == Action::Insert ? inserted : update.action == Action::Delete ? deleted : reloaded)
            .insert(update.section);
    }
    for (int section : reloaded) {
        if (deleted.count(section)) return "attempt to delete and reload the same section (" + std::to_string(section) + ")";
    }
    // Sizes of sets, so a section named twice counts once: 3 sections with 1 deleted and 2
    // inserted must give 4.
    const int expected = oldSections + int(inserted.size()) - int(deleted.size());
    if (newSections != expected) {
        return "Invalid update: invalid number of sections. The number of sections contained in the table view after "
               "the update (" + std::to_string(newSections) +
               ") must be equal to the number of sections contained in the table view before the update (" +
               std::to_string(oldSections) + "), plus or minus the number of sections inserted or deleted (" +
               std::to_string(inserted.size()) + " inserted, " + std::to_string(deleted.size()) + " deleted).";
    }
    for (const auto& row : rows) {
        const bool before = row.action != Action::Insert;
        // A deleted or reloaded row names an old section and an inserted row a new one, so each is
        // looked up among the sections numbered the same way.
        const bool touched = before ? deleted.count(row.indexPath.section) || reloaded.count(row.indexPath.section)
                                    : inserted.count(row.indexPath.section) > 0;
        if (touched) {
            return "attempt to change " + table_update_plan_cpp::path(row.indexPath) +
                   " inside a section the same update inserts, deletes or reloads";
        }
    }
    return {};
}

}  // namespace vyx::ui
