/*
 * Drives the date picker with simulated drags and checks the resulting day, the length of the day
 * wheel and the number of ValueChanged events. The second test swaps the host's time zone to show
 * when it matters and when it does not. Layout runs after the picker is added and after each drag,
 * so that wheel frames are settled before the next touch.
 */
#include "platform/ui/DatePicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "testing/HostZone.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::date_picker_test_cpp {

constexpr int kUTC8 = 8 * 3600;

class DatePickerTest : public testing::AppTest {
protected:
    void SetUp() override {
        testing::AppTest::SetUp();
        root->addSubview(picker);
        picker->addTarget(nullptr, [this](Control&) { ++changes; }, ControlEvent::ValueChanged);
        root->layoutIfNeeded();
    }
    // Drags the wheel (0 year, 1 month, 2 day) by `rows` rows of the finger.
    void spin(int wheel, int rows) {
        // Three wheels share 375, so each is 125 wide and x becomes 60, 185 or 310, near a wheel's
        // middle; y starts at half the height of 220.
        const double x = 125.0 * wheel + 60;
        // Negative rows drag upwards and bring later values: -1 on the month wheel turns January
        // into February.
        input::drag(picker, {x, 110}, {x, 110 + rows * PickerView::kRowHeight});
        root->layoutIfNeeded();
    }

    std::shared_ptr<View> root = View::create({0, 0, 375, 400});
    std::shared_ptr<DatePicker> picker = DatePicker::create({0, 0, 375, 220});
    int changes = 0;
};

TEST_F(DatePickerTest, SpinningAWheelChangesThatPartKeepsTheTimeAndFitsTheDayToTheMonth) {
    picker->setTimeZone(kUTC8);
    picker->setDate(1769844600);  // 2026-01-31 15:30 in UTC+8
    EXPECT_EQ(changes, 0) << "setDate from code";
    ASSERT_EQ(picker->components(), (core::CivilDate{2026, 1, 31}));
    struct Case {
        const char* what;
        int wheel, rows;
        core::CivilDate shown;
        int days;
    };
    // The cases build on each other, since the picker is not reset between them. The third drags
    // five rows from day 28 but stops at 29, the wheel's last row, and that 29 then carries into
    // December.
    const std::vector<Case> cases = {
        {"a month on: 31 January becomes the last day of February", 1, -1, {2026, 2, 28}, 28},
        {"back a year to a leap year's February", 0, 2, {2024, 2, 28}, 29},
        {"the day wheel to its end", 2, -5, {2024, 2, 29}, 29},
        {"December", 1, -10, {2024, 12, 29}, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = changes;
        spin(c.wheel, c.rows);
        EXPECT_EQ(changes, before + 1);
        EXPECT_EQ(picker->components(), c.shown);
        EXPECT_EQ(picker->wheels()->numberOfRowsInComponent(2), c.days);
        const int64_t local = static_cast<int64_t>(picker->date()) + kUTC8;
        EXPECT_EQ(local % 86400, 15 * 3600 + 30 * 60) << "the time of day stays";
    }
}

TEST_F(DatePickerTest, AFixedZoneShowsTheSameDayWhateverTheHostZoneAndTheLocaleNamesTheWheels) {
    picker->setLocale("zh_CN");
    picker->setTimeZone(kUTC8);
    for (const char* zone : {"UTC", "America/New_York", "Asia/Tokyo"}) {
        SCOPED_TRACE(zone);
        vyx::testing::HostZone host(zone);
        // The same instant is 11:00 on the 30th in New York and 01:00 on the 31st in Tokyo, so a
        // picker that consulted the host would fail in the New York pass.
        picker->setDate(1798646400);  // 2026-12-31 00:00 UTC+8, still the 30th in New York
        EXPECT_EQ(picker->components(), (core::CivilDate{2026, 12, 31}));
    }
    const auto& wheels = picker->wheels();
    EXPECT_EQ(wheels->titleForRow(wheels->selectedRowInComponent(0), 0), "2026年");
    EXPECT_EQ(wheels->titleForRow(wheels->selectedRowInComponent(1), 1), "12月");
    EXPECT_EQ(wheels->titleForRow(wheels->selectedRowInComponent(2), 2), "31日");
    picker->setLocale("en_US");
    EXPECT_EQ(picker->wheels()->titleForRow(0, 0), "1900");

    // The host zone changes before the fixed zone is dropped, because setTimeZone shows the date
    // again at once and reads the host's offset then.
    vyx::testing::HostZone newYork("America/New_York");
    picker->setTimeZone(std::nullopt);
    EXPECT_EQ(picker->components(), (core::CivilDate{2026, 12, 30})) << "without a zone the host's";
}

}  // namespace vyx::ui::date_picker_test_cpp
