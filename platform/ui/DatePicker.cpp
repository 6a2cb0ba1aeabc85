/*
 * Converts one stored instant into three wheel positions and back. The locale, zone and date
 * setters store their value and end in showDate, which works out the civil day in the active zone
 * and selects its rows. A wheel pick runs the other way: the row replaces one part of the day, the
 * day becomes an instant again, and setDate shows it.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/core/Clock.h"

namespace vyx::ui {
namespace date_picker_cpp {
constexpr int64_t kDay = 86400;
enum Wheel { kYearWheel = 0, kMonthWheel = 1, kDayWheel = 2 };
}  // namespace date_picker_cpp

// The wheels are wired here because they take the picker as a shared pointer, which does not exist
// yet inside the constructor. setDate comes last since it already reloads them.
std::shared_ptr<DatePicker> DatePicker::create(const Rect& frame) {
    auto picker = std::make_shared<DatePicker>(frame);
    picker->wheels_->setDataSource(picker);
    picker->wheels_->setDelegate(picker);
    picker->addSubview(picker->wheels_);
    picker->setDate(core::Clock::wallTime());
    return picker;
}

DatePicker::DatePicker(const Rect& frame) : Control(frame) {}

void DatePicker::setLocale(const std::string& locale) {
    locale_ = locale;
    showDate();
}

void DatePicker::setTimeZone(std::optional<int> secondsFromGMT) {
    timeZone_ = secondsFromGMT;
    showDate();
}

void DatePicker::setDate(double seconds, bool) {
    date_ = seconds;
    showDate();
}

int DatePicker::offsetAt(double seconds) const {
    if (timeZone_) return *timeZone_;
    // floor rounds instants before 1970 down as well: -0.5 becomes -1, where a plain cast would
    // give 0.
    const std::time_t at = static_cast<std::time_t>(std::floor(seconds));
    std::tm local{};
    localtime_r(&at, &local);
    return static_cast<int>(local.tm_gmtoff);
}

core::CivilDate DatePicker::components() const {
    // Shifting by the offset before the floor division makes days break at local midnight:
    // 1798646400 plus 28800 is exactly day 20818, 2026-12-31 in UTC+8.
    const auto local = static_cast<int64_t>(std::floor(date_)) + offsetAt(date_);
    return core::civilFromDays(core::floorDiv(local, date_picker_cpp::kDay));
}

void DatePicker::showDate() {
    using namespace date_picker_cpp;
    const auto day = components();
    // The day wheel's row count follows the month of date_, so the reload comes before a row is
    // selected.
    wheels_->reloadAllComponents();
    wheels_->selectRow(day.year - kFirstYear, kYearWheel);
    wheels_->selectRow(day.month - 1, kMonthWheel);
    wheels_->selectRow(day.day - 1, kDayWheel);
}

int DatePicker::numberOfRowsInComponent(PickerView&, int component) {
    using namespace date_picker_cpp;
    if (component == kYearWheel) return kLastYear - kFirstYear + 1;
    if (component == kMonthWheel) return 12;
    const auto day = components();
    return core::daysInMonth(day.year, day.month);
}

std::string DatePicker::titleForRow(PickerView&, int row, int component) {
    static constexpr const char* kChineseWords[] = {"年", "月", "日"};
    const int number = component == date_picker_cpp::kYearWheel ? kFirstYear + row : row + 1;
    std::string title = std::to_string(number);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (locale_.rfind("zh", 0) == 0 && component >= 0 && component < 3) title += kChineseWords[component];
    return title;
}

// The picked wheel changes its part of the day; the time of day is kept.
void DatePicker::didSelectRow(PickerView&, int row, int component) {
    using namespace date_picker_cpp;
    auto day = components();
    if (component == kYearWheel) day.year = kFirstYear + row;
    if (component == kMonthWheel) day.month = row + 1;
    if (component == kDayWheel) day.day = row + 1;
    day.day = std::min(day.day, core::daysInMonth(day.year, day.month));
    const int offset = offsetAt(date_);
    const double local = date_ + offset;
    // Subtracting the start of the local day leaves the time of day with its fraction, 55800 for
    // 15:30.
    const double timeOfDay = local - static_cast<double>(core::floorDiv(static_cast<int64_t>(std::floor(local)), kDay) * kDay);
    setDate(static_cast<double>(core::daysFromCivil(day) * kDay - offset) + timeOfDay);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void DatePicker::layoutSubviews() { wheels_->setFrame(bounds()); }

}  // namespace vyx::ui
