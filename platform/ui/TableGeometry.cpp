/*
 * Turns row, header and footer heights into positions down the content, and finds the rows at a
 * point or in a span. Heights come first, then placeRows for each section, then placeSections,
 * which adds up whole section heights; the lookups rely on both having run. Row offsets are
 * relative to their section, so moving a section changes only its top.
 */
#include "platform/ui/TableGeometry.h"

#include <algorithm>

namespace vyx::ui {

void TableGeometry::Section::placeRows() {
    rowOffsets.resize(rowHeights.size());
    // Heights 40, 50 and 60 give offsets 0, 40 and 90.
    double y = 0;
    for (std::size_t i = 0; i < rowHeights.size(); ++i) {
        rowOffsets[i] = y;
        y += rowHeights[i];
    }
}

void TableGeometry::placeSections() {
    double y = tableHeaderHeight;
    for (auto& section : sections) {
        section.top = y;
        y += section.height();
    }
}

double TableGeometry::tableFooterTop() const {
    return sections.empty() ? tableHeaderHeight : sections.back().top + sections.back().height();
}

bool TableGeometry::contains(const IndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < int(sections.size()) && indexPath.row >= 0 &&
           indexPath.row < sections[std::size_t(indexPath.section)].rowCount();
}

double TableGeometry::rowTop(const IndexPath& indexPath) const {
    const auto& section = sections[std::size_t(indexPath.section)];
    return section.rowsTop() + section.rowOffsets[std::size_t(indexPath.row)];
}

double TableGeometry::rowHeight(const IndexPath& indexPath) const {
    return sections[std::size_t(indexPath.section)].rowHeights[std::size_t(indexPath.row)];
}

std::vector<IndexPath> TableGeometry::rowsBetween(double minY, double maxY) const {
    std::vector<IndexPath> rows;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto& section = sections[s];
        double rowsTop = section.rowsTop();
        if (rowsTop >= maxY) break;
        if (section.footerTop() <= minY || section.rowHeights.empty()) continue;
        // The last row starting at or above minY may reach into the range.
        auto first = std::upper_bound(section.rowOffsets.begin(), section.rowOffsets.end(), minY - rowsTop);
        // With offsets 0, 40, 90 and minY 50 below the first row's top, upper_bound finds 90 and
        // the step back gives row 1, which covers 40 to 90.
        std::size_t row = first == section.rowOffsets.begin() ? 0 : std::size_t(first - section.rowOffsets.begin()) - 1;
        for (; row < section.rowHeights.size(); ++row) {
            double top = rowsTop + section.rowOffsets[row];
            if (top >= maxY) break;
            if (top + section.rowHeights[row] > minY) rows.push_back({int(s), int(row)});
        }
    }
    return rows;
}

std::optional<IndexPath> TableGeometry::rowAt(double y) const {
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto& section = sections[s];
        // A point on a header or footer belongs to no row.
        if (y < section.rowsTop() || y >= section.footerTop()) continue;
        auto after = std::upper_bound(section.rowOffsets.begin(), section.rowOffsets.end(), y - section.rowsTop());
        // The first offset is 0 and y is not above it, so upper_bound is past the beginning and
        // the subtraction cannot wrap.
        std::size_t row = std::size_t(after - section.rowOffsets.begin()) - 1;
        return IndexPath{int(s), int(row)};
    }
    return std::nullopt;
}

}  // namespace vyx::ui
