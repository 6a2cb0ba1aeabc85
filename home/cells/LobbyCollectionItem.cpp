/*
 * Builds a tile's four views once in the constructor, places them by frame in each layout pass and
 * fills them from a record in `parseEntity`. Filling and layout do not depend on each other: one
 * sets contents only, the other frames and corners only, so a tile may be filled before it has a
 * size. The one piece of layout state kept between passes is the cover size for which the corners
 * were last cut.
 */
#include "home/cells/LobbyCollectionItem.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "home/records/HomePage_LobbyModel.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace lobby_collection_item_cpp {

constexpr const char* kResting = "休息中...";
constexpr double kCornerRadius = 4;
constexpr double kLineHeight = 18;
constexpr double kBadgeWidth = 35;
constexpr double kGap = 4;

}  // namespace lobby_collection_item_cpp

LobbyCollectionItem::LobbyCollectionItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      anchorCoverImageV_(ui::ImageView::create()),
      anchorNameLabel_(ui::Label::create()),
      watchNumLabel_(ui::Label::create()),
      userInfoImageV_(ui::ImageView::create()) {
    anchorCoverImageV_->setImage(CutHelp::getRandomColorPlaceholderImage());
    anchorNameLabel_->setFont(ui::Font::systemFont(13));
    anchorNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    watchNumLabel_->setFont(ui::Font::systemFont(11));
    watchNumLabel_->setTextColor(HexString::colorWithHexString("999999"));
    for (const auto& view : {ui::ViewPtr(anchorCoverImageV_), ui::ViewPtr(anchorNameLabel_), ui::ViewPtr(watchNumLabel_),
                             ui::ViewPtr(userInfoImageV_)}) {
        contentView()->addSubview(view);
    }
}

void LobbyCollectionItem::layoutSubviews() {
    using namespace lobby_collection_item_cpp;
    BasisCollectionItem::layoutSubviews();
    // Only the width is read. At width 160 the cover is 160 square, the name and badge start at
    // 164, the last line runs from 182 to 200; the grid must therefore make the tile 40 taller
    // than wide.
    const double width = contentView()->bounds().size.width;
    anchorCoverImageV_->setFrame({0, 0, width, width});
    anchorNameLabel_->setFrame({0, width + kGap, width - kBadgeWidth - kGap, kLineHeight});
    userInfoImageV_->setFrame({width - kBadgeWidth, width + kGap, kBadgeWidth, kLineHeight});
    watchNumLabel_->setFrame({0, width + kGap + kLineHeight, width, kLineHeight});
    // Layout can run many times at one size, so the corners are cut again only when the cover's
    // size has changed. The check must follow the `setFrame` calls, since it reads the new bounds.
    if (roundedSize_ != anchorCoverImageV_->bounds().size) {
        roundedSize_ = anchorCoverImageV_->bounds().size;
        Corners::cutCornerWithRadius(anchorCoverImageV_, kCornerRadius, ui::Color::whiteColor());
    }
}

void LobbyCollectionItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    auto anchor = std::dynamic_pointer_cast<HomePage_LobbyModel>(entity);
    // The cast also gives null for a null entity, so in both cases the views keep what they showed
    // before.
    if (!anchor) return;
    anchorCoverImageV_->setImageWithURL(anchor->showcover, CutHelp::getRandomColorPlaceholderImage());
    anchorNameLabel_->setText(StringHelpers::checkValidity(anchor->nickname));
    userInfoImageV_->setImage(SexAgeBadge::getAddImageUserSex(anchor->gender, anchor->age));
    watchNumLabel_->setText(anchor->is_start ? anchor->heat : lobby_collection_item_cpp::kResting);
}

}  // namespace vyx
