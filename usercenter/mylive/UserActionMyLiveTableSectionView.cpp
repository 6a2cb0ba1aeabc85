/*
 * Heads a month with its caption and total time. create() gives a complete header: it makes the
 * view, sizes it to the screen and then adds the labels, which the constructor only styles.
 * setMonth fills both texts from one record, and layoutSubviews splits the width inside the
 * margins between the two labels.
 */
#include "usercenter/mylive/UserActionMyLiveTableSectionView.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "usercenter/mylive/LiveDuration.h"

namespace vyx {

namespace user_action_my_live_table_section_view_cpp {
constexpr double kMargin = 15;
}  // namespace user_action_my_live_table_section_view_cpp

std::shared_ptr<UserActionMyLiveTableSectionView> UserActionMyLiveTableSectionView::create() {
    auto header = std::make_shared<UserActionMyLiveTableSectionView>();
    header->setFrame({0, 0, ui::Screen::mainScreen().bounds().width(), kHeight});
    // Runs once make_shared has returned, because no shared_ptr owns the view while its
    // constructor is still running.
    header->initializeUserInterface();
    return header;
}

UserActionMyLiveTableSectionView::UserActionMyLiveTableSectionView()
    : monthLabel_(ui::Label::create()), timeLabel_(ui::Label::create()) {
    setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    monthLabel_->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    monthLabel_->setTextColor(HexString::colorWithHexString("333333"));
    timeLabel_->setFont(ui::Font::systemFont(13));
    timeLabel_->setTextColor(HexString::colorWithHexString("999999"));
    timeLabel_->setTextAlignment(ui::TextAlignment::Right);
}

void UserActionMyLiveTableSectionView::initializeUserInterface() {
    addSubview(monthLabel_);
    addSubview(timeLabel_);
}

void UserActionMyLiveTableSectionView::layoutSubviews() {
    using user_action_my_live_table_section_view_cpp::kMargin;
    BasisView::layoutSubviews();
    const auto size = bounds().size;
    const double half = (size.width - 2 * kMargin) / 2;
    monthLabel_->setFrame({kMargin, 0, half, size.height});
    timeLabel_->setFrame({kMargin + half, 0, half, size.height});
}

void UserActionMyLiveTableSectionView::setMonth(const core::Json& month) {
    // The header keeps its own copy, so month() stays valid after the caller's record is gone.
    month_ = month;
    timeLabel_->setText(LiveDuration::daysHoursMinutesSeconds(month));
    monthLabel_->setText(LiveDuration::shown(month, "date"));
}

}  // namespace vyx
