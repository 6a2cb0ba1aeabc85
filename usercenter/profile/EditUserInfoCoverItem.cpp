/*
 * Builds the views of a photo cell once and places them again on each layout: the picture fills
 * the cell and the close button lies over its top right corner.
 */
#include "usercenter/profile/EditUserInfoCoverItem.h"

namespace vyx {
namespace edit_user_info_cover_item_cpp {
constexpr double kCloseSide = 26;
}  // namespace edit_user_info_cover_item_cpp

EditUserInfoCoverItem::EditUserInfoCoverItem(const ui::Rect& frame) : BasisCollectionItem(frame) {
    imageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    imageV_->layer()->setCornerRadius(8);
    // ScaleAspectFill can draw past the frame, so without clipping the picture would cover the
    // rounded corners.
    imageV_->setClipsToBounds(true);
    closeBtn_->setImage(ui::Image::named("user_icon_close"), ui::ControlState::Normal);
    contentView()->addSubview(imageV_);
    // Added after the picture so that it lies on top.
    contentView()->addSubview(closeBtn_);
}

void EditUserInfoCoverItem::layoutSubviews() {
    using edit_user_info_cover_item_cpp::kCloseSide;
    BasisCollectionItem::layoutSubviews();
    const auto size = contentView()->bounds().size;
    imageV_->setFrame({0, 0, size.width, size.height});
    closeBtn_->setFrame({size.width - kCloseSide, 0, kCloseSide, kCloseSide});
}

}  // namespace vyx
