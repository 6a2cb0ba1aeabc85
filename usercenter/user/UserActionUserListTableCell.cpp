/*
 * Creates the row's views once in the constructor, fills them from a record in parseEntity and
 * places them in layoutSubviews. A record goes through a cast to one of two user types into fill,
 * which sets every view that shows user data, so a reused row keeps nothing of the user before.
 * Filling ends with a layout request, because the badge picture it sets decides where the badge
 * beside it starts. avatarURL_ ties loadAvatar to its late answer: the picture is shown only while
 * the row still wants that address.
 */
#include "usercenter/user/UserActionUserListTableCell.h"

#include <initializer_list>

#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/records/JoinUserModel.h"
#include "platform/ui/Font.h"
#include "platform/ui/RemoteImageLoader.h"
#include "usercenter/user/UserListModel.h"

namespace vyx {

namespace user_action_user_list_table_cell_cpp {
constexpr double kAvatarSide = 50;
constexpr double kMargin = 15;
// The left edge shared by the name, the badges and the signature: 15 + 50 + 10 = 75.
constexpr double kTextLeft = kMargin + kAvatarSide + 10;
constexpr double kBadgeWidth = 35;
constexpr double kBadgeHeight = 18;
// The grey of the list shows through between the panels, in place of separators.
constexpr double kPanelGap = 1;
}  // namespace user_action_user_list_table_cell_cpp

UserActionUserListTableCell::UserActionUserListTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)),
      bView_(ui::View::create()),
      userCoverBtn_(ui::Button::create()),
      userNameBtn_(ui::Button::create()),
      userLevelBackgroundImageV_(ui::ImageView::create()),
      userStateImageV_(ui::ImageView::create()),
      userDescLabel_(ui::Label::create()) {
    using namespace user_action_user_list_table_cell_cpp;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The cell and its content view both have to be clear, or they would cover the list's grey in
    // the strip that bView_ leaves free.
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    bView_->setBackgroundColor(ui::Color::whiteColor());
    // The picture and the name are buttons only for their look: a tap anywhere is the row's.
    userCoverBtn_->setUserInteractionEnabled(false);
    userNameBtn_->setUserInteractionEnabled(false);
    userCoverBtn_->setFrame({kMargin, kMargin, kAvatarSide, kAvatarSide});
    // The picture's view first, so that the rounded corners lie over it.
    userCoverBtn_->imageView();
    // Half of 50 gives a radius of 25, a full circle. The corners are painted in the panel's
    // white, so another panel colour needs the same change here.
    Corners::cutCornerWithRadius(userCoverBtn_, kAvatarSide / 2, ui::Color::whiteColor());
    userNameBtn_->setTitleFont(ui::Font::systemFont(15));
    userNameBtn_->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    userNameBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    userDescLabel_->setFont(ui::Font::systemFont(12));
    userDescLabel_->setTextColor(HexString::colorWithHexString("999999"));
    contentView()->addSubview(bView_);
    for (const auto& view : std::initializer_list<ui::ViewPtr>{userCoverBtn_, userNameBtn_, userLevelBackgroundImageV_,
                                                               userStateImageV_, userDescLabel_}) {
        bView_->addSubview(view);
    }
}

void UserActionUserListTableCell::layoutSubviews() {
    using namespace user_action_user_list_table_cell_cpp;
    BasisTableCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    // A row of 80 gives a panel of 79 and one point of grey below it.
    bView_->setFrame({0, 0, bounds.size.width, bounds.size.height - kPanelGap});
    const double textWidth = bounds.size.width - kTextLeft - kMargin;
    userNameBtn_->setFrame({kTextLeft, 10, textWidth, 22});
    // The sex badge is as wide as its picture: narrower without an age.
    const auto badge = userLevelBackgroundImageV_->image();
    // Before the first fill there is no picture, so the fixed 35 applies and the noble badge
    // starts at 75 + 35 + 5 = 115; a picture 20 wide would move it to 100.
    const double badgeWidth = badge ? badge->size().width : kBadgeWidth;
    userLevelBackgroundImageV_->setFrame({kTextLeft, 34, badgeWidth, kBadgeHeight});
    userStateImageV_->setFrame({kTextLeft + badgeWidth + 5, 34, kBadgeHeight, kBadgeHeight});
    userDescLabel_->setFrame({kTextLeft, 55, textWidth, 16});
}

void UserActionUserListTableCell::parseEntity(const core::ObjectPtr& entity) {
    BasisTableCell::parseEntity(entity);
    // A null record fails both casts as well, so the views keep what they show, although the base
    // class has already been given it.
    if (auto user = std::dynamic_pointer_cast<UserListModel>(entity)) return fill(*user);
    if (auto user = std::dynamic_pointer_cast<JoinUserModel>(entity)) return fill(*user);
}

// User lists and the room's seats send the same user fields.
template <class User>
void UserActionUserListTableCell::fill(const User& user) {
    loadAvatar(user.avatar);
    userNameBtn_->setTitle(StringHelpers::checkValidity(user.nickname), ui::ControlState::Normal);
    userLevelBackgroundImageV_->setImage(SexAgeBadge::getAddImageUserSex(user.gender, user.age));
    // A user without a usable noble picture gives a null image here, which also clears the badge
    // left by the row's former user.
    userStateImageV_->setImage(BadgeImages::getUserGuiZhuImage(user.guizhu));
    userDescLabel_->setText(StringHelpers::checkValidityWithReplace(user.gxqm, kNoSignature));
    setNeedsLayout();
}

void UserActionUserListTableCell::loadAvatar(const std::string& url) {
    // Stored before the early return below, so that a user without a picture also makes any answer
    // still on its way for the former user stale.
    avatarURL_ = url;
    // Set before the request starts: it removes the former user's picture at once, and it stays if
    // there is no address or the load brings no image.
    userCoverBtn_->setImage(CutHelp::getRandomColorPlaceholderImage(), ui::ControlState::Normal);
    if (url.empty()) return;
    auto weak = weakSelf<UserActionUserListTableCell>();
    // The completion holds the row weakly, so a slow load does not keep a discarded row alive.
    ui::RemoteImageLoader::shared()->loadFor(weak, url, [weak, url](ui::ImagePtr image) {
        auto self = weak.lock();
        if (self && image && self->avatarURL_ == url) self->userCoverBtn_->setImage(image, ui::ControlState::Normal);
    });
}

}  // namespace vyx
