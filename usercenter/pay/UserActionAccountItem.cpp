/*
 * Draws one package of the grid and its selected look. Filling sets the two texts, while
 * showSelection() alone decides frame, text colours and mark, so the two can happen in either
 * order. It runs at construction, on each selection change and whenever layout finds a new size.
 */
#include "usercenter/pay/UserActionAccountItem.h"

#include <cstdio>

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HexString.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "usercenter/pay/UserAccountModel.h"

namespace vyx {
namespace user_action_account_item_cpp {

constexpr double kCornerRadius = 8;
constexpr const char* kSelectedColor = "#C471F5";
constexpr double kMarkSide = 16;

// Parses the yuan text, multiplies it and rounds to whole coins: "6" at 10 gives " 60", and "1.26"
// at 10 gives " 13". The leading space keeps the number off the coin image in the same button.
std::string coins(const std::string& yuan, double scale) {
    char text[64];
    std::snprintf(text, sizeof text, " %.0f", static_cast<double>(core::text::floatValue(yuan)) * scale);
    return text;
}

}  // namespace user_action_account_item_cpp

UserActionAccountItem::UserActionAccountItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      bView_(ui::View::create()),
      appPriceBtn_(ui::Button::create()),
      priceLabel_(ui::Label::create()),
      isSelectBtn_(ui::Button::create()) {
    bView_->setBackgroundColor(ui::Color::whiteColor());
    appPriceBtn_->setTitleFont(ui::Font::named("DIN-Bold", 20));
    appPriceBtn_->setImage(ui::Image::named("user_icon_coin"), ui::ControlState::Normal);
    // The button only displays; with touches off, a tap reaches the item and selects it.
    appPriceBtn_->setUserInteractionEnabled(false);
    priceLabel_->setFont(ui::Font::named("DIN-Bold", 12));
    priceLabel_->setTextAlignment(ui::TextAlignment::Center);
    isSelectBtn_->setImage(ui::Image::named("user_icon_recharge_selected"), ui::ControlState::Normal);
    isSelectBtn_->setUserInteractionEnabled(false);
    bView_->addSubview(appPriceBtn_);
    bView_->addSubview(priceLabel_);
    bView_->addSubview(isSelectBtn_);
    contentView()->addSubview(bView_);
    showSelection();
}

void UserActionAccountItem::layoutSubviews() {
    using namespace user_action_account_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const ui::Rect area = contentView()->bounds();
    bView_->setFrame(area);
    appPriceBtn_->setFrame({0, 12, area.width(), 26});
    priceLabel_->setFrame({0, 42, area.width(), 16});
    isSelectBtn_->setFrame({area.width() - kMarkSide, area.height() - kMarkSide, kMarkSide, kMarkSide});
    // The frame is redrawn only after a size change, so it fits the current bounds without being
    // rebuilt at each layout pass.
    if (framedSize_ != area.size) {
        framedSize_ = area.size;
        showSelection();
    }
}

void UserActionAccountItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    auto package = std::dynamic_pointer_cast<UserAccountListModel>(entity);
    // Any other kind of entity leaves the former texts in place.
    if (!package) return;
    // Uses the scale as it is now: setting it later does not refresh the text, and the initial 0
    // would show " 0".
    appPriceBtn_->setTitle(user_action_account_item_cpp::coins(package->balance, scale_), ui::ControlState::Normal);
    priceLabel_->setText("¥" + package->balance);
}

void UserActionAccountItem::setSelected(bool selected) {
    // The base class must store the state first, because showSelection() reads it back through
    // isSelected().
    BasisCollectionItem::setSelected(selected);
    showSelection();
}

void UserActionAccountItem::showSelection() {
    using namespace user_action_account_item_cpp;
    const bool selected = isSelected();
    if (selected) {
        Corners::cutCornerWithRadius(bView_, kCornerRadius, ui::Color::whiteColor(),
                                     HexString::colorWithHexString(kSelectedColor), 2);
    } else {
        // A clear border of width 0 takes away the frame of an earlier selection; the rounded
        // corners stay.
        Corners::cutCornerWithRadius(bView_, kCornerRadius, ui::Color::whiteColor(), ui::Color::clear(), 0);
    }
    appPriceBtn_->setTitleColor(HexString::colorWithHexString(selected ? kSelectedColor : "#333333"),
                                ui::ControlState::Normal);
    priceLabel_->setTextColor(HexString::colorWithHexString(selected ? kSelectedColor : "#999999"));
    isSelectBtn_->setHidden(!selected);
}

}  // namespace vyx
