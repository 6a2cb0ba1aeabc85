#include "anchor/pk/AnchorPKINGObjectView.h"

namespace vyx {

std::shared_ptr<AnchorPKINGObjectView> AnchorPKINGObjectView::create(const ui::Rect& frame) {
    auto strip = std::make_shared<AnchorPKINGObjectView>(frame);
    strip->setHidden(true);
    strip->initializeUserInterface();
    return strip;
}

void AnchorPKINGObjectView::initializeUserInterface() {
    // The strip's right half stands over the opponent's picture.
    const double side = bounds().height();
    const double half = bounds().width() / 2;
    const double textWidth = (half - side) / 2;
    avatarView_ = ui::ImageView::create({half, 0, side, side});
    nicknameLabel_ = ui::Label::create({half + side, 0, textWidth, side});
    numberLabel_ = ui::Label::create({half + side + textWidth, 0, textWidth, side});
    addSubview(avatarView_);
    addSubview(nicknameLabel_);
    addSubview(numberLabel_);
}

void AnchorPKINGObjectView::showPKObjectViewWithPKModel(const std::shared_ptr<AnchorPKModel>& pk) {
    if (!pk) return;
    avatarView_->setImageWithURL(pk->avatar);
    nicknameLabel_->setText(pk->tousernickname);
    numberLabel_->setText(pk->tousernumber);
    setHidden(false);
}

}  // namespace vyx
