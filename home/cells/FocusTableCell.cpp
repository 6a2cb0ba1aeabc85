/*
 * Draws a row for a followed anchor. The constructor builds the views and their fixed styling,
 * layoutSubviews places them, and parseEntity fills them from a HomePage_FocusDetailModel. The
 * cover comes through the shared image loader, possibly after the row has been given another
 * anchor, so coverURL_ remembers which address is wanted and late answers are compared with it.
 */
#include "home/cells/FocusTableCell.h"

#include <initializer_list>

#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "home/records/HomePage_FocusModel.h"
#include "platform/ui/Font.h"
#include "platform/ui/RemoteImageLoader.h"

namespace vyx {

namespace focus_table_cell_cpp {

constexpr const char* kNoSignature = "TA好像什么都没有说过...";
constexpr const char* kInLiveImage = "home_icon_living";
constexpr double kCoverSide = 50;
constexpr double kMargin = 15;
// 15 + 50 + 10 = 75, the left edge shared by the name, the badges and the signature.
constexpr double kTextLeft = kMargin + kCoverSide + 10;
constexpr double kBadgeWidth = 35;
constexpr double kBadgeHeight = 18;
constexpr double kLiveMarkWidth = 40;

}  // namespace focus_table_cell_cpp

FocusTableCell::FocusTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)),
      coverImageV_(ui::Button::create()),
      nameLabel_(ui::Button::create()),
      userSexImageV_(ui::ImageView::create()),
      userStateImageV_(ui::ImageView::create()),
      inLiveImageV_(ui::ImageView::create()),
      userSayingLabel_(ui::Label::create()) {
    using namespace focus_table_cell_cpp;
    // Half the side, 25 of 50, makes the square picture a circle; clipping keeps the image inside
    // it.
    coverImageV_->layer()->setCornerRadius(kCoverSide / 2);
    coverImageV_->setClipsToBounds(true);
    nameLabel_->setTitleFont(ui::Font::systemFont(15));
    nameLabel_->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    nameLabel_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    inLiveImageV_->setImage(ui::Image::named(kInLiveImage));
    // Hidden until a record says the anchor is on air.
    inLiveImageV_->setHidden(true);
    userSayingLabel_->setFont(ui::Font::systemFont(12));
    userSayingLabel_->setTextColor(HexString::colorWithHexString("999999"));
    for (const auto& view : std::initializer_list<ui::ViewPtr>{coverImageV_, nameLabel_, userSexImageV_, userStateImageV_,
                                                               inLiveImageV_, userSayingLabel_}) {
        contentView()->addSubview(view);
    }
}

void FocusTableCell::layoutSubviews() {
    using namespace focus_table_cell_cpp;
    BasisTableCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    // Leaves room for the live mark at the right. At a width of 375 the text gets 375 - 75 - 40 -
    // 30 = 230 and ends at 305, while the mark starts at 320, 15 further on.
    const double textWidth = width - kTextLeft - kLiveMarkWidth - 2 * kMargin;
    coverImageV_->setFrame({kMargin, kMargin, kCoverSide, kCoverSide});
    nameLabel_->setFrame({kTextLeft, 10, textWidth, 22});
    userSexImageV_->setFrame({kTextLeft, 34, kBadgeWidth, kBadgeHeight});
    userStateImageV_->setFrame({kTextLeft + kBadgeWidth + 5, 34, kBadgeWidth, kBadgeHeight});
    userSayingLabel_->setFrame({kTextLeft, 55, textWidth, 16});
    inLiveImageV_->setFrame({width - kMargin - kLiveMarkWidth, 30, kLiveMarkWidth, 20});
}

void FocusTableCell::parseEntity(const core::ObjectPtr& entity) {
    BasisTableCell::parseEntity(entity);
    auto anchor = std::dynamic_pointer_cast<HomePage_FocusDetailModel>(entity);
    // Without a matching record the views keep what they showed, and a cover load under way stays
    // valid because coverURL_ is untouched.
    if (!anchor) return;
    loadCover(anchor->upload_cover);
    nameLabel_->setTitle(anchor->nickname, ui::ControlState::Normal);
    userSexImageV_->setImage(SexAgeBadge::getAddImageUserSex(anchor->gender, anchor->age));
    userStateImageV_->setImage(BadgeImages::getUserGuiZhuImage(anchor->guizhu));
    inLiveImageV_->setHidden(!anchor->is_start);
    userSayingLabel_->setText(StringHelpers::checkValidityWithReplace(anchor->gxqm, focus_table_cell_cpp::kNoSignature));
}

// Puts a placeholder up at once, so a reused row doesn't show the previous anchor's face while the
// new one loads.
void FocusTableCell::loadCover(const std::string& url) {
    // Set before the early return and before the load starts: an empty address also makes answers
    // for the previous one stale, and the callback compares against this value whenever it runs.
    coverURL_ = url;
    coverImageV_->setImage(CutHelp::getRandomColorPlaceholderImage(), ui::ControlState::Normal);
    if (url.empty()) return;
    // The callback holds the row weakly, so a pending load doesn't keep a discarded row alive.
    auto weak = weakSelf<FocusTableCell>();
    ui::RemoteImageLoader::shared()->loadFor(weak, url, [weak, url](ui::ImagePtr image) {
        auto self = weak.lock();
        // Takes the picture only if the row still exists, the load gave an image and the address
        // is still the wanted one. If the row asks for A and then B, a late A finds coverURL_
        // equal to B and is dropped.
        if (self && image && self->coverURL_ == url) self->coverImageV_->setImage(image, ui::ControlState::Normal);
    });
}

}  // namespace vyx
