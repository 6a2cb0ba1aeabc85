#pragma once
// One row of the received-gift side list: the sender's avatar and name on a rounded pill,
// the gift's icon and "x N" of how many. A row into which later gifts were added pulses its
// count each time it is filled.
//
//   auto cell = BasisTableCell::nibCellWithTableView<GIFTShowTableCell>(&table);
//   cell->parseEntity(receivedGift);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class GIFTShowTableCell : public BasisTableCell {
public:
    static constexpr const char* kPulseKey = "scale-layer";

    explicit GIFTShowTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                               std::string reuseIdentifier = {});

    // Takes a ReceiveGiftModel; anything else leaves the row as it was.
    void parseEntity(const core::ObjectPtr& entity) override;

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& avatarImageV() const { return avatarImageV_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::ImageView>& giftImageV() const { return giftImageV_; }
    const std::shared_ptr<ui::Label>& giveGiftNumLabel() const { return giveGiftNumLabel_; }

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> avatarImageV_, giftImageV_;
    std::shared_ptr<ui::Label> nameLabel_, giveGiftNumLabel_;
};

}  // namespace vyx
