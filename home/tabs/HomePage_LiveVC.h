#pragma once
// The latest tab ("最新") of the home screen: every anchor of the platform, on air or not,
// two to a row, 26 a page; a tap enters that anchor's room (room entry opens the anchor's
// page when the anchor is off air). AnchorGridVC.h says how it pages.
//
// Threading: main thread only.

#include <memory>

#include "home/tabs/AnchorGridVC.h"

namespace vyx {

class HomePage_LiveVC : public AnchorGridVC {
public:
    static std::shared_ptr<HomePage_LiveVC> create() { return std::make_shared<HomePage_LiveVC>(); }

    const std::shared_ptr<ui::CollectionView>& hotCollectionView() { return collectionView(); }
    const Anchors& liveContents() const { return contents(); }

protected:
    void queryPage(int page, std::function<void(Page)> reply) override;
    int listPageSize() const override;
    // Two square tiles across a screen's width.
    ui::Size itemSize() const override;
    std::shared_ptr<BasisCollectionItem> dequeueCell(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
};

}  // namespace vyx
