/*
 * Shows one ranking entry with its position. The constructor builds the views once, parseEntity
 * fills them for the current record and layoutSubviews places them from the content view's size.
 * parseEntity reads the position and the anchor flag, so setRw and setIsAnchor must be called
 * before it. Since rows are reused, parseEntity sets the medal and the number's colour afresh each
 * time.
 */
#include "home/rank/RankTableCell.h"

#include <initializer_list>

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace rank_table_cell_cpp {

constexpr double kCoverSide = 40;
// Equals kMargin plus kNumberWidth, 15 + 40, so the number column ends where the cover begins. The
// text then starts at 55 + 40 + 10 = 105.
constexpr double kCoverLeft = 55;
constexpr double kTextLeft = kCoverLeft + kCoverSide + 10;
constexpr double kNumberWidth = 40;
constexpr double kMedalSide = 30;
constexpr double kBadgeWidth = 35;
constexpr double kBadgeHeight = 18;
constexpr double kScoreWidth = 130;
constexpr double kMargin = 15;

}  // namespace rank_table_cell_cpp

// The cover gets its frame here and layoutSubviews leaves it alone. Its top of 18 centres the 40
// point cover in a row of 76, so a change of row height must change it too.
RankTableCell::RankTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)),
      rankNoLabel_(ui::Label::create()),
      bView_(ui::View::create()),
      rankTipicImageV_(ui::ImageView::create()),
      entryViews_{ui::ImageView::create({rank_table_cell_cpp::kCoverLeft, 18, rank_table_cell_cpp::kCoverSide,
                                         rank_table_cell_cpp::kCoverSide}),
                  ui::Label::create(), ui::ImageView::create(), ui::ImageView::create(), ui::Label::create()} {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    Corners::cutCornerWithRadius(entryViews_.coverImageV, rank_table_cell_cpp::kCoverSide / 2, ui::Color::whiteColor());
    rankNoLabel_->setFont(ui::Font::named("DIN-Bold", 16));
    rankNoLabel_->setTextAlignment(ui::TextAlignment::Center);
    rankTipicImageV_->setHidden(true);
    entryViews_.nameLabel->setFont(ui::Font::systemFont(15));
    entryViews_.nameLabel->setTextColor(HexString::colorWithHexString("333333"));
    entryViews_.tipicLabel->setFont(ui::Font::systemFont(13));
    entryViews_.tipicLabel->setTextColor(HexString::colorWithHexString("999999"));
    entryViews_.tipicLabel->setTextAlignment(ui::TextAlignment::Right);
    bView_->setBackgroundColor(ui::Color::whiteColor());
    contentView()->addSubview(bView_);
    // The order is the stacking order: the medal comes after the number and so covers it, as the
    // number itself is not hidden. The list needs its element type spelled out because the views
    // have different pointer types.
    for (const auto& view : std::initializer_list<ui::ViewPtr>{rankNoLabel_, rankTipicImageV_, entryViews_.coverImageV,
                                                               entryViews_.nameLabel, entryViews_.sexImageV,
                                                               entryViews_.statusImageV, entryViews_.tipicLabel}) {
        bView_->addSubview(view);
    }
    // Writes "0" into the label, so that text and position agree from the start.
    setRw(0);
}

void RankTableCell::setRw(long rw) {
    rw_ = rw;
    rankNoLabel_->setText(std::to_string(rw));
}

// Position 2 shows "fans_rank2" and a pink number, 4 has no medal and a grey number, and 0 has no
// medal but a pink number. Hiding the medal and dropping its image keeps a reused row from showing
// the one it had before.
void RankTableCell::parseEntity(const core::ObjectPtr& entity) {
    BasisTableCell::parseEntity(entity);
    const bool medal = rw_ >= 1 && rw_ <= 3;
    rankTipicImageV_->setHidden(!medal);
    rankTipicImageV_->setImage(medal ? ui::Image::named("fans_rank" + std::to_string(rw_)) : nullptr);
    rankNoLabel_->setTextColor(HexString::colorWithHexString(rw_ > 3 ? "#999999" : "#FD79A8"));
    // For null or another type the cast gives null, and the entry's views keep what they last
    // showed.
    if (auto entry = std::dynamic_pointer_cast<RankListModel>(entity)) entryViews_.show(*entry, isAnchor_);
}

// In a row of 76 the name spans 17 to 37 and the badges 41 to 59. The medal sits in the middle of
// the number column, at x 20.
void RankTableCell::layoutSubviews() {
    using namespace rank_table_cell_cpp;
    BasisTableCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double height = bounds.size.height;
    bView_->setFrame(bounds);
    rankNoLabel_->setFrame({kMargin, 0, kNumberWidth, height});
    rankTipicImageV_->setFrame({kMargin + (kNumberWidth - kMedalSide) / 2, (height - kMedalSide) / 2, kMedalSide, kMedalSide});
    // At a width of 375 this leaves 375 - 105 - 130 - 30 = 110: the name ends at 215 and the score
    // runs from 230 to 360. Long names get no room from a short score.
    const double nameWidth = bounds.size.width - kTextLeft - kScoreWidth - 2 * kMargin;
    entryViews_.nameLabel->setFrame({kTextLeft, height / 2 - 21, nameWidth, 20});
    entryViews_.sexImageV->setFrame({kTextLeft, height / 2 + 3, kBadgeWidth, kBadgeHeight});
    entryViews_.statusImageV->setFrame({kTextLeft + kBadgeWidth + 5, height / 2 + 3, kBadgeWidth, kBadgeHeight});
    entryViews_.tipicLabel->setFrame({bounds.size.width - kMargin - kScoreWidth, 0, kScoreWidth, height});
}

}  // namespace vyx
