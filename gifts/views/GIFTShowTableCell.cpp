/*
 * Lays out one gift row, with sender, gift picture and count, and fills it from a gift record. The
 * constructor builds the views once with fixed frames; parseEntity() then runs for each record the
 * cell shows and must overwrite whatever the previous one left.
 */
#include "gifts/views/GIFTShowTableCell.h"

#include <utility>

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "gifts/records/ReceiveGiftModel.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace vyx {
namespace gift_show_table_cell_cpp {

// The pill and the margin above it take up 37.5 points; another 2.5 below would centre it on the
// 40-point gift picture.
constexpr double kPillHeight = 35;
constexpr double kPillTop = 2.5;
constexpr double kRadius = kPillHeight / 2;

void round(const ui::ViewPtr& view) {
    view->layer()->setCornerRadius(kRadius);
    view->setClipsToBounds(true);
}

// Shrinks the count from 1.4 times its size to normal, then plays the same change backwards.
ui::LayerAnimation countPulse() {
    auto pulse = ui::LayerAnimation::basic("transform.scale", 1.4, 1.0, 0.5);
    pulse.autoreverses = true;
    return pulse;
}

}  // namespace gift_show_table_cell_cpp

GIFTShowTableCell::GIFTShowTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)),
      bView_(ui::View::create({0, gift_show_table_cell_cpp::kPillTop, 200, gift_show_table_cell_cpp::kPillHeight})),
      avatarImageV_(ui::ImageView::create(
          {0, gift_show_table_cell_cpp::kPillTop, gift_show_table_cell_cpp::kPillHeight,
           gift_show_table_cell_cpp::kPillHeight})),
      giftImageV_(ui::ImageView::create({160, 0, 40, 40})),
      nameLabel_(ui::Label::create({40, 12, 115, 16})),
      giveGiftNumLabel_(ui::Label::create({205, 5, 90, 30})) {
    namespace local = gift_show_table_cell_cpp;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    bView_->setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.3));
    local::round(bView_);
    // The avatar is a 35-point square, so a radius of 17.5 turns it into a circle; on the wider
    // pill the same radius rounds the ends.
    local::round(avatarImageV_);
    avatarImageV_->setImage(CutHelp::getRandomColorPlaceholderImage());
    giftImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    nameLabel_->setFont(ui::Font::systemFont(13));
    nameLabel_->setTextColor(ui::Color::whiteColor());
    giveGiftNumLabel_->setFont(ui::Font::boldSystemFont(20));
    giveGiftNumLabel_->setTextColor(HexString::colorWithHexString("FFD200"));
    // Later subviews lie on top, so the pill has to come first. The gift picture covers the pill's
    // last 40 points, x 160 to 200, and the count stands outside it from 205.
    for (const ui::ViewPtr& part :
         std::initializer_list<ui::ViewPtr>{bView_, avatarImageV_, nameLabel_, giftImageV_, giveGiftNumLabel_}) {
        contentView()->addSubview(part);
    }
}

void GIFTShowTableCell::parseEntity(const core::ObjectPtr& entity) {
    auto gift = std::dynamic_pointer_cast<ReceiveGiftModel>(entity);
    // A record of another type leaves the cell exactly as it was, and the base class is not told
    // about it.
    if (!gift) return;
    BasisTableCell::parseEntity(entity);
    const auto& countLayer = giveGiftNumLabel_->layer();
    // The old pulse is removed first, so a reused cell does not go on pulsing for a gift whose
    // haveExist is false.
    countLayer->removeAnimation(kPulseKey);
    if (gift->haveExist) countLayer->addAnimation(gift_show_table_cell_cpp::countPulse(), kPulseKey);
    avatarImageV_->setImageWithURL(gift->avatar, CutHelp::getRandomColorPlaceholderImage());
    nameLabel_->setText(StringHelpers::checkValidity(gift->nickname));
    // A gift without its effect part passes an empty address instead of reading through a null
    // pointer.
    giftImageV_->setImageWithURL(gift->giftinfo ? gift->giftinfo->giftimg : std::string());
    // giftnum is already text, so a count of 3 shows as "x 3".
    giveGiftNumLabel_->setText("x " + gift->giftnum);
}

}  // namespace vyx
