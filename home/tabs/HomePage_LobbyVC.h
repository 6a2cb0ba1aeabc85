#pragma once
// The lobby tab ("大厅") of the home screen: the anchors on show, three to a row, 36 a page,
// each tile with its heat; a tap enters that anchor's room. AnchorGridVC.h says how it pages.
//
// Threading: main thread only.

#include <memory>

#include "home/tabs/AnchorGridVC.h"

namespace vyx {

class HomePage_LobbyVC : public AnchorGridVC {
public:
    static std::shared_ptr<HomePage_LobbyVC> create() { return std::make_shared<HomePage_LobbyVC>(); }

    const std::shared_ptr<ui::CollectionView>& lobbyCollectionView() { return collectionView(); }
    const Anchors& lobbyContents() const { return contents(); }

    // Starts over from page 1.
    void emptyDataSetDidTapView(ui::ScrollView& list, ui::View& view) override;

protected:
    void queryPage(int page, std::function<void(Page)> reply) override;
    int listPageSize() const override;
    // Three across a screen's width, with the cover square and 40 pt for the texts below.
    ui::Size itemSize() const override;
    std::shared_ptr<BasisCollectionItem> dequeueCell(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
};

}  // namespace vyx
