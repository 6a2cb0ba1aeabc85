#pragma once
// One row of the profile editor: the title on the left, the value (or, on the 80 pt avatar
// row, the avatar picture with white rounded corners) on the right, and the arrow unless the
// row hides it.
//
//   auto cell = BasisTableCell::nibCellWithTableView<EditUserInfoTableCell>(&tableView);
//   cell->parseEntity(row);   // a row dictionary of EditUserInfoVC
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class EditUserInfoTableCell : public BasisTableCell {
public:
    static constexpr double kArrowWidth = 18;
    static constexpr double kAvatarRowHeight = 80;
    static constexpr double kAvatarSide = 50;

    explicit EditUserInfoTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                   std::string reuseIdentifier = {});

    using BasisTableCell::parseEntity;
    void parseEntity(const core::Json& row);

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<ui::Button>& moreBtn() const { return moreBtn_; }
    double moreBtn_Width() const { return moreBtnWidth_; }
    const std::shared_ptr<ui::ImageView>& coverImageV() const { return coverImageV_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> titleLabel_ = ui::Label::create();
    std::shared_ptr<ui::Label> subtitleLabel_ = ui::Label::create();
    std::shared_ptr<ui::Button> moreBtn_ = ui::Button::create(ui::ButtonType::Custom);
    double moreBtnWidth_ = kArrowWidth;
    std::shared_ptr<ui::ImageView> coverImageV_ = ui::ImageView::create();
};

}  // namespace vyx
