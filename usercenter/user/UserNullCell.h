#pragma once
// The row a user list shows in place of an empty section ("暂无"); it takes no taps.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserNullCell : public BasisTableCell {
public:
    explicit UserNullCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                          std::string reuseIdentifier = {});

    const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> tipLabel_ = ui::Label::create();
};

}  // namespace vyx
