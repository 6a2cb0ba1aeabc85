/*
 * Fills and lays out a row of the profile editor from a row dictionary. parseEntity decides
 * whether the row shows text or an avatar and whether it has an arrow, and keeps the arrow's width
 * in moreBtnWidth_; layoutSubviews then places the right-hand views from that width.
 */
#include "usercenter/profile/EditUserInfoTableCell.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"

namespace vyx {

EditUserInfoTableCell::EditUserInfoTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    titleLabel_->setFont(ui::Font::systemFont(15));
    titleLabel_->setTextColor(HexString::colorWithHexString("333333"));
    subtitleLabel_->setFont(ui::Font::systemFont(14));
    subtitleLabel_->setTextColor(HexString::colorWithHexString("999999"));
    subtitleLabel_->setTextAlignment(ui::TextAlignment::Right);
    moreBtn_->setImage(ui::Image::named("user_icon_arrow"), ui::ControlState::Normal);
    // The arrow is only a picture here; a tap on it should count as a tap on the row.
    moreBtn_->setUserInteractionEnabled(false);
    coverImageV_->setFrame({0, 0, kAvatarSide, kAvatarSide});
    coverImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // A radius of half the side, 25 of 50, makes the avatar a circle.
    Corners::cutCornerWithRadius(coverImageV_, kAvatarSide / 2, ui::Color::whiteColor());
    for (const auto& view : std::initializer_list<ui::ViewPtr>{titleLabel_, subtitleLabel_, moreBtn_, coverImageV_}) {
        contentView()->addSubview(view);
    }
}

void EditUserInfoTableCell::parseEntity(const core::Json& row) {
    BasisTableCell::parseEntity(nullptr);
    const std::string subtitle = StringHelpers::checkValidity(SafeAccess::objectForKey(row, "subTitle"));
    titleLabel_->setText(StringHelpers::checkValidity(SafeAccess::objectForKey(row, "title")));
    subtitleLabel_->setText(subtitle);
    const core::Json& hidden = SafeAccess::objectForKey(row, "hiddenMore");
    const bool hideArrow = core::text::boolFromJson(hidden);
    moreBtn_->setHidden(hideArrow);
    // A width of 0 lets the value move right into the place of the hidden arrow.
    moreBtnWidth_ = hideArrow ? 0 : kArrowWidth;
    // The row height alone marks the avatar row; its "subTitle" is then the picture's URL, not
    // text to show.
    const bool avatarRow = core::text::integerFromJson(SafeAccess::objectForKey(row, "rowHeight")) == kAvatarRowHeight;
    coverImageV_->setHidden(!avatarRow);
    if (avatarRow) {
        coverImageV_->setImageWithURL(subtitle, CutHelp::getRandomColorPlaceholderImage());
        subtitleLabel_->setText("");
    } else {
        // A reused cell may still hold the avatar of an earlier row.
        coverImageV_->setImage(nullptr);
    }
    // The arrow's width may have changed, so the frames have to be worked out again.
    setNeedsLayout();
}

void EditUserInfoTableCell::layoutSubviews() {
    BasisTableCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    // In a 375 wide row with an arrow this is 375 - 15 - 18 = 342: the value runs from 120 to 337
    // and an avatar starts at 287. Without the arrow it is 360, and the value reaches 355.
    const double arrowX = size.width - 15 - moreBtnWidth_;
    titleLabel_->setFrame({15, 0, 100, size.height});
    moreBtn_->setFrame({arrowX, (size.height - 14) / 2, moreBtnWidth_, 14});
    subtitleLabel_->setFrame({120, 0, arrowX - 5 - 120, size.height});
    coverImageV_->setFrame({arrowX - 5 - kAvatarSide, (size.height - kAvatarSide) / 2, kAvatarSide, kAvatarSide});
}

}  // namespace vyx
