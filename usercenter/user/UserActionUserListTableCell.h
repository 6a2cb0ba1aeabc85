#pragma once
// The shared user row, in its first form: the user's round picture (a random colour until it
// arrives), nickname, sex-and-age badge, noble badge and signature. The user lists of the
// user centre give it its full look later.
//
//   auto row = BasisTableCell::nibCellWithTableView<UserActionUserListTableCell>(&table);
//   row->parseEntity(users[indexPath.row]);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserActionUserListTableCell : public BasisTableCell {
public:
    explicit UserActionUserListTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                         std::string reuseIdentifier = {});

    const std::shared_ptr<ui::ImageView>& avatarImageV() const { return avatarImageV_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::ImageView>& userSexImageV() const { return userSexImageV_; }
    const std::shared_ptr<ui::ImageView>& userGuiZhuImageV() const { return userGuiZhuImageV_; }
    const std::shared_ptr<ui::Label>& userSignLabel() const { return userSignLabel_; }

    // Takes a UserListModel or a room's JoinUserModel; any other record is only kept.
    void parseEntity(const core::ObjectPtr& entity) override;

protected:
    void layoutSubviews() override;

private:
    template <class User>
    void fill(const User& user);
    // The picture arrives later; a row reused meanwhile keeps only its newest one.
    void loadAvatar(const std::string& url);

    std::shared_ptr<ui::ImageView> avatarImageV_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::ImageView> userSexImageV_;
    std::shared_ptr<ui::ImageView> userGuiZhuImageV_;
    std::shared_ptr<ui::Label> userSignLabel_;
    std::string avatarURL_;
};

}  // namespace vyx
