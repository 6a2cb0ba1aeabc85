#pragma once
// One row of the bills page: the record's kind and time on the left, its amount on the
// right. The page fills nothing yet, so every row shows the layout's sample record.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisTableCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserActionAccountDetailTableCell : public BasisTableCell {
public:
    explicit UserActionAccountDetailTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                              std::string reuseIdentifier = {});

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::Label>& detailTypeLabel() const { return detailTypeLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ui::Button>& priceNumBtn() const { return priceNumBtn_; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::Label> detailTypeLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ui::Button> priceNumBtn_;
};

}  // namespace vyx
