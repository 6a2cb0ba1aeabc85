/*
 * Turns seconds since 1970 into fixed-form GMT text and back, with its own name tables in place of
 * the C locale's. Parsing checks the shape first, then the field ranges, and last lets timegm
 * normalise the date to catch a day the month does not have.
 */
#include "platform/net/HttpDate.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace vyx::net {
namespace http_date_cpp {

// Both tables follow struct tm: tm_wday 0 is Sunday and tm_mon 0 is January.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace http_date_cpp

std::string formatHttpDate(double seconds) {
    // floor sends times before 1970 to the earlier second: -0.5 becomes -1, where a plain cast
    // would give 0.
    const auto time = static_cast<std::time_t>(std::floor(seconds));
    std::tm parts{};
    if (!::gmtime_r(&time, &parts)) return "";
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", http_date_cpp::kDays[parts.tm_wday],
                  parts.tm_mday, http_date_cpp::kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
    return text;
}

std::optional<double> parseHttpDate(std::string_view text) {
    // Exactly "Www, DD Mmm YYYY HH:MM:SS GMT": 29 characters.
    if (text.size() != 29) return std::nullopt;
    const std::string copy(text);
    // %3c writes no terminator; the fourth, zeroed byte supplies it.
    char day[4] = {}, month[4] = {}, zone[4] = {};
    int dayOfMonth = 0, year = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    // sscanf does not count %n, so 8 means that all fields were read.
    if (std::sscanf(copy.c_str(), "%3c, %2d %3c %4d %2d:%2d:%2d %3c%n", day, &dayOfMonth, month, &year, &hour,
                    &minute, &second, zone, &consumed) != 8 ||
        consumed != 29 || std::string_view(zone) != "GMT") {
        return std::nullopt;
    }
    int monthIndex = -1;
    for (int i = 0; i < 12; ++i) {
        if (std::string_view(month) == http_date_cpp::kMonths[static_cast<std::size_t>(i)]) monthIndex = i;
    }
    // Second 60 is let through for leap seconds; timegm turns 08:49:60 into 08:50:00.
    if (monthIndex < 0 || dayOfMonth < 1 || dayOfMonth > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = monthIndex;
    parts.tm_mday = dayOfMonth;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // timegm rewrites parts and fills in tm_wday: 31 Feb 1994 becomes 3 March, so tm_mday differs.
    const std::time_t seconds = ::timegm(&parts);
    // The text must name the day it is (no "31 Feb"), and the weekday must match it.
    if (parts.tm_mday != dayOfMonth || std::string_view(day) != http_date_cpp::kDays[static_cast<std::size_t>(parts.tm_wday)]) {
        return std::nullopt;
    }
    return static_cast<double>(seconds);
}

}  // namespace vyx::net
