#include "usercenter/user/UserActionUserListTableCell.h"

#include <initializer_list>

#include "foundation/helpers/BadgeImages.h"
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
constexpr const char* kNoSignature = "TA好像什么都没有说过...";
constexpr double kAvatarSide = 50;
constexpr double kMargin = 15;
constexpr double kTextLeft = kMargin + kAvatarSide + 10;
constexpr double kBadgeWidth = 35;
constexpr double kBadgeHeight = 18;
}  // namespace user_action_user_list_table_cell_cpp

UserActionUserListTableCell::UserActionUserListTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)),
      avatarImageV_(ui::ImageView::create()),
      nameLabel_(ui::Label::create()),
      userSexImageV_(ui::ImageView::create()),
      userGuiZhuImageV_(ui::ImageView::create()),
      userSignLabel_(ui::Label::create()) {
    using namespace user_action_user_list_table_cell_cpp;
    avatarImageV_->layer()->setCornerRadius(kAvatarSide / 2);
    avatarImageV_->setClipsToBounds(true);
    nameLabel_->setFont(ui::Font::systemFont(15));
    nameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    userSignLabel_->setFont(ui::Font::systemFont(12));
    userSignLabel_->setTextColor(HexString::colorWithHexString("999999"));
    for (const auto& view : std::initializer_list<ui::ViewPtr>{avatarImageV_, nameLabel_, userSexImageV_,
                                                               userGuiZhuImageV_, userSignLabel_}) {
        contentView()->addSubview(view);
    }
}

void UserActionUserListTableCell::layoutSubviews() {
    using namespace user_action_user_list_table_cell_cpp;
    BasisTableCell::layoutSubviews();
    const double textWidth = contentView()->bounds().size.width - kTextLeft - kMargin;
    avatarImageV_->setFrame({kMargin, kMargin, kAvatarSide, kAvatarSide});
    nameLabel_->setFrame({kTextLeft, 10, textWidth, 22});
    userSexImageV_->setFrame({kTextLeft, 34, kBadgeWidth, kBadgeHeight});
    userGuiZhuImageV_->setFrame({kTextLeft + kBadgeWidth + 5, 34, kBadgeHeight, kBadgeHeight});
    userSignLabel_->setFrame({kTextLeft, 55, textWidth, 16});
}

void UserActionUserListTableCell::parseEntity(const core::ObjectPtr& entity) {
    BasisTableCell::parseEntity(entity);
    if (auto user = std::dynamic_pointer_cast<UserListModel>(entity)) return fill(*user);
    if (auto user = std::dynamic_pointer_cast<JoinUserModel>(entity)) return fill(*user);
}

// User lists and the room's seats send the same user fields.
template <class User>
void UserActionUserListTableCell::fill(const User& user) {
    loadAvatar(user.avatar);
    nameLabel_->setText(user.nickname);
    userSexImageV_->setImage(SexAgeBadge::getAddImageUserSex(user.gender, user.age));
    userGuiZhuImageV_->setImage(BadgeImages::getUserGuiZhuImage(user.guizhu));
    userSignLabel_->setText(
        StringHelpers::checkValidityWithReplace(user.gxqm, user_action_user_list_table_cell_cpp::kNoSignature));
}

void UserActionUserListTableCell::loadAvatar(const std::string& url) {
    avatarURL_ = url;
    avatarImageV_->setImage(CutHelp::getRandomColorPlaceholderImage());
    if (url.empty()) return;
    ui::RemoteImageLoader::shared()->load(url, [weak = weakSelf<UserActionUserListTableCell>(), url](ui::ImagePtr image) {
        auto self = weak.lock();
        if (self && image && self->avatarURL_ == url) self->avatarImageV_->setImage(image);
    });
}

}  // namespace vyx
