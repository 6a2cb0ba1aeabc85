/*
 * Shows a small picture beside a section title and picks the picture from the title's exact text.
 * The constructor makes and styles both children, the first layout pass attaches them, and
 * setSectionName can fill them before or after that.
 */
#include "home/views/HomePageFocusHeaderReusableView.h"

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace home_page_focus_header_reusable_view_cpp {

constexpr double kPictureSide = 16;
constexpr double kInset = 10;

}  // namespace home_page_focus_header_reusable_view_cpp

HomePageFocusHeaderReusableView::HomePageFocusHeaderReusableView(const ui::Rect& frame)
    : BasisCollectionReusableView(frame), tipicImageV_(ui::ImageView::create()), sectionNameLabel_(ui::Label::create()) {
    sectionNameLabel_->setFont(ui::Font::systemFont(14));
    sectionNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
}

void HomePageFocusHeaderReusableView::layoutSubviews() {
    using namespace home_page_focus_header_reusable_view_cpp;
    BasisCollectionReusableView::layoutSubviews();
    // Views join their parent once it is shared, after construction.
    if (!tipicImageV_->superview()) {
        addSubview(tipicImageV_);
        addSubview(sectionNameLabel_);
    }
    const ui::Size size = bounds().size;
    // Centred by height: in a header 40 high the picture's top is (40 - 16) / 2 = 12.
    tipicImageV_->setFrame({kInset, (size.height - kPictureSide) / 2, kPictureSide, kPictureSide});
    // Inset, picture and gap add up to 10 + 16 + 10 = 36; at 375 wide the label then gets 375 - 36
    // - 10 = 329.
    const double labelLeft = 2 * kInset + kPictureSide;
    sectionNameLabel_->setFrame({labelLeft, 0, size.width - labelLeft - kInset, size.height});
}

void HomePageFocusHeaderReusableView::setSectionName(const std::string& sectionName) {
    sectionName_ = sectionName;
    sectionNameLabel_->setText(sectionName_);
    tipicImageV_->setImage(nullptr);
    // The app ships "inLive@3.gif" as a named resource; this platform finds pictures by name only.
    if (sectionName_ == "你关注的主播正在直播") {
        tipicImageV_->setImage(ui::Image::named("inLive@3"));
    } else if (sectionName_ == "已关注主播") {
        tipicImageV_->setImage(ui::Image::named("anchor_icon_follow"));
    } else {
        // The picture is asked for anew on each call, so setting the same name twice can change
        // it.
        tipicImageV_->setImage(CutHelp::getRandomColorPlaceholderImage());
    }
}

}  // namespace vyx
