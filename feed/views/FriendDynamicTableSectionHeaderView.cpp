/*
 * Builds the top of a feed post once, then refits it for each post it is given. create() makes the
 * subviews at fixed positions and wires the taps; setContentModel() fills in the texts and
 * pictures and lays the name line out from left to right. Tap handlers pass the view and its index
 * to the delegate, and drop the tap when there is none. Detail mode is read while a post is being
 * set, so it has to be chosen before that call.
 */
#include "feed/views/FriendDynamicTableSectionHeaderView.h"

#include <algorithm>

#include "feed/views/FeedViewSupport.h"
#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace vyx {
namespace friend_dynamic_table_section_header_view_cpp {

constexpr double kAvatarSide = 40;
// The avatar covers x 15 to 55, so text starting at 63 leaves a gap of 8.
constexpr double kTextLeft = 63;

}  // namespace friend_dynamic_table_section_header_view_cpp

// The subviews are built after construction because initializeUserInterface is virtual and hands
// out weak references to the view, which need an owning shared_ptr.
std::shared_ptr<FriendDynamicTableSectionHeaderView> FriendDynamicTableSectionHeaderView::create(const ui::Rect& frame) {
    auto view = std::make_shared<FriendDynamicTableSectionHeaderView>(frame);
    view->initializeUserInterface();
    return view;
}

void FriendDynamicTableSectionHeaderView::initializeUserInterface() {
    using namespace friend_dynamic_table_section_header_view_cpp;
    // The width is read here once, and setContentModel later changes only the height of the text
    // button. The frame therefore needs its real width at creation: 375 puts the more button at x
    // 331 and makes the text 304 wide.
    const double width = frame().width();
    setBackgroundColor(ui::Color::whiteColor());
    publishPeopleCoverBtn_ = ui::Button::create(ui::ButtonType::Custom, {15, 10, kAvatarSide, kAvatarSide});
    publishPeopleNameLabel_ = ui::Label::create({kTextLeft, 12, 0, 18});
    publishPeopleNameLabel_->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    publishPeopleNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    publishPeopleSexImageV_ = ui::ImageView::create({kTextLeft, 12, 35, 18});
    publishUserStateImageV_ = ui::ImageView::create({kTextLeft, 12, 18, 18});
    moreActionBtn_ = ui::Button::create(ui::ButtonType::Custom, {width - 44, 10, 44, 30});
    moreActionBtn_->setImage(ui::Image::named("dynamic_icon_more"), ui::ControlState::Normal);
    publishContentBtn_ = ui::Button::create(ui::ButtonType::Custom, {kTextLeft, 41, width - kTextLeft - 8, 0});
    // Zero lines means no limit, so the title can wrap over the whole height set later.
    publishContentBtn_->titleLabel()->setNumberOfLines(0);
    publishContentBtn_->setTitleFont(ui::Font::systemFont(15));
    publishContentBtn_->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    publishContentBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    for (const ui::ViewPtr& part : std::initializer_list<ui::ViewPtr>{publishPeopleCoverBtn_, publishPeopleNameLabel_,
                                                                      publishPeopleSexImageV_, publishUserStateImageV_,
                                                                      moreActionBtn_, publishContentBtn_}) {
        addSubview(part);
    }
    // The picture goes in before the rounding, so the rounding stays above it.
    FeedViewSupport::loadButtonImage(publishPeopleCoverBtn_, "");
    // Half the side, 20, turns the square into a circle.
    Corners::cutCornerWithRadius(publishPeopleCoverBtn_, kAvatarSide / 2, ui::Color::whiteColor());
    // The handlers hold the view weakly, since the view owns the buttons and a strong reference
    // would form a cycle.
    FeedViewSupport::onTap(publishPeopleCoverBtn_, weakSelf<FriendDynamicTableSectionHeaderView>(),
                           &FriendDynamicTableSectionHeaderView::publishPeopleCoverClicked);
    FeedViewSupport::onTap(moreActionBtn_, weakSelf<FriendDynamicTableSectionHeaderView>(),
                           &FriendDynamicTableSectionHeaderView::publishContentMoreClicked);
    FeedViewSupport::onTap(publishContentBtn_, weakSelf<FriendDynamicTableSectionHeaderView>(),
                           &FriendDynamicTableSectionHeaderView::publishPeopleContentClicked);
}

// A null post still updates the more button, but the name, pictures and text stay as they were.
void FriendDynamicTableSectionHeaderView::setContentModel(const std::shared_ptr<DynamicContentModel>& post) {
    FriendDynamicSectionView::setContentModel(post);
    moreActionBtn_->setHidden(isDynamicDetail_);
    moreActionBtn_->setSelected(false);
    if (!post) return;
    FeedViewSupport::loadButtonImage(publishPeopleCoverBtn_, post->avatar);
    publishPeopleNameLabel_->setText(StringHelpers::checkValidity(post->nickname));
    // Name, sex and age badge, noble badge: one line, each after the one before.
    auto nameFrame = publishPeopleNameLabel_->frame();
    // A long nickname is cut at half the header's width, which leaves room for the badges. At
    // width 375 the limit is 187.5; a name measuring 90 ends at x 153, so the next badge starts at
    // 159.
    nameFrame.size.width = std::min(publishPeopleNameLabel_->sizeThatFits({}).width, frame().width() / 2);
    publishPeopleNameLabel_->setFrame(nameFrame);
    auto badge = SexAgeBadge::getAddImageUserSex(post->gender, post->age);
    publishPeopleSexImageV_->setImage(badge);
    // Without a badge image the width is 0 but the 6 point gap remains, so the noble badge then
    // starts 12 after the name.
    publishPeopleSexImageV_->setFrame({nameFrame.maxX() + 6, 12, badge ? badge->size().width : 0, 18});
    publishContentBtn_->setTitle(post->title, ui::ControlState::Normal);
    auto textFrame = publishContentBtn_->frame();
    // The post supplies its own text height; the button keeps its top at 41 and grows downwards.
    textFrame.size.height = post->textHeight();
    publishContentBtn_->setFrame(textFrame);
    auto noble = BadgeImages::getUserGuiZhuImage(post->guizhu);
    publishUserStateImageV_->setImage(noble);
    publishUserStateImageV_->setHidden(!noble);
    // This reads the sex badge's frame, so that frame must be set first.
    publishUserStateImageV_->setFrame({publishPeopleSexImageV_->frame().maxX() + 6, 12, noble ? 40.0 : 0.0, 18});
}

void FriendDynamicTableSectionHeaderView::publishPeopleCoverClicked() {
    if (auto host = delegate()) host->headerViewWithClickedCoverInIndexPath(*this, index());
}

void FriendDynamicTableSectionHeaderView::publishContentMoreClicked() {
    if (auto host = delegate()) host->headerViewWithClickedMoreInIndexPath(*this, index());
}

// A tap on the text plays the video when the post has a playable one, and otherwise counts as a
// tap on the text. For index 3 the video call gets IndexPath{3, 0}.
void FriendDynamicTableSectionHeaderView::publishPeopleContentClicked() {
    auto host = delegate();
    if (!host || !contentModel()) return;
    if (contentModel()->hasPlayableVideo()) {
        host->playTheVideoAtIndexPath(ui::IndexPath{static_cast<int>(index()), 0});
    } else {
        host->headerViewWithClickedTextInIndexPath(*this, index());
    }
}

}  // namespace vyx
