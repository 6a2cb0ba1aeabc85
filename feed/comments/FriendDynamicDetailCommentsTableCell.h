#pragma once
// One comment under a post on the detail page: the commenter's avatar, name, sex and age
// badge and noble badge, the comment as typed, and its time.
//
//   auto cell = BasisTableCell::nibCellWithTableView<FriendDynamicDetailCommentsTableCell>(&table);
//   cell->parseEntity(comment);   // a DynamicCommentListModel
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisTableCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class FriendDynamicDetailCommentsTableCell : public BasisTableCell {
public:
    explicit FriendDynamicDetailCommentsTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                                  std::string reuseIdentifier = {});

    void parseEntity(const core::ObjectPtr& entity) override;

    const ui::ViewPtr& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& coverImageV() const { return coverImageV_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::ImageView>& sexImageV() const { return sexImageV_; }
    // The noble badge, despite its name.
    const std::shared_ptr<ui::ImageView>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }

private:
    ui::ViewPtr bView_;
    std::shared_ptr<ui::ImageView> coverImageV_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::ImageView> sexImageV_;
    std::shared_ptr<ui::ImageView> statusLabel_;
    std::shared_ptr<ui::Label> contentLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
};

}  // namespace vyx
