#pragma once
// Calendar days of the proleptic Gregorian calendar, counted from 1970-01-01, without the
// host's time zone: callers that show or send a day pick the zone themselves by adding its
// offset to the seconds first.
//
//   auto day = civilFromDays(floorDiv(seconds + 8 * 3600, 86400));   // the day in UTC+8
//   int64_t midnightUTC = daysFromCivil({2026, 12, 31}) * 86400;
//
// Threading: plain functions.

#include <cstdint>

namespace vyx::core {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1...12
    int day = 1;    // 1...31
    bool operator==(const CivilDate&) const = default;
};

int64_t daysFromCivil(const CivilDate& date);
CivilDate civilFromDays(int64_t days);
int daysInMonth(int year, int month);
// Rounds towards minus infinity, so the second before 1970 lies in 1969-12-31.
int64_t floorDiv(int64_t value, int64_t divisor);

}  // namespace vyx::core
