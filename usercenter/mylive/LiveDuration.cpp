/*
 * Joins each part of a JSON record with its unit; the form with days puts that part in front of
 * the shorter form. A null part leaves its unit standing alone, as in "3时分9秒".
 */
#include "usercenter/mylive/LiveDuration.h"

#include "foundation/helpers/SafeAccess.h"
#include "platform/core/Text.h"

namespace vyx::LiveDuration {

std::string shown(const core::Json& record, const char* key) {
    const core::Json& value = SafeAccess::objectForKey(record, key);
    return value.is_structured() ? core::json::dump(value) : core::text::textFromJson(value);
}

std::string hoursMinutesSeconds(const core::Json& duration) {
    return shown(duration, "hour") + "时" + shown(duration, "min") + "分" + shown(duration, "sec") + "秒";
}

std::string daysHoursMinutesSeconds(const core::Json& duration) {
    return shown(duration, "day") + "天" + hoursMinutesSeconds(duration);
}

}  // namespace vyx::LiveDuration
