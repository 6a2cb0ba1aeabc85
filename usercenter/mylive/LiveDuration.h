#pragma once
// The anchor's broadcast times as the server sends them: each of "day", "hour", "min" and
// "sec" shown exactly as sent (the texts "0", "3", "05", "9" read "0天3时05分9秒"), a value
// that is no text or number as its JSON, a missing one as nothing.
//
//   label->setText(LiveDuration::hoursMinutesSeconds(day));        // "3时05分9秒"
//   label->setText(LiveDuration::daysHoursMinutesSeconds(total));  // "0天3时05分9秒"
//
// Threading: pure functions.

#include <string>

#include "platform/core/Json.h"

namespace vyx::LiveDuration {

std::string hoursMinutesSeconds(const core::Json& duration);
std::string daysHoursMinutesSeconds(const core::Json& duration);
// A value of the record as sent ("" for none).
std::string shown(const core::Json& record, const char* key);

}  // namespace vyx::LiveDuration
