#pragma once
// The anchor tile of the two-column grids (the hot and latest tabs, the show-ended page):
// the anchor's cover with the name, the sex-and-age badge, the area ("火星" when the anchor
// gives none) and the viewer count over it. It fills itself from a hot, latest or followed
// anchor record; any other record leaves it as it was. It never tells on-air anchors apart.
//
//   auto cell = BasisCollectionItem::nibCellWithCollectionView<OnlineAnchorItem>(&grid, indexPath);
//   cell->parseEntity(liveContents[indexPath.item()]);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class OnlineAnchorItem : public BasisCollectionItem {
public:
    explicit OnlineAnchorItem(const ui::Rect& frame = {});

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& liveRoomCoverImageV() const { return liveRoomCoverImageV_; }
    const std::shared_ptr<ui::Label>& liveRoomNameLabel() const { return liveRoomNameLabel_; }
    const std::shared_ptr<ui::ImageView>& liveRoomLevelImageV() const { return liveRoomLevelImageV_; }
    const std::shared_ptr<ui::Label>& liveRommAreaLabel() const { return liveRommAreaLabel_; }
    const std::shared_ptr<ui::Label>& liveRoomViewNumsLabel() const { return liveRoomViewNumsLabel_; }
    const std::shared_ptr<ui::ImageView>& liveRoomTypeImageV() const { return liveRoomTypeImageV_; }

    void parseEntity(const core::ObjectPtr& entity) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> liveRoomCoverImageV_;
    std::shared_ptr<ui::Label> liveRoomNameLabel_;
    std::shared_ptr<ui::ImageView> liveRoomLevelImageV_;
    std::shared_ptr<ui::Label> liveRommAreaLabel_;
    std::shared_ptr<ui::Label> liveRoomViewNumsLabel_;
    std::shared_ptr<ui::ImageView> liveRoomTypeImageV_;
    ui::Size roundedSize_;
};

}  // namespace vyx
