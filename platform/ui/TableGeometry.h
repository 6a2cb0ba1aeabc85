#pragma once
// Where a table view's rows, section headers and footers, and its own header and footer
// views sit in its content (y and height; every row spans the table's width), worked out
// from their heights. TableView keeps one and changes it section by section: re-placing one
// section's rows leaves the others' alone, and the sections themselves are re-placed as a
// whole (there are few).
//
// Threading: plain values.

#include <optional>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace vyx::ui {

struct TableGeometry {
    struct Section {
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowHeights;
        std::vector<double> rowOffsets;  // each row's top below the header; placeRows fills it
        double top = 0;                  // the header's top in the content; placeSections fills it

        int rowCount() const { return int(rowHeights.size()); }
        double rowsHeight() const { return rowHeights.empty() ? 0 : rowOffsets.back() + rowHeights.back(); }
        double height() const { return headerHeight + rowsHeight() + footerHeight; }
        double rowsTop() const { return top + headerHeight; }
        double footerTop() const { return rowsTop() + rowsHeight(); }
        void placeRows();
    };

    double tableHeaderHeight = 0;
    double tableFooterHeight = 0;
    std::vector<Section> sections;

    void placeSections();
    double tableFooterTop() const;
    double contentHeight() const { return tableFooterTop() + tableFooterHeight; }

    bool contains(const IndexPath& indexPath) const;
    double rowTop(const IndexPath& indexPath) const;  // the index path must be contained
    double rowHeight(const IndexPath& indexPath) const;
    // Rows reaching into [minY, maxY), in order.
    std::vector<IndexPath> rowsBetween(double minY, double maxY) const;
    std::optional<IndexPath> rowAt(double y) const;
};

}  // namespace vyx::ui
