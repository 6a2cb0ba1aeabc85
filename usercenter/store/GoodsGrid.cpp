/*
 * Builds a two-column grid whose card width is worked out once from the main screen's width, at
 * the time of the call.
 */
#include "usercenter/store/GoodsGrid.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::shared_ptr<ui::CollectionView> makeGoodsGrid() {
    const double width = ui::Screen::mainScreen().bounds().width();
    auto layout = ui::FlowLayout::create();
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    layout->setSectionInset({10, 15, 0, 15});
    // 40 is the two side insets of 15 plus the 10 between cards: a 375 pt wide screen gives cards
    // 167.5 wide.
    layout->setItemSize({(width - 40) / 2, 235});
    auto grid = ui::CollectionView::create({}, layout);
    grid->setBackgroundColor(HexString::colorWithHexString("#F5F5F5"));
    grid->setShowsVerticalScrollIndicator(false);
    grid->setShowsHorizontalScrollIndicator(false);
    grid->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    return grid;
}

}  // namespace vyx
