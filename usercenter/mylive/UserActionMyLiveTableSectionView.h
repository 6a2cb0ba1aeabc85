#pragma once
// The header of a month in "我的直播": the month's caption ("date") on the left and its total
// broadcast time ("%@天%@时%@分%@秒") on the right, the screen's width and 41 pt high.
//
//   auto header = UserActionMyLiveTableSectionView::create();
//   header->setMonth(month["month"]);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/core/Json.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserActionMyLiveTableSectionView : public BasisView {
public:
    static constexpr double kHeight = 41;

    // The screen's width, kHeight high.
    static std::shared_ptr<UserActionMyLiveTableSectionView> create();
    UserActionMyLiveTableSectionView();

    const std::shared_ptr<ui::Label>& monthLabel() const { return monthLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    const core::Json& month() const { return month_; }
    void setMonth(const core::Json& month);

    // Puts the labels in; create() does it.
    void initializeUserInterface() override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> monthLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    core::Json month_;
};

}  // namespace vyx
