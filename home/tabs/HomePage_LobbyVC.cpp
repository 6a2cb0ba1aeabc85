/*
 * Fits the lobby's list into AnchorGridVC with its own query, page size, tile and cell, and makes
 * a tap on the empty placeholder start paging over.
 */
#include "home/tabs/HomePage_LobbyVC.h"

#include "home/cells/LobbyCollectionItem.h"
#include "home/records/HomePage_LobbyModel.h"
#include "platform/core/Registry.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePage_LobbyVC)

void HomePage_LobbyVC::emptyDataSetDidTapView(ui::ScrollView& list, ui::View& view) {
    // Comes before the base call, so that the base handles the tap with page 1 already set.
    setPage(1);
    AnchorGridVC::emptyDataSetDidTapView(list, view);
}

void HomePage_LobbyVC::queryPage(int page, std::function<void(Page)> reply) {
    HomePage_LobbyModel::queryLobbyAnchorDataSourceWithPage(page, [reply = std::move(reply)](auto anchors) {
        reply(asPage(anchors));
    });
}

int HomePage_LobbyVC::listPageSize() const { return HomePage_LobbyModel::pageSize(); }

ui::Size HomePage_LobbyVC::itemSize() const {
    // On a 375 pt screen (375 - 34.5) / 3 = 113.5 wide, so 153.5 high.
    const double side = (ui::Screen::mainScreen().bounds().width() - 34.5) / 3;
    return {side, side + 40};
}

std::shared_ptr<BasisCollectionItem> HomePage_LobbyVC::dequeueCell(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) {
    return BasisCollectionItem::nibCellWithCollectionView<LobbyCollectionItem>(&collectionView, indexPath);
}

}  // namespace vyx
