#pragma once
// A broadcast day in "我的直播": the day's caption ("today") on the left, its broadcast time
// ("%@时%@分%@秒") on the right, on a white row 50 pt high.
//
//   auto row = BasisTableCell::nibCellWithTableView<UserActionMyLiveCell>(&table);
//   row->parseEntity(day);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "platform/core/Json.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserActionMyLiveCell : public BasisTableCell {
public:
    explicit UserActionMyLiveCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                  std::string reuseIdentifier = {});

    const std::shared_ptr<ui::Label>& monthLabel() const { return monthLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }

    using BasisTableCell::parseEntity;
    // Fills the row from a day of the records reply.
    void parseEntity(const core::Json& day);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> monthLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
};

}  // namespace vyx
