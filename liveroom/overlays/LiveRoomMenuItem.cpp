/*
 * Creates the menu cell's icon and title once, refills them from each entry it is given and places
 * them at every layout pass, so a reused cell needs no rebuilding.
 */
#include "liveroom/overlays/LiveRoomMenuItem.h"

#include "foundation/helpers/HexString.h"

namespace vyx {
namespace live_room_menu_item_cpp {

constexpr double kIconSide = 40;
constexpr double kTitleHeight = 20;

}  // namespace live_room_menu_item_cpp

LiveRoomMenuItem::LiveRoomMenuItem(const ui::Rect& frame)
    : BasisCollectionItem(frame), tipicImageV_(ui::ImageView::create()), tipicNameLabel_(ui::Label::create()) {
    tipicImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    tipicNameLabel_->setFont(ui::Font::systemFont(12));
    tipicNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    tipicNameLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(tipicImageV_);
    contentView()->addSubview(tipicNameLabel_);
}

void LiveRoomMenuItem::parseEntity(const core::ObjectPtr& entity) {
    auto item = std::dynamic_pointer_cast<LiveRoomMenuEntry>(entity);
    // The cast gives null for a null entity as well as for another type. Returning before the base
    // call keeps such an entity from reaching the base class too.
    if (!item) return;
    BasisCollectionItem::parseEntity(entity);
    tipicImageV_->setImage(ui::Image::named(item->select ? item->selectImage : item->image));
    tipicNameLabel_->setText(item->title);
}

void LiveRoomMenuItem::layoutSubviews() {
    BasisCollectionItem::layoutSubviews();
    using namespace live_room_menu_item_cpp;
    const double width = bounds().width();
    // The icon is fixed to the top and the title to the bottom, so extra height becomes the gap
    // between them: in a cell 70 high the icon ends at 40 and the title starts at 50.
    tipicImageV_->setFrame({(width - kIconSide) / 2, 0, kIconSide, kIconSide});
    tipicNameLabel_->setFrame({0, bounds().height() - kTitleHeight, width, kTitleHeight});
}

}  // namespace vyx
