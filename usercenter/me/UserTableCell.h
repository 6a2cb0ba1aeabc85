#pragma once
// One row of the me screen's menu: icon, title, grey text at the right end, the balance
// mark, and a strip of up to three avatars of the ranking row's top spenders or fans.
//
//   auto row = BasisTableCell::nibCellWithTableView<UserTableCell>(&table);
//   row->parseEntity(menu[section][row]);   // a menu row: UserMenu.h
//
// An entry list of more than three fills the three avatars with the first three.
//
// Threading: main thread only.

#include <array>
#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/core/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserTableCell : public BasisTableCell {
public:
    explicit UserTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});

    using BasisTableCell::parseEntity;
    void parseEntity(const core::Json& row);

    const std::shared_ptr<ui::ImageView>& tipicImageV() const { return tipicImageV_; }
    const std::shared_ptr<ui::Label>& tipicNameLabel() const { return tipicNameLabel_; }
    const std::shared_ptr<ui::Label>& grayLabel() const { return grayLabel_; }
    const std::shared_ptr<ui::ImageView>& blanceTipicImageV() const { return blanceTipicImageV_; }
    const std::shared_ptr<ui::View>& tyrantSuperView() const { return tyrantSuperView_; }
    const std::array<std::shared_ptr<ui::ImageView>, 3>& tyrantImageVArr() const { return tyrantImageVArr_; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> tipicImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Label> tipicNameLabel_ = ui::Label::create();
    std::shared_ptr<ui::Label> grayLabel_ = ui::Label::create();
    std::shared_ptr<ui::ImageView> blanceTipicImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::View> tyrantSuperView_ = ui::View::create();
    std::array<std::shared_ptr<ui::ImageView>, 3> tyrantImageVArr_ = {ui::ImageView::create(), ui::ImageView::create(),
                                                                      ui::ImageView::create()};
};

}  // namespace vyx
