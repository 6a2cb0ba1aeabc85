/*
 * Lays out one comment as a row whose height depends on its text. The constructor creates the
 * views once, with their fixed positions and styles, and `parseEntity` then fills them and moves
 * whatever depends on the content. Placement runs left to right along the name line, then down
 * through text and time, each frame starting from the one before it. The text's height comes from
 * the comment record, not from the label.
 */
#include "feed/comments/FriendDynamicDetailCommentsTableCell.h"

#include <algorithm>

#include "feed/model/DynamicCommentListModel.h"
#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace friend_dynamic_detail_comments_table_cell_cpp {

constexpr double kAvatarSide = 40;
// Avatar left edge 15 + side 40 + gap 8.
constexpr double kTextLeft = 63;

}  // namespace friend_dynamic_detail_comments_table_cell_cpp

FriendDynamicDetailCommentsTableCell::FriendDynamicDetailCommentsTableCell(ui::TableViewCellStyle style,
                                                                           std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)) {
    using namespace friend_dynamic_detail_comments_table_cell_cpp;
    const double width = ui::Screen::mainScreen().bounds().width();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    bView_ = ui::View::create({0, 0, width, 79});
    coverImageV_ = ui::ImageView::create({15, 12, kAvatarSide, kAvatarSide});
    nameLabel_ = ui::Label::create({kTextLeft, 12, 0, 18});
    nameLabel_->setFont(ui::Font::systemFont(14, ui::FontWeight::Medium));
    nameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    sexImageV_ = ui::ImageView::create({kTextLeft, 12, 35, 18});
    statusLabel_ = ui::ImageView::create({kTextLeft, 12, 40, 18});
    // The height is set in `parseEntity` from the record's `cellHeight`. A change to this width or
    // font must be matched where that height is measured, or the text will be cut off or leave a
    // gap.
    contentLabel_ = ui::Label::create({kTextLeft, 38, width - kTextLeft - 8, 0});
    contentLabel_->setFont(ui::Font::systemFont(15));
    contentLabel_->setTextColor(HexString::colorWithHexString("333333"));
    contentLabel_->setNumberOfLines(0);
    timeLabel_ = ui::Label::create({kTextLeft, 0, 160, 15});
    timeLabel_->setFont(ui::Font::systemFont(12));
    timeLabel_->setTextColor(HexString::colorWithHexString("999999"));
    contentView()->addSubview(bView_);
    // The list type is spelled out because image views and labels share only the base pointer
    // type.
    for (const ui::ViewPtr& part : std::initializer_list<ui::ViewPtr>{coverImageV_, nameLabel_, sexImageV_,
                                                                      statusLabel_, contentLabel_, timeLabel_}) {
        bView_->addSubview(part);
    }
    // Half the side as radius makes the avatar a circle.
    Corners::cutCornerWithRadius(coverImageV_, kAvatarSide / 2, ui::Color::whiteColor());
}

void FriendDynamicDetailCommentsTableCell::parseEntity(const core::ObjectPtr& entity) {
    BasisTableCell::parseEntity(entity);
    auto comment = std::dynamic_pointer_cast<DynamicCommentListModel>(entity);
    // Null or another kind of record leaves the row's own views as they were.
    if (!comment) return;
    coverImageV_->setImageWithURL(comment->avatar, CutHelp::getRandomColorPlaceholderImage());
    nameLabel_->setText(StringHelpers::checkValidity(comment->nickname));
    auto nameFrame = nameLabel_->frame();
    // Capped at half the row to leave room for the badges: on a 375-wide screen a 220-wide name
    // gets 187.5.
    nameFrame.size.width = std::min(nameLabel_->sizeThatFits({}).width, bView_->frame().width() / 2);
    nameLabel_->setFrame(nameFrame);
    auto badge = SexAgeBadge::getAddImageUserSex(comment->gender, comment->age);
    sexImageV_->setImage(badge);
    // Without a badge the width is 0 but the 6 gap remains, so the noble badge then starts 12
    // after the name.
    sexImageV_->setFrame({nameFrame.maxX() + 6, 12, badge ? badge->size().width : 0, 18});
    auto noble = BadgeImages::getUserGuiZhuImage(comment->guizhu);
    statusLabel_->setImage(noble);
    statusLabel_->setHidden(!noble);
    statusLabel_->setFrame({sexImageV_->frame().maxX() + 6, 12, noble ? 40.0 : 0.0, 18});
    contentLabel_->setText(comment->displayedContent());
    const double rowHeight = comment->cellHeight();
    auto contentFrame = contentLabel_->frame();
    // 79 is all but the text: 38 above it, 12 of gap, 15 for the time and 14 below. A row of 97
    // gives the text 18, puts the time at 68 and ends it at 83.
    contentFrame.size.height = rowHeight - 79;
    contentLabel_->setFrame(contentFrame);
    timeLabel_->setText(StringHelpers::checkValidity(comment->addtime));
    timeLabel_->setFrame({contentFrame.minX(), contentFrame.maxY() + 12, 160, 15});
    bView_->setFrame({0, 0, bView_->frame().width(), rowHeight});
}

}  // namespace vyx
