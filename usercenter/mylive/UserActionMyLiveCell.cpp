/*
 * Shows one day as two labels that share the row between equal side margins. The constructor gives
 * them their fixed look, layoutSubviews places them from the row's current size, and parseEntity
 * sets their texts, so filling and layout may come in either order.
 */
#include "usercenter/mylive/UserActionMyLiveCell.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"
#include "usercenter/mylive/LiveDuration.h"

namespace vyx {

namespace user_action_my_live_cell_cpp {
constexpr double kMargin = 15;
}  // namespace user_action_my_live_cell_cpp

UserActionMyLiveCell::UserActionMyLiveCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)), monthLabel_(ui::Label::create()), timeLabel_(ui::Label::create()) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    monthLabel_->setFont(ui::Font::systemFont(14));
    monthLabel_->setTextColor(HexString::colorWithHexString("333333"));
    timeLabel_->setFont(ui::Font::systemFont(14));
    timeLabel_->setTextColor(HexString::colorWithHexString("666666"));
    timeLabel_->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(monthLabel_);
    contentView()->addSubview(timeLabel_);
}

void UserActionMyLiveCell::layoutSubviews() {
    using user_action_my_live_cell_cpp::kMargin;
    BasisTableCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    // On a content view 375 wide, half is (375 - 30) / 2 = 172.5: the caption spans 15 to 187.5
    // and the time 187.5 to 360.
    const double half = (size.width - 2 * kMargin) / 2;
    monthLabel_->setFrame({kMargin, 0, half, size.height});
    timeLabel_->setFrame({kMargin + half, 0, half, size.height});
}

void UserActionMyLiveCell::parseEntity(const core::Json& day) {
    timeLabel_->setText(LiveDuration::hoursMinutesSeconds(day));
    monthLabel_->setText(LiveDuration::shown(day, "today"));
}

}  // namespace vyx
