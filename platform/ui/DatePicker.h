#pragma once
// A date picker in date mode: three wheels (year, month, day) of the days 1900-01-01 to
// 2100-12-31 in its time zone. The user spins a wheel (PickerView.h) and the picker sends
// ValueChanged with the new date; the time of day stays as it was, and a day past the end
// of the new month becomes that month's last day. setDate from code sends nothing.
//
//   auto picker = DatePicker::create({0, 44, 375, 176});
//   picker->setLocale("zh_CN");                       // wheels read "2026年", "12月", "31日"
//   picker->setTimeZone(8 * 3600);                    // the days of UTC+8 on any host
//   picker->addTarget(owner, [](Control& p) { ... }, ControlEvent::ValueChanged);
//
// Without a time zone the host's local zone is used, with its offset at the shown date.
// Locales starting with "zh" show the Chinese year, month and day words; others numbers only.
// Make it with create(): the wheels are wired to the picker there.
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/CivilDate.h"
#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"

namespace vyx::ui {

enum class DatePickerMode { Date };

class DatePicker : public Control, public PickerViewDataSource, public PickerViewDelegate {
public:
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2100;

    static std::shared_ptr<DatePicker> create(const Rect& frame = {});
    explicit DatePicker(const Rect& frame = {});

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode) { mode_ = mode; }
    const std::string& locale() const { return locale_; }
    void setLocale(const std::string& locale);
    // Seconds east of UTC; none for the host's zone.
    const std::optional<int>& timeZone() const { return timeZone_; }
    void setTimeZone(std::optional<int> secondsFromGMT);

    // Seconds since 1970.
    double date() const { return date_; }
    void setDate(double seconds, bool animated = false);
    // The shown day, in the picker's zone.
    core::CivilDate components() const;

    const std::shared_ptr<PickerView>& wheels() const { return wheels_; }

    int numberOfComponentsInPickerView(PickerView&) override { return 3; }
    int numberOfRowsInComponent(PickerView&, int component) override;
    std::string titleForRow(PickerView&, int row, int component) override;
    void didSelectRow(PickerView&, int row, int component) override;

protected:
    void layoutSubviews() override;

private:
    int offsetAt(double seconds) const;
    void showDate();

    DatePickerMode mode_ = DatePickerMode::Date;
    std::string locale_;
    std::optional<int> timeZone_;
    double date_ = 0;
    std::shared_ptr<PickerView> wheels_ = PickerView::create();
};

}  // namespace vyx::ui
