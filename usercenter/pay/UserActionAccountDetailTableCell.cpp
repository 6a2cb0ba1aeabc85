/*
 * Builds a row's views in the constructor and places them by hand on each layout pass, so the
 * frames follow the content view's current size. The labels and the amount sit in one white
 * container, which layoutSubviews keeps slightly shorter than the row.
 */
#include "usercenter/pay/UserActionAccountDetailTableCell.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx {

UserActionAccountDetailTableCell::UserActionAccountDetailTableCell(ui::TableViewCellStyle style,
                                                                   std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)),
      bView_(ui::View::create()),
      detailTypeLabel_(ui::Label::create()),
      timeLabel_(ui::Label::create()),
      priceNumBtn_(ui::Button::create()) {
    bView_->setBackgroundColor(ui::Color::whiteColor());
    detailTypeLabel_->setFont(ui::Font::systemFont(15));
    detailTypeLabel_->setTextColor(HexString::colorWithHexString("333333"));
    detailTypeLabel_->setText("送出礼物");
    timeLabel_->setFont(ui::Font::systemFont(12));
    timeLabel_->setTextColor(HexString::colorWithHexString("999999"));
    timeLabel_->setText("2024-05-20 20:30");
    priceNumBtn_->setTitleFont(ui::Font::named("DIN-Bold", 20));
    priceNumBtn_->setTitleColor(HexString::colorWithHexString("C471F5"), ui::ControlState::Normal);
    priceNumBtn_->setTitle("-100", ui::ControlState::Normal);
    // The button serves as a plain label here; with interaction off, a tap on the amount selects
    // the row instead of being taken by the button.
    priceNumBtn_->setUserInteractionEnabled(false);
    bView_->addSubview(detailTypeLabel_);
    bView_->addSubview(timeLabel_);
    bView_->addSubview(priceNumBtn_);
    contentView()->addSubview(bView_);
}

void UserActionAccountDetailTableCell::layoutSubviews() {
    BasisTableCell::layoutSubviews();
    const ui::Rect area = contentView()->bounds();
    // The container stops one point short of the bottom, leaving a thin strip that divides it from
    // the next row.
    bView_->setFrame({0, 0, area.width(), area.height() - 1});
    detailTypeLabel_->setFrame({15, 14, area.width() / 2, 22});
    timeLabel_->setFrame({15, 40, area.width() / 2, 17});
    // The amount ends 15 points from the right edge. At a width of 375 it spans 260 to 360, while
    // the left labels end at 202.5; below a width of 260 they would overlap.
    priceNumBtn_->setFrame({area.width() - 115, 0, 100, area.height()});
}

}  // namespace vyx
