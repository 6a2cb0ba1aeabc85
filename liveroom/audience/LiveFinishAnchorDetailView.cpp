/*
 * Builds, fills and lays out the header shown once a live broadcast has ended, with the anchor's
 * avatar, name, badges and follow button. The constructor styles the parts, but they become
 * subviews only at the first layout or the first model, whichever comes sooner. A new model sets
 * texts and pictures and then asks for a layout, because the badge widths come from the pictures.
 * Taps are handed to the delegate; the follow button changes its look only through the next model.
 */
#include "liveroom/audience/LiveFinishAnchorDetailView.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"

namespace vyx {
namespace live_finish_anchor_detail_view_cpp {

// The corner radii are half of these sizes, 36 for the avatar and 17 for the 34 high follow
// button. Change them together or the shapes stop being round.
constexpr double kAvatarSide = 72;
constexpr double kBadgeHeight = 16;
constexpr ui::Size kFocusSize{100, 34};
constexpr double kCloseSide = 30;
constexpr ui::Size kTipicSize{200, 24};

// Lays badges side by side from x, each as wide as its picture (none: no room taken).
double placeBadge(const std::shared_ptr<ui::ImageView>& badge, double x, double y) {
    const auto image = badge->image();
    // Scales the picture to the badge height: 60 by 32 becomes 30 by 16. The lower bound of 1
    // keeps a picture without height from causing a division by zero.
    const double width = image ? image->size().width * kBadgeHeight / std::max(image->size().height, 1.0) : 0;
    badge->setFrame({x, y, width, kBadgeHeight});
    // The gap of 4 follows only a badge that takes up room, so a missing one leaves no hole: from
    // x = 0, a width of 30 gives 34, none gives 0.
    return width > 0 ? x + width + 4 : x;
}

}  // namespace live_finish_anchor_detail_view_cpp

// The gradient is made at the follow button's size, so as a pattern it covers the button once.
// Both top margins grow by 24 on a notched phone, which keeps the close button and the avatar the
// same distance apart.
LiveFinishAnchorDetailView::LiveFinishAnchorDetailView(const ui::Rect& frame)
    : BasisCollectionReusableView(frame),
      grandImage_(CutHelp::getMainGradientImageWithSize(live_finish_anchor_detail_view_cpp::kFocusSize)),
      avatarTopMargin_(NotchedPhone::isNotchedPhone() ? 109 : 85),
      closeTopMargin_(NotchedPhone::isNotchedPhone() ? 44 : 20) {
    anchorAvatarImageV_->layer()->setCornerRadius(36);
    anchorAvatarImageV_->setClipsToBounds(true);
    anchorAvatarImageV_->layer()->setBorderColor(ui::Color::white(1, 0.6));
    anchorAvatarImageV_->layer()->setBorderWidth(2);
    anchorNameLabel_->setFont(ui::Font::systemFont(17, ui::FontWeight::Medium));
    anchorNameLabel_->setTextColor(ui::Color::whiteColor());
    anchorNameLabel_->setTextAlignment(ui::TextAlignment::Center);
    endedLabel_->setText("直播已结束");
    endedLabel_->setFont(ui::Font::systemFont(22, ui::FontWeight::Semibold));
    endedLabel_->setTextColor(ui::Color::whiteColor());
    endedLabel_->setTextAlignment(ui::TextAlignment::Center);
    tipicImageV_->setImage(ui::Image::named("liveRoom_finish_tipic"));
    buildButtons();
}

// A view takes subviews only once it is shared, which the header is not while it is made.
void LiveFinishAnchorDetailView::setupUI() {
    // Both the layout and the model setter call this, in either order. The flag is set before the
    // parts are added, so a call coming back in meanwhile does nothing.
    if (built_) return;
    built_ = true;
    for (const ui::ViewPtr& part : std::initializer_list<ui::ViewPtr>{
             anchorAvatarImageV_, anchorNameLabel_, anchorSexImageV_, anchorLevelImageV_, anchorStateImageV_,
             endedLabel_, tipicImageV_, focusAnchorBtn_, closeBtn_}) {
        addSubview(part);
    }
}

void LiveFinishAnchorDetailView::buildButtons() {
    namespace here = live_finish_anchor_detail_view_cpp;
    focusAnchorBtn_ = ui::Button::create(ui::ButtonType::Custom, {{0, 0}, here::kFocusSize});
    focusAnchorBtn_->layer()->setCornerRadius(17);
    focusAnchorBtn_->setClipsToBounds(true);
    focusAnchorBtn_->setTitle("关注", ui::ControlState::Normal);
    focusAnchorBtn_->setTitle("已关注", ui::ControlState::Selected);
    focusAnchorBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    focusAnchorBtn_->setTitleColor(ui::Color::rgb255(255, 106, 0), ui::ControlState::Selected);
    // The background does not depend on the control state, so setAnchorInfoModel() has to switch
    // it along with the selection.
    focusAnchorBtn_->setBackgroundColor(ui::Color::pattern(grandImage_));
    closeBtn_ = ui::Button::create(ui::ButtonType::Custom, {0, 0, here::kCloseSide, here::kCloseSide});
    closeBtn_->setImage(ui::Image::named("liveRoom_icon_close"), ui::ControlState::Normal);
    // The owner token dies with the header, so no action outlives it.
    focusAnchorBtn_->addTarget(actionOwner_, [this](ui::Control&) { focusClicked(); }, ui::ControlEvent::TouchUpInside);
    closeBtn_->addTarget(actionOwner_, [this](ui::Control&) { dissmissVC(); }, ui::ControlEvent::TouchUpInside);
}

void LiveFinishAnchorDetailView::layoutSubviews() {
    namespace here = live_finish_anchor_detail_view_cpp;
    BasisCollectionReusableView::layoutSubviews();
    setupUI();
    const double width = bounds().width();
    closeBtn_->setFrame({width - here::kCloseSide - 15, closeTopMargin_, here::kCloseSide, here::kCloseSide});
    // Hangs from the avatar's margin: at 85 the label spans 25 to 55, leaving 30 above the avatar.
    endedLabel_->setFrame({0, avatarTopMargin_ - 60, width, 30});
    anchorAvatarImageV_->setFrame({(width - here::kAvatarSide) / 2, avatarTopMargin_, here::kAvatarSide,
                                   here::kAvatarSide});
    const double nameY = anchorAvatarImageV_->frame().maxY() + 12;
    anchorNameLabel_->setFrame({15, nameY, width - 30, 22});
    const double badgesY = nameY + 30;
    // The row starts at 0 because its width is known only when all three badges are placed. Two
    // badges of 30 and one without a picture end at x = 68, so in a width of 375 the row then
    // moves right by 153.5.
    double x = here::placeBadge(anchorSexImageV_, 0, badgesY);
    x = here::placeBadge(anchorLevelImageV_, x, badgesY);
    x = here::placeBadge(anchorStateImageV_, x, badgesY);
    // Centre the row of badges.
    const double shift = (width - x) / 2;
    for (const auto& badge : {anchorSexImageV_, anchorLevelImageV_, anchorStateImageV_}) {
        auto frame = badge->frame();
        frame.origin.x += shift;
        badge->setFrame(frame);
    }
    focusAnchorBtn_->setFrame({(width - here::kFocusSize.width) / 2, badgesY + 34, here::kFocusSize.width,
                               here::kFocusSize.height});
    // Tied to the bottom edge, unlike the other parts, so it moves with the header's height.
    tipicImageV_->setFrame({(width - here::kTipicSize.width) / 2, bounds().height() - here::kTipicSize.height - 10,
                            here::kTipicSize.width, here::kTipicSize.height});
}

void LiveFinishAnchorDetailView::setAnchorInfoModel(std::shared_ptr<LiveRoomAnchorModel> anchor) {
    anchorInfoModel_ = std::move(anchor);
    setupUI();
    // A null model leaves the last anchor's texts and pictures in place.
    if (!anchorInfoModel_) return;
    const auto& a = *anchorInfoModel_;
    anchorAvatarImageV_->setImageWithURL(a.avatar, CutHelp::getRandomColorPlaceholderImage());
    anchorNameLabel_->setText(StringHelpers::checkValidity(a.nickname));
    anchorSexImageV_->setImage(SexAgeBadge::getAddImageUserSex(a.gender, a.age));
    anchorLevelImageV_->setImage(BadgeImages::getUserGuiZhuImage(a.level));
    anchorStateImageV_->setImage(BadgeImages::getUserGuiZhuImage(a.guizhu));
    // The selection picks the title and its colour, and also makes focusClicked() ignore taps.
    focusAnchorBtn_->setSelected(a.islove);
    // Both cases are set, since the same header may be given a followed anchor first and another
    // one later.
    focusAnchorBtn_->setBackgroundColor(a.islove ? ui::Color::whiteColor() : ui::Color::pattern(grandImage_));
    // New pictures can change the badge widths, and with them the centring of the row.
    setNeedsLayout();
}

void LiveFinishAnchorDetailView::setIsNullData(bool isNullData) {
    isNullData_ = isNullData;
    tipicImageV_->setHidden(isNullData);
}

void LiveFinishAnchorDetailView::dissmissVC() {
    // Without a delegate the tap has no effect.
    if (auto delegate = this->delegate()) delegate->liveFinishViewWithDismissClicked(*this, *closeBtn_);
}

// "已关注" is no follow button: the anchor is followed already.
void LiveFinishAnchorDetailView::focusClicked() {
    if (focusAnchorBtn_->isSelected()) return;
    // The button is not selected here. It stays as it is until a model with islove set arrives, so
    // a failed follow needs no undoing.
    if (auto delegate = this->delegate()) delegate->liveFinishViewWithFocusClicked(*this, *focusAnchorBtn_);
}

}  // namespace vyx
