#pragma once
// The shared user row of every user list (fans, follows, guards, room admins, the blacklist,
// the user search, the room's online users): on a white panel the user's round picture (a
// random colour until it arrives), the nickname, the sex-and-age badge, the noble badge and
// the signature line ("TA好像什么都没有说过.." when there is none). It takes a UserListModel
// or a room's JoinUserModel; any other record changes nothing. The list sets the row height
// (80 in the user lists).
//
//   auto row = BasisTableCell::nibCellWithTableView<UserActionUserListTableCell>(&table);
//   row->parseEntity(users[indexPath.row]);
//
// Threading: main thread only; the picture arrives later on the main queue.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserActionUserListTableCell : public BasisTableCell {
public:
    inline static constexpr const char* kNoSignature = "TA好像什么都没有说过..";

    explicit UserActionUserListTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                         std::string reuseIdentifier = {});

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::Button>& userCoverBtn() const { return userCoverBtn_; }
    const std::shared_ptr<ui::Button>& userNameBtn() const { return userNameBtn_; }
    // The sex-and-age badge.
    const std::shared_ptr<ui::ImageView>& userLevelBackgroundImageV() const { return userLevelBackgroundImageV_; }
    // The noble badge.
    const std::shared_ptr<ui::ImageView>& userStateImageV() const { return userStateImageV_; }
    const std::shared_ptr<ui::Label>& userDescLabel() const { return userDescLabel_; }

    void parseEntity(const core::ObjectPtr& entity) override;

protected:
    void layoutSubviews() override;

private:
    template <class User>
    void fill(const User& user);
    // The picture arrives later; a row reused meanwhile keeps only its newest one.
    void loadAvatar(const std::string& url);

    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::Button> userCoverBtn_;
    std::shared_ptr<ui::Button> userNameBtn_;
    std::shared_ptr<ui::ImageView> userLevelBackgroundImageV_;
    std::shared_ptr<ui::ImageView> userStateImageV_;
    std::shared_ptr<ui::Label> userDescLabel_;
    std::string avatarURL_;
};

}  // namespace vyx
