/*
 * Shows one menu dictionary in a table cell. The constructor sets fonts, colours and the view tree
 * once; parseEntity then overwrites the content on every use and asks for a layout pass, in which
 * layoutSubviews places the views from the content view's current size. Each parse sets the hidden
 * state of the coin and of all avatars anew, so a reused cell keeps none from its former row.
 */
#include "usercenter/me/UserTableCell.h"

#include <algorithm>

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"

namespace vyx {
namespace user_table_cell_cpp {

constexpr double kMargin = 15;
constexpr double kIconSide = 22;
constexpr double kAvatarSide = 30;
constexpr double kAvatarGap = 6;
constexpr double kArrowSpace = 30;

// Returns a reference into the row, or to one shared null when the row is no object or lacks the
// key. The null is static so that the reference outlives the call.
const core::Json& member(const core::Json& row, const char* key) {
    static const core::Json null;
    if (!row.is_object()) return null;
    auto found = row.find(key);
    return found == row.end() ? null : *found;
}

}  // namespace user_table_cell_cpp

UserTableCell::UserTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    tipicNameLabel_->setFont(ui::Font::systemFont(15));
    tipicNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    grayLabel_->setFont(ui::Font::systemFont(13));
    grayLabel_->setTextColor(HexString::colorWithHexString("999999"));
    grayLabel_->setTextAlignment(ui::TextAlignment::Right);
    blanceTipicImageV_->setImage(ui::Image::named("user_icon_coin"));
    tipicImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    for (const auto& view : std::initializer_list<ui::ViewPtr>{tipicImageV_, tipicNameLabel_, grayLabel_,
                                                               blanceTipicImageV_, tyrantSuperView_}) {
        contentView()->addSubview(view);
    }
    for (const auto& avatar : tyrantImageVArr_) {
        // The frame comes before the rounding, which depends on the view's size.
        avatar->setFrame({0, 0, user_table_cell_cpp::kAvatarSide, user_table_cell_cpp::kAvatarSide});
        Corners::cutCornerWithRadius(avatar, user_table_cell_cpp::kAvatarSide / 2, ui::Color::whiteColor());
        tyrantSuperView_->addSubview(avatar);
    }
}

void UserTableCell::parseEntity(const core::Json& row) {
    using user_table_cell_cpp::member;
    BasisTableCell::parseEntity(nullptr);
    tipicImageV_->setImage(ui::Image::named(StringHelpers::checkValidity(member(row, "tipicImageName"))));
    tipicNameLabel_->setText(StringHelpers::checkValidity(member(row, "tipicTitle")));
    grayLabel_->setText(StringHelpers::checkValidity(member(row, "grayText")));
    const core::Json& balance = member(row, "isBlance");
    // Only a JSON true shows the coin; a missing key, a number or a string hides it.
    blanceTipicImageV_->setHidden(!(balance.is_boolean() && balance.get<bool>()));
    const core::Json& tyrant = member(row, "tyrant");
    const std::size_t shown = tyrant.is_array() ? std::min<std::size_t>(tyrant.size(), tyrantImageVArr_.size()) : 0;
    tyrantSuperView_->setHidden(shown == 0);
    // Runs over all three avatars, not just the filled ones: with two entries, i = 2 is hidden and
    // loads nothing.
    for (std::size_t i = 0; i < tyrantImageVArr_.size(); ++i) {
        tyrantImageVArr_[i]->setHidden(i >= shown);
        if (i < shown) {
            tyrantImageVArr_[i]->setImageWithURL(StringHelpers::checkValidity(member(tyrant[i], "avatar")),
                                                 CutHelp::getRandomColorPlaceholderImage());
        }
    }
    setNeedsLayout();
}

void UserTableCell::layoutSubviews() {
    using namespace user_table_cell_cpp;
    BasisTableCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    tipicImageV_->setFrame({kMargin, (size.height - kIconSide) / 2, kIconSide, kIconSide});
    const double titleX = kMargin + kIconSide + 10;
    tipicNameLabel_->setFrame({titleX, 0, 120, size.height});
    const double right = size.width - kArrowSpace;
    grayLabel_->setFrame({right - 160, 0, 160, size.height});
    // The coin lies over the title label's frame, 70 pt after the title's start, which leaves room
    // for a four-character title at 15 pt.
    blanceTipicImageV_->setFrame({titleX + 70, (size.height - 16) / 2, 16, 16});
    const double stripWidth = 3 * kAvatarSide + 2 * kAvatarGap;
    tyrantSuperView_->setFrame({right - stripWidth, (size.height - kAvatarSide) / 2, stripWidth, kAvatarSide});
    for (std::size_t i = 0; i < tyrantImageVArr_.size(); ++i) {
        // Fills the strip from the right: it is 102 pt wide, so the avatars start at x 72, 36 and
        // 0, and a single entry sits at the right end.
        tyrantImageVArr_[i]->setFrame({stripWidth - (i + 1) * kAvatarSide - i * kAvatarGap, 0, kAvatarSide, kAvatarSide});
    }
}

}  // namespace vyx
