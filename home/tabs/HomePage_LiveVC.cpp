/*
 * Supplies the paging grid of AnchorGridVC with what is particular to this tab: the query for one
 * page, the page size, the tile size and the cell. Query replies pass through asPage() on their
 * way to the grid.
 */
#include "home/tabs/HomePage_LiveVC.h"

#include "home/cells/OnlineAnchorItem.h"
#include "home/records/HomePage_LiveModel.h"
#include "platform/core/Registry.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePage_LiveVC)

void HomePage_LiveVC::queryPage(int page, std::function<void(Page)> reply) {
    HomePage_LiveModel::queryLiveAnchorDataSourceWithPage(page, [reply = std::move(reply)](auto anchors) {
        reply(asPage(anchors));
    });
}

int HomePage_LiveVC::listPageSize() const { return HomePage_LiveModel::pageSize(); }

ui::Size HomePage_LiveVC::itemSize() const {
    // On a 375 pt screen (375 - 27) / 2 = 174.
    const double side = (ui::Screen::mainScreen().bounds().width() - 27) / 2;
    return {side, side};
}

std::shared_ptr<BasisCollectionItem> HomePage_LiveVC::dequeueCell(ui::CollectionView& collectionView,
                                                                  const ui::IndexPath& indexPath) {
    return BasisCollectionItem::nibCellWithCollectionView<OnlineAnchorItem>(&collectionView, indexPath);
}

}  // namespace vyx
