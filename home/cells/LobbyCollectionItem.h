#pragma once
// The lobby grid's tile: the anchor's cover above the name, the sex-and-age badge and, while
// the anchor is on air, the heat ("休息中..." off air).
//
//   auto cell = BasisCollectionItem::nibCellWithCollectionView<LobbyCollectionItem>(&grid, indexPath);
//   cell->parseEntity(lobbyContents[indexPath.item()]);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class LobbyCollectionItem : public BasisCollectionItem {
public:
    explicit LobbyCollectionItem(const ui::Rect& frame = {});

    const std::shared_ptr<ui::ImageView>& anchorCoverImageV() const { return anchorCoverImageV_; }
    const std::shared_ptr<ui::Label>& anchorNameLabel() const { return anchorNameLabel_; }
    const std::shared_ptr<ui::Label>& watchNumLabel() const { return watchNumLabel_; }
    const std::shared_ptr<ui::ImageView>& userInfoImageV() const { return userInfoImageV_; }

    // Takes a HomePage_LobbyModel; any other record is only kept.
    void parseEntity(const core::ObjectPtr& entity) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> anchorCoverImageV_;
    std::shared_ptr<ui::Label> anchorNameLabel_;
    std::shared_ptr<ui::Label> watchNumLabel_;
    std::shared_ptr<ui::ImageView> userInfoImageV_;
    ui::Size roundedSize_;
};

}  // namespace vyx
