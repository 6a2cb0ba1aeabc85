/*
 * Shows one centred grey text over the whole row, set once in the constructor and independent of
 * any record.
 */
#include "usercenter/user/UserNullCell.h"

#include <utility>

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx {

UserNullCell::UserNullCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)) {
    tipLabel_->setText("暂无");
    tipLabel_->setFont(ui::Font::systemFont(14));
    tipLabel_->setTextColor(HexString::colorWithHexString("999999"));
    tipLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(tipLabel_);
}

void UserNullCell::layoutSubviews() {
    BasisTableCell::layoutSubviews();
    // The frame is taken from the bounds at every layout, so the text stays centred when the row's
    // size changes.
    tipLabel_->setFrame(contentView()->bounds());
}

}  // namespace vyx
