/*
 * Sizes a translucent box to the opponent's nickname and number and keeps it 10 points from the
 * right edge of the strip. `create` builds the views hidden, and each record shown measures its
 * texts, sets the frames, fills the views and brings the strip forward. The measuring uses the
 * labels' own fonts, so the views must be built before a record is shown.
 */
#include "anchor/pk/AnchorPKINGObjectView.h"

#include <algorithm>

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace anchor_pking_object_view_cpp {

constexpr double kBoxHeight = 25;
constexpr double kAvatarSide = 25;
// The avatar's 25 plus a gap of 5.
constexpr double kTextX = 30;

std::shared_ptr<ui::Label> whiteLabel(double fontSize) {
    auto label = ui::Label::create();
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextAlignment(ui::TextAlignment::Left);
    return label;
}

}  // namespace anchor_pking_object_view_cpp

std::shared_ptr<AnchorPKINGObjectView> AnchorPKINGObjectView::create(const ui::Rect& frame) {
    auto strip = std::make_shared<AnchorPKINGObjectView>(frame);
    strip->setHidden(true);
    strip->initializeUserInterface();
    return strip;
}

void AnchorPKINGObjectView::initializeUserInterface() {
    namespace here = anchor_pking_object_view_cpp;
    setBackgroundColor(ui::Color::clear());
    // This frame holds only until the first record, which computes a new one from its texts.
    bView_ = ui::View::create({bounds().width() * 0.5 + 10, 0, 100, here::kBoxHeight});
    bView_->setBackgroundColor(ui::Color::black().withAlpha(0.2));
    avatarImageV_ = ui::ImageView::create({0, 0, here::kAvatarSide, here::kAvatarSide});
    avatarImageV_->setBackgroundColor(ui::Color::clear());
    avatarImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    avatarImageV_->layer()->setCornerRadius(12.5);
    nickNameLabel_ = here::whiteLabel(10);
    numLabel_ = here::whiteLabel(8);
    bView_->addSubview(avatarImageV_);
    bView_->addSubview(nickNameLabel_);
    bView_->addSubview(numLabel_);
    addSubview(bView_);
}

void AnchorPKINGObjectView::showPKObjectViewWithPKModel(const std::shared_ptr<AnchorPKModel>& pk) {
    namespace here = anchor_pking_object_view_cpp;
    if (!pk) return;
    const double width = bounds().width();
    // The longer text plus 5 sets the width, up to a cap. In a strip 375 wide the cap is 187.5 -
    // 20 - 10 - 25 = 132.5, so the widest box is 167.5 and starts at 375 - 167.5 - 10 = 197.5,
    // just 10 right of the middle. A longest text of 60 gives a box of 100 that starts at 265.
    const double textWidth =
        std::min(std::max(StringHelpers::calculateTextWidthWithFont(pk->tousernickname, nickNameLabel_->font(), 15),
                          StringHelpers::calculateTextWidthWithFont(pk->tousernumber, numLabel_->font(), 10)) +
                     5,
                 width * 0.5 - 20 - 10 - here::kAvatarSide);
    // Covers the 30 points before the text and 5 after it; a change to the text's start has to be
    // made here and in the cap above too.
    const double boxWidth = textWidth + 5 + 5 + here::kAvatarSide;
    bView_->setFrame({width - boxWidth - 10, 0, boxWidth, here::kBoxHeight});
    nickNameLabel_->setFrame({here::kTextX, 0, textWidth, 15});
    numLabel_->setFrame({here::kTextX, 15, textWidth, 10});
    avatarImageV_->setImageWithURL(pk->avatar, CutHelp::getRandomColorPlaceholderImage());
    nickNameLabel_->setText(StringHelpers::checkValidity(pk->tousernickname));
    numLabel_->setText(StringHelpers::checkValidity(pk->tousernumber));
    bView_->layer()->setCornerRadius(12.5);
    setHidden(false);
    // A strip that is not yet in a view is still shown, but has no siblings to be raised above.
    if (auto parent = superview()) parent->bringSubviewToFront(self<ui::View>());
}

}  // namespace vyx
