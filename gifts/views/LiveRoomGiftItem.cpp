/*
 * Draws one gift cell. parseEntity copies a gift record into the icon, name, price and corner tag,
 * and setSelected puts on or takes off the highlight. Cells are reused, so both set the visible
 * state in either case and don't count on what an earlier gift left behind. The backpack flag has
 * to be set before parseEntity, which reads it while filling; the tag's size follows its text in
 * the layout pass that parseEntity asks for.
 */
#include "gifts/views/LiveRoomGiftItem.h"

#include <algorithm>

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "gifts/records/GiftDetailModel.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace vyx {
namespace live_room_gift_item_cpp {

// Stacked from the top this makes 8 + 44 + 2 + 16 + 16 = 86 points, which fits the 93.75-point
// square cell of a 375-point screen.
constexpr double kIconSide = 44;
constexpr double kTextHeight = 16;
constexpr double kTagHeight = 14;
constexpr double kTagCornerRadius = 6;
constexpr double kSelectedCornerRadius = 4;
constexpr double kSelectedBorderWidth = 0.5;
constexpr double kSelectedTint = 0.2;
constexpr const char* kBrandPink = "#FA71CD";

// Reversing at the end of each run lets the scale swing between 0.8 and 1.2 without a jump. It
// repeats without end, so it runs until setSelected(false) removes it by key.
ui::LayerAnimation iconPulse() {
    auto pulse = ui::LayerAnimation::basic("transform.scale", 0.8, 1.2, 1);
    pulse.autoreverses = true;
    pulse.repeatCount = ui::LayerAnimation::kRepeatForever;
    return pulse;
}

}  // namespace live_room_gift_item_cpp

LiveRoomGiftItem::LiveRoomGiftItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      giftImageV_(ui::ImageView::create()),
      giftPriceBtn_(ui::Button::create()),
      giftNameLabel_(ui::Label::create()),
      giftTypeLabel_(ui::Label::create()) {
    giftImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    giftNameLabel_->setFont(ui::Font::systemFont(12));
    giftNameLabel_->setTextColor(ui::Color::whiteColor());
    giftNameLabel_->setTextAlignment(ui::TextAlignment::Center);
    giftPriceBtn_->setTitleFont(ui::Font::named("DIN-Bold", 11));
    giftPriceBtn_->setTitleColor(ui::Color::white(1, 0.6), ui::ControlState::Normal);
    // A button used only to show the price: disabled, it sends no action of its own.
    giftPriceBtn_->setEnabled(false);
    giftTypeLabel_->setFont(ui::Font::systemFont(9));
    giftTypeLabel_->setTextColor(ui::Color::whiteColor());
    for (const ui::ViewPtr& part : std::initializer_list<ui::ViewPtr>{giftImageV_, giftNameLabel_, giftPriceBtn_,
                                                                      giftTypeLabel_}) {
        contentView()->addSubview(part);
    }
}

void LiveRoomGiftItem::layoutSubviews() {
    namespace local = live_room_gift_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const double width = bounds().width();
    giftImageV_->setFrame({(width - local::kIconSide) / 2, 8, local::kIconSide, local::kIconSide});
    giftNameLabel_->setFrame({0, 8 + local::kIconSide + 2, width, local::kTextHeight});
    giftPriceBtn_->setFrame({0, 8 + local::kIconSide + 2 + local::kTextHeight, width, local::kTextHeight});
    // The tag is as wide as its text, at most the cell's width, and sits 2 points from the right
    // edge: 20 points of text in a cell of 93.75 start at 71.75.
    const double tagWidth = std::min(width, giftTypeLabel_->intrinsicContentSize().width);
    giftTypeLabel_->setFrame({width - tagWidth - 2, 2, tagWidth, local::kTagHeight});
}

void LiveRoomGiftItem::parseEntity(const core::ObjectPtr& entity) {
    namespace local = live_room_gift_item_cpp;
    auto gift = std::dynamic_pointer_cast<GiftDetailModel>(entity);
    // Returns before the base class is called, so the cell keeps its old entity along with its old
    // look.
    if (!gift) return;
    BasisCollectionItem::parseEntity(entity);
    giftImageV_->setImageWithURL(gift->giftimage);
    giftPriceBtn_->setTitle(" " + gift->giftprice, ui::ControlState::Normal);
    giftPriceBtn_->setHidden(isPacksack_);
    giftNameLabel_->setText(StringHelpers::checkValidity(gift->giftname));

    // In the backpack the tag is shown for each gift and holds the count; elsewhere it needs a
    // non-empty type. Every tag property below is set in both cases, so a reused cell loses the
    // tag of its former gift.
    const bool tagged = isPacksack_ || !gift->type.empty();
    giftTypeLabel_->setHidden(!tagged);
    giftTypeLabel_->setText(tagged ? " " + (isPacksack_ ? gift->num : gift->type) + " " : "");
    giftTypeLabel_->setBackgroundColor(tagged ? HexString::colorWithHexString(gift->color) : ui::Color::clear());
    giftTypeLabel_->layer()->setCornerRadius(tagged ? local::kTagCornerRadius : 0);
    giftTypeLabel_->setClipsToBounds(tagged);
    // The tag's width depends on the text just set, so the frames must be worked out again.
    setNeedsLayout();
}

// The grid calls this for each cell it fills and again whenever the selection moves, so either
// branch may run repeatedly. Deselecting takes off the pulse, border, radius and tint.
void LiveRoomGiftItem::setSelected(bool selected) {
    namespace local = live_room_gift_item_cpp;
    BasisCollectionItem::setSelected(selected);
    const auto& cellLayer = layer();
    if (selected) {
        giftImageV_->layer()->addAnimation(local::iconPulse(), kPulseKey);
        cellLayer->setCornerRadius(local::kSelectedCornerRadius);
        cellLayer->setMasksToBounds(true);
        cellLayer->setBorderColor(HexString::colorWithHexString(local::kBrandPink));
        cellLayer->setBorderWidth(local::kSelectedBorderWidth);
        // The brand fill is one even pink, so a tint of that pink is the fill at that alpha.
        setBackgroundColor(HexString::colorWithHexString(local::kBrandPink, local::kSelectedTint));
        return;
    }
    giftImageV_->layer()->removeAnimation(kPulseKey);
    cellLayer->setCornerRadius(0);
    cellLayer->setBorderColor(ui::Color::clear());
    cellLayer->setBorderWidth(0);
    setBackgroundColor(ui::Color::clear());
}

}  // namespace vyx
