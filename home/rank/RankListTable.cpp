/*
 * Sets up the shared ranking table once, leaving data source, delegate and frame to the caller.
 */
#include "home/rank/RankListTable.h"

namespace vyx::RankListTable {

std::shared_ptr<ui::TableView> create() {
    auto table = ui::TableView::create({}, ui::TableViewStyle::Plain);
    table->setRowHeight(kRowHeight);
    // Zero turns estimating off, so content height and scroll offsets come from the real heights
    // and don't shift as rows appear.
    table->setEstimatedRowHeight(0);
    table->setEstimatedSectionHeaderHeight(0);
    table->setEstimatedSectionFooterHeight(0);
    table->setSectionFooterHeight(0);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(ui::Color::whiteColor());
    table->setShowsVerticalScrollIndicator(false);
    table->setShowsHorizontalScrollIndicator(false);
    table->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    return table;
}

}  // namespace vyx::RankListTable
