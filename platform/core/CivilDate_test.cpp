/*
 * Checks the date conversions in both directions against fixed day counts, and the month lengths
 * against the leap-year rule.
 */
#include "platform/core/CivilDate.h"

#include <gtest/gtest.h>

#include <vector>

namespace vyx::core::civil_date_test_cpp {

TEST(CivilDateTest, DaysAndDatesAgreeAcrossLeapYearsAndBefore1970) {
    struct Case {
        CivilDate date;
        int64_t days;
    };
    // 1900-01-01 and 1900-03-01 lie 59 days apart, as 1900 has no leap day; 2000-02-29 exists and
    // directly precedes 2000-03-01.
    const std::vector<Case> cases = {
        {{1970, 1, 1}, 0},        {{1969, 12, 31}, -1},     {{2000, 2, 29}, 11016},
        {{2000, 3, 1}, 11017},    {{1900, 3, 1}, -25508},   {{2026, 12, 31}, 20818},
        {{2100, 12, 31}, 47846},  {{1900, 1, 1}, -25567},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(daysFromCivil(c.date), c.days);
        EXPECT_EQ(civilFromDays(c.days), c.date);
    }
    EXPECT_EQ(floorDiv(-1, 86400), -1);
    EXPECT_EQ(floorDiv(86399, 86400), 0);
}

TEST(CivilDateTest, MonthLengthsFollowTheLeapYearRule) {
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2026, 4), 30);
    EXPECT_EQ(daysInMonth(2026, 12), 31);
    // A month outside 1 to 12 gives 0.
    EXPECT_EQ(daysInMonth(2026, 13), 0);
}

}  // namespace vyx::core::civil_date_test_cpp
