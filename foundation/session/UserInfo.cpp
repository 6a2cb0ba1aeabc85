/*
 * Keeps the user record as JSON text in the user defaults and mirrors it into one shared object
 * that is re-read on each access. Changes to a stored record run through the local `update`, which
 * checks the caller's stamp, lets a callback edit a copy and hands that copy to `insertLoginInfo`
 * to be written and announced. The login count is the other shared state: logins and logouts
 * advance it, which ends the stamps taken before. A request therefore has to take its stamp with
 * `currentLogin` before it leaves, not when the reply arrives.
 */
#include "foundation/session/UserInfo.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/JsonConversion.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/WholeCoins.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/Text.h"
#include "platform/store/UserDefaults.h"

namespace vyx {
namespace user_info_cpp {

constexpr const char* kStoreFailedTip = "登录失败,请重试..";
constexpr const char* kInsufficientBalanceTip = "余额不足,请先充值";

struct TextField {
    const char* key;
    std::string UserInfo::*member;
    bool filtered;  // through the validity filter, else taken as stored
};

// Both `refresh` and `clear` walk this table, so one row gets a text field filled from the record
// and emptied at logout. A text field handled outside it would need its own line in both, or it
// would keep the previous user's value.
const TextField kTextFields[] = {
    {"userid", &UserInfo::userid, true},
    {"nickname", &UserInfo::nickname, true},
    {"usernumber", &UserInfo::usernumber, true},
    {"avatar", &UserInfo::avatar, true},
    {"gender", &UserInfo::gender, true},
    {"age", &UserInfo::age, true},
    {"birthday", &UserInfo::birthday, true},
    {"balance", &UserInfo::balance, true},
    {"level", &UserInfo::level, true},
    {"levelstr", &UserInfo::levelstr, true},
    {"point", &UserInfo::point, true},
    {"love_num", &UserInfo::love_num, true},
    {"bei_love_num", &UserInfo::bei_love_num, true},
    {"live_photo_num", &UserInfo::live_photo_num, true},
    {"guizhu", &UserInfo::guizhu, true},
    {"gxqm", &UserInfo::gxqm, true},
    {"emotion", &UserInfo::emotion, true},
    {"job", &UserInfo::job, true},
    {"province", &UserInfo::province, true},
    {"isachor", &UserInfo::isachor, true},
    {"mobile", &UserInfo::mobile, true},
    {"bindphone", &UserInfo::bindphone, true},
    {"weixin_nickname", &UserInfo::weixin_nickname, true},
    {"bindwechat", &UserInfo::bindwechat, true},
    {"network_level", &UserInfo::network_level, true},
    {"network_guizhu", &UserInfo::network_guizhu, true},
    {"network_guard", &UserInfo::network_guard, true},
    {"shouyi", &UserInfo::shouyi, false},
    {"tgurl", &UserInfo::tgurl, false},
};

// Coins are whole: an amount that is not a finite whole number within 64 bits is none.
std::optional<int64_t> wholeCoins(double amount) {
    // 2^63 is exact as a double while the largest int64_t, 2^63 - 1, is not, so the upper bound is
    // tested with >= and the lower one, itself a valid int64_t, with <.
    constexpr double kLimit = 0x1p63;
    // The range has to be checked before the cast, because converting a double outside int64_t is
    // undefined behaviour. For 0.5, trunc gives 0, which differs, so the amount is refused.
    if (!std::isfinite(amount) || std::trunc(amount) != amount || amount < -kLimit || amount >= kLimit) {
        return std::nullopt;
    }
    return static_cast<int64_t>(amount);
}

// The stored balance: "" is 0, anything else whole coins or none.
std::optional<int64_t> storedCoins(const std::string& stored) {
    if (StringHelpers::trim(stored).empty()) return 0;
    return WholeCoins::fromText(stored);
}

// Logins and logouts so far: a stamp of an earlier count belongs to a login that has ended.
uint64_t loginCount = 0;

// Answers a reference into `record`, or to a static null when the key is absent, so the record
// must outlive the result.
const core::Json& memberOrNull(const core::Json& record, const char* key) {
    static const core::Json null;
    auto found = record.find(key);
    return found == record.end() ? null : *found;
}

// The stored record when the user is logged in: a dictionary with at least one entry.
std::optional<core::Json> loggedInRecord() {
    core::Json record = JsonConversion::coversionObject(store::UserDefaults::standard().objectForKey(kUserInformationKey));
    if (!record.is_object() || record.empty()) return std::nullopt;
    return record;
}

std::string sexOf(const std::string& gender) {
    switch (core::text::integerValue(gender)) {
        case 1:
            return "男";
        case 0:
            return "女";
        default:
            return "保密";
    }
}

// Stores the changed record as an update, unless the asked login has ended, the stored
// record is not the asked user's, or the change declines (answers false).
bool update(const UserInfo::LoginStamp& asked, const std::function<bool(core::Json&)>& change) {
    // The count catches the same user logging in again, where the ids would match. The id check
    // below catches another user's record stored with action 1, which leaves the count alone.
    if (asked.login != loginCount) return false;
    auto record = loggedInRecord();
    if (!record || StringHelpers::checkValidity(memberOrNull(*record, "userid")) != asked.userid) return false;
    // `change` edits a local copy, so a callback that declines halfway leaves the store as it was.
    if (!change(*record)) return false;
    return UserInfo::insertLoginInfo(*record, 1);
}

}  // namespace user_info_cpp

UserInfo::LoginStamp UserInfo::currentLogin() {
    const auto record = user_info_cpp::loggedInRecord();
    return {record ? StringHelpers::checkValidity(user_info_cpp::memberOrNull(*record, "userid")) : std::string(),
            user_info_cpp::loginCount};
}

std::shared_ptr<UserInfo> UserInfo::sharedUserInfo() {
    static const std::shared_ptr<UserInfo> shared(new UserInfo());
    // Without a login this passes a null Json, which `refresh` takes as the order to clear the
    // object. Holders of the pointer see the new values too, since it is the same object.
    shared->refresh(user_info_cpp::loggedInRecord().value_or(core::Json()));
    return shared;
}

void UserInfo::refresh(const core::Json& record) {
    using user_info_cpp::memberOrNull;
    if (!record.is_object()) {
        clear();
        return;
    }
    // Taken before the loop overwrites `userid`; the signature check below needs the old id.
    const std::string previousUser = userid;
    isLoginState = true;
    for (const auto& field : user_info_cpp::kTextFields) {
        const core::Json& value = memberOrNull(record, field.key);
        this->*field.member = field.filtered ? StringHelpers::checkValidity(value) : core::text::textFromJson(value);
    }
    applysign_pass = core::text::integerFromJson(memberOrNull(record, "applysign_pass"));
    const core::Json& sign = memberOrNull(record, "usersign");
    if (sign.is_object()) {
        usersign = UserLoginSignModel::modelWithDictionary(sign);
    } else if (userid != previousUser) {
        // With no signature in the record, the old one is dropped just when the user changed: from
        // "7" to "7" it stays, from "7" to "8" it goes.
        usersign = nullptr;
    }
    // Derived from `gender`, so it has to follow the loop that reads it.
    sex = user_info_cpp::sexOf(gender);
}

void UserInfo::clear() {
    isLoginState = false;
    for (const auto& field : user_info_cpp::kTextFields) (this->*field.member).clear();
    applysign_pass = 0;
    usersign = nullptr;
    sex.clear();
}

bool UserInfo::insertLoginInfo(const core::Json& info, int action) {
    // Counted before the write and the post, so an observer that takes a stamp during the
    // notification already gets the new login's. The earlier stamps end even when the write then
    // fails.
    if (action == 0) ++user_info_cpp::loginCount;
    auto& defaults = store::UserDefaults::standard();
    defaults.removeObjectForKey(kUserInformationKey);
    core::Json record = info;
    if (record.is_object()) record.erase("token");
    defaults.setString(JsonConversion::conversionReadableJSONString(record), kUserInformationKey);
    const bool synchronised = defaults.synchronize();
    auto& center = core::NotificationCenter::defaultCenter();
    // An action other than 0 or 1 ends in the last branch although the record was written, and the
    // answer is then still true.
    if (synchronised && action == 0) {
        center.post(kUserLoginStateUpdateNTSNames);
    } else if (synchronised && action == 1) {
        center.post(kUserUpdateUserInformationNTSNames);
    } else {
        HUDShow::showFailTipStr(user_info_cpp::kStoreFailedTip);
    }
    return synchronised;
}

bool UserInfo::mergeUserRecord(const LoginStamp& asked, const core::Json& data) {
    using user_info_cpp::memberOrNull;
    return user_info_cpp::update(asked, [&](core::Json& record) {
        // An empty id must be refused here: a stored record without "userid" gives an empty stamp,
        // which would match data that lacks the id as well.
        if (!data.is_object() || asked.userid.empty()) return false;
        // Both ids have passed the validity filter, so a number 7 in the reply matches the stamp
        // "7".
        if (StringHelpers::checkValidity(memberOrNull(data, "userid")) != asked.userid) return false;
        for (const auto& [key, value] : data.items()) {
            if (key != "token") record[key] = value;
        }
        return true;
    });
}

bool UserInfo::updateDBField(const LoginStamp& asked, const std::string& key, const core::Json& info) {
    return user_info_cpp::update(asked, [&](core::Json& record) {
        record[key] = VyxHttpClient::parameterText(info);
        return true;
    });
}

bool UserInfo::storeServerBalance(const LoginStamp& asked, const core::Json& balance) {
    const auto coins = WholeCoins::fromJson(balance);
    // The && skips the store when the balance did not parse, so a malformed reply posts no
    // notification.
    return coins && updateDBField(asked, "balance", core::text::fromInteger(*coins));
}

bool UserInfo::updateUserBanlance(const LoginStamp& asked, double amount) {
    using namespace user_info_cpp;
    const auto coins = wholeCoins(amount);
    if (!coins) return false;
    return update(asked, [coins = *coins](core::Json& record) {
        const auto balance = storedCoins(StringHelpers::checkValidity(memberOrNull(record, "balance")));
        if (!balance) return false;
        // Near the limit, 9223372036854775000 + 1000 gives 9223372036854775807 instead of
        // overflowing.
        const int64_t updated = core::saturatingAdd(*balance, coins);
        // Both conditions count. With 100 stored, -101 gives -1 and is refused, while -100 gives 0
        // and passes. A top-up of 3 on a stored -5 is let through and leaves -2.
        if (coins < 0 && updated < 0) {
            core::mainQueue().async([] { HUDShow::showHudTipStr(kInsufficientBalanceTip); });
            return false;
        }
        record["balance"] = core::text::fromInteger(updated);
        return true;
    });
}

bool UserInfo::updateUserApplySign(const LoginStamp& asked, int64_t applySign) {
    return user_info_cpp::update(asked, [&](core::Json& record) {
        record["applysign_pass"] = applySign;
        return true;
    });
}

bool UserInfo::updateUserBrithday(const LoginStamp& asked, const std::string& birthday) {
    return user_info_cpp::update(asked, [&](core::Json& record) {
        record["birthday"] = birthday;
        return true;
    });
}

bool UserInfo::updateUserMobile(const LoginStamp& asked, const std::string& mobile) {
    return user_info_cpp::update(asked, [&](core::Json& record) {
        record["mobile"] = mobile;
        record["bindphone"] = "1";
        return true;
    });
}

bool UserInfo::updateUserWechatNickName(const LoginStamp& asked, const std::string& nickname) {
    return user_info_cpp::update(asked, [&](core::Json& record) {
        record["weixin_nickname"] = nickname;
        record["bindwechat"] = "1";
        return true;
    });
}

void UserInfo::logoutApp() {
    // Ends the outstanding stamps first, so a late reply can't write into whatever record comes
    // next.
    ++user_info_cpp::loginCount;
    VyxHttpClient::cleanUserLoginMessage();
    auto& defaults = store::UserDefaults::standard();
    defaults.removeObjectForKey(kUserInformationKey);
    defaults.removeObjectForKey(kSaveBeautyParamsKeys);
    // Empties the shared object before anyone hears of the logout.
    sharedUserInfo();
    // Posted last because observers run synchronously and would otherwise read the record that is
    // being removed.
    core::NotificationCenter::defaultCenter().post(kUserLoginStateUpdateNTSNames);
}

}  // namespace vyx
