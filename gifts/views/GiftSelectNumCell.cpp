/*
 * Builds a row that is nothing but one button, stretched over the content view at each layout
 * pass.
 */
#include "gifts/views/GiftSelectNumCell.h"

#include <utility>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace vyx {

GiftSelectNumCell::GiftSelectNumCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)), titleBtn_(ui::Button::create()) {
    // Turns the row's own highlight off, leaving the button as the only part that answers a tap.
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    titleBtn_->setTitleFont(ui::Font::systemFont(13));
    titleBtn_->setTitleColor(ui::Color::rgb255(51, 51, 51), ui::ControlState::Normal);
    contentView()->addSubview(titleBtn_);
}

void GiftSelectNumCell::layoutSubviews() {
    BasisTableCell::layoutSubviews();
    titleBtn_->setFrame(contentView()->bounds());
}

}  // namespace vyx
