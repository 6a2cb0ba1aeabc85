/*
 * Shows a recommended anchor as a large cover with the viewer count over it, and a small avatar
 * and the name below. The views start with random background colours, get their frames in
 * layoutSubviews and their content in parseEntity, which takes HomePage_HotModel records. Corners
 * are cut during layout, once for each change of size.
 */
#include "home/cells/HomePageRecommendAnchorItem.h"

#include <utility>

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "home/records/HomePage_HotModel.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace home_page_recommend_anchor_item_cpp {

constexpr double kCornerRadius = 8;
constexpr double kAvatarSide = 24;
constexpr double kLineHeight = 16;
constexpr double kGap = 4;

// Gives a picture view with a coloured background, so the cell has something to show before its
// first record.
std::shared_ptr<ui::ImageView> placeholderPicture() {
    auto picture = ui::ImageView::create();
    picture->setBackgroundColor(HexString::randomColor());
    return picture;
}

}  // namespace home_page_recommend_anchor_item_cpp

HomePageRecommendAnchorItem::HomePageRecommendAnchorItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      anchorShowImageV_(home_page_recommend_anchor_item_cpp::placeholderPicture()),
      showAnchorCoverImageV_(home_page_recommend_anchor_item_cpp::placeholderPicture()),
      showAnchorNameLabel_(ui::Label::create()),
      tipicLabel_(ui::Label::create()) {
    showAnchorNameLabel_->setFont(ui::Font::systemFont(12));
    showAnchorNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    tipicLabel_->setFont(ui::Font::named("DIN-Bold", 12));
    tipicLabel_->setTextColor(ui::Color::whiteColor());
    tipicLabel_->setHidden(true);
    contentView()->addSubview(anchorShowImageV_);
    // Added after the cover so that it is drawn on top of it; the two overlap.
    contentView()->addSubview(tipicLabel_);
    contentView()->addSubview(showAnchorCoverImageV_);
    contentView()->addSubview(showAnchorNameLabel_);
}

void HomePageRecommendAnchorItem::layoutSubviews() {
    using namespace home_page_recommend_anchor_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const ui::Size size = contentView()->bounds().size;
    // The cover gets the height left above the avatar row and its gap. At 120 by 150 it is 150 -
    // 24 - 4 = 122 high, the count sits at y 102, and the avatar runs from 126 to 150 with the
    // name beside it from x 28, 92 wide.
    const double coverHeight = size.height - kAvatarSide - kGap;
    anchorShowImageV_->setFrame({0, 0, size.width, coverHeight});
    tipicLabel_->setFrame({kGap, coverHeight - kGap - kLineHeight, size.width - 2 * kGap, kLineHeight});
    showAnchorCoverImageV_->setFrame({0, coverHeight + kGap, kAvatarSide, kAvatarSide});
    showAnchorNameLabel_->setFrame(
        {kAvatarSide + kGap, coverHeight + kGap, size.width - kAvatarSide - kGap, kAvatarSide});
    // Repeated layout at the same size skips the corner work; both frames are already set when it
    // runs.
    if (roundedSize_ != size) {
        roundedSize_ = size;
        Corners::cutCornerWithRadius(anchorShowImageV_, kCornerRadius, ui::Color::whiteColor());
        Corners::cutCornerWithRadius(showAnchorCoverImageV_, kCornerRadius, ui::Color::whiteColor());
    }
}

void HomePageRecommendAnchorItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    auto anchor = std::dynamic_pointer_cast<HomePage_HotModel>(entity);
    // Any other record leaves the pictures, name and count as they were.
    if (!anchor) return;
    // A picture shows now, placeholder or not; the random colours were only its stand-ins.
    for (const auto& [picture, url] : {std::pair{anchorShowImageV_, anchor->showcover},
                                       std::pair{showAnchorCoverImageV_, anchor->avatar}}) {
        // The cover view takes showcover and the small one avatar, each with a placeholder of its
        // own.
        picture->setImageWithURL(url, CutHelp::getRandomColorPlaceholderImage());
        picture->setBackgroundColor(ui::Color::clear());
    }
    showAnchorNameLabel_->setText(StringHelpers::checkValidity(anchor->nickname));
    tipicLabel_->setHidden(!anchor->is_start);
    // Set even while the label is hidden, so no count from an earlier anchor remains in it; a
    // viewernum of "1288" reads "1288人观看".
    tipicLabel_->setText(anchor->viewernum + "人观看");
}

}  // namespace vyx
