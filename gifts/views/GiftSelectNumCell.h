#pragma once
// One row of a number list: a single button whose tag is the row and whose title is the
// number the row offers. The gift panel's count list and the PK length picker use it; the
// owner sets the tag and title and attaches its own action to the button.
//
//   auto cell = BasisTableCell::nibCellWithTableView<GiftSelectNumCell>(&table);
//   cell->titleBtn()->setTag(row);
//   cell->titleBtn()->setTitle(std::to_string(row + 1), ui::ControlState::Normal);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/ui/Button.h"

namespace vyx {

class GiftSelectNumCell : public BasisTableCell {
public:
    explicit GiftSelectNumCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                               std::string reuseIdentifier = {});

    const std::shared_ptr<ui::Button>& titleBtn() const { return titleBtn_; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Button> titleBtn_;
};

}  // namespace vyx
