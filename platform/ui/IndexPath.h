#pragma once
// The address of a row in a table view or of an item in a collection view: a section and a
// position in it. Index paths order by section, then by row.
//
//   auto last = IndexPath::forRow(rows - 1, 0);
//   tableView->scrollToRow(last, TableViewScrollPosition::None, false);
//
// Threading: plain values.

#include <compare>
#include <string>

namespace vyx::ui {

struct IndexPath {
    int section = 0;
    int row = 0;  // the item, in a collection view

    static IndexPath forRow(int row, int section) { return {section, row}; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    int item() const { return row; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;
};

// "{section, row}", for test output.
inline std::string toString(const IndexPath& indexPath) {
    // Starting from a std::string, not a literal, keeps GCC 12 from a false -Wrestrict in Release.
    return std::string("{") + std::to_string(indexPath.section) + ", " + std::to_string(indexPath.row) + "}";
}

}  // namespace vyx::ui
