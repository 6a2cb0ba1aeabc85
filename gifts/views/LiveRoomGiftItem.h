#pragma once
// One gift in the gift panel's grid: its icon, name and price, and a small tag that reads
// the count held (backpack) or the server's tag of a bought gift. The selected gift's cell
// pulses its icon inside a pink frame.
//
//   auto cell = BasisCollectionItem::nibCellWithCollectionView<LiveRoomGiftItem>(&grid, indexPath);
//   cell->setIsPacksack(onBackpackTab);   // before filling: it decides what the tag reads
//   cell->parseEntity(gift);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class LiveRoomGiftItem : public BasisCollectionItem {
public:
    // The icon's pulse while the cell is selected.
    static constexpr const char* kPulseKey = "scale-layer";

    explicit LiveRoomGiftItem(const ui::Rect& frame = {});

    bool isPacksack() const { return isPacksack_; }
    void setIsPacksack(bool isPacksack) { isPacksack_ = isPacksack; }

    // Takes a GiftDetailModel; anything else leaves the cell as it was.
    void parseEntity(const core::ObjectPtr& entity) override;
    // The selected look (pulse, frame, tint) or none.
    void setSelected(bool selected) override;

    const std::shared_ptr<ui::ImageView>& giftImageV() const { return giftImageV_; }
    const std::shared_ptr<ui::Button>& giftPriceBtn() const { return giftPriceBtn_; }
    const std::shared_ptr<ui::Label>& giftNameLabel() const { return giftNameLabel_; }
    const std::shared_ptr<ui::Label>& giftTypeLabel() const { return giftTypeLabel_; }

protected:
    void layoutSubviews() override;

private:
    bool isPacksack_ = false;
    std::shared_ptr<ui::ImageView> giftImageV_;
    std::shared_ptr<ui::Button> giftPriceBtn_;
    std::shared_ptr<ui::Label> giftNameLabel_, giftTypeLabel_;
};

}  // namespace vyx
