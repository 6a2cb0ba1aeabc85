#pragma once
// The current user: the record the server sent at login (or the profile the user centre
// loaded later), kept as readable JSON text under the user-defaults key "user_Information".
// The user is logged in exactly while that text is a dictionary with at least one entry.
// The login token is not part of the record: the server client keeps it apart.
//
//   auto user = UserInfo::sharedUserInfo();            // re-read from the store on every call
//   if (user->isLoginState) nameLabel->setText(user->nickname);
//   UserInfo::updateUserBanlance(-gift.price);         // rewrites the record, posts the update
//
// Every change rewrites the whole record and posts kUserLoginStateUpdateNTSNames (a login,
// a logout) or kUserUpdateUserInformationNTSNames (any other change), synchronously, so the
// observers have run when the operation returns. The fields are the caller's to read only.
//
// When the stored record reads as logged out, every field of the shared object is emptied,
// so nothing of a previous user outlives a logout. The IM signature (usersign) stays from
// an earlier record of the same user when a later one (the user centre's profile) lacks it.
//
// Threading: main thread only (the insufficient-balance tip is queued on the main queue).

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserLoginSignModel.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace vyx {

inline constexpr const char* kUserInformationKey = "user_Information";

class UserInfo : public core::Object {
public:
    // The one object, refreshed from the stored record.
    static std::shared_ptr<UserInfo> sharedUserInfo();

    // Replaces the record with the dictionary, without its "token". Action 0 (a login) posts
    // kUserLoginStateUpdateNTSNames, action 1 (an update) kUserUpdateUserInformationNTSNames;
    // another action, or a store that cannot be written, shows the fail tip and posts
    // nothing. Answers whether the store was written.
    static bool insertLoginInfo(const core::Json& info, int action);
    // Lays a newer copy of the same user's record (the user centre's profile reply) over the
    // stored one as an update: its keys replace theirs, "token" excepted, and keys it lacks
    // keep their values. Answers false and changes nothing while logged out, for anything
    // that is no dictionary, and for a dictionary whose "userid" is not the stored one (a
    // reply for an account that logged out meanwhile).
    static bool mergeUserRecord(const core::Json& data);

    // The updates answer false and change nothing while logged out; otherwise they store the
    // changed record as an update (action 1) and answer its result.
    // Sets the key to the value's text (a number 3 becomes "3").
    static bool updateDBField(const std::string& key, const core::Json& info);
    // Adds the signed amount of whole coins to the balance, in 64-bit integers (a sum past
    // the limits stays at the limit); a spend above the balance changes nothing, answers
    // false and shows the tip "余额不足,请先充值". An amount, or a stored balance, that is
    // not a finite whole number changes nothing and answers false.
    static bool updateUserBanlance(double amount);
    // Sets "applysign_pass" to the number.
    static bool updateUserApplySign(int64_t applySign);
    static bool updateUserBrithday(const std::string& birthday);
    // Sets "mobile" and "bindphone" = "1".
    static bool updateUserMobile(const std::string& mobile);
    // Sets "weixin_nickname" and "bindwechat" = "1".
    static bool updateUserWechatNickName(const std::string& nickname);

    // The local logout: the token and the stored device name, the record and the saved beauty
    // settings go; then kUserLoginStateUpdateNTSNames. Nothing is sent to the server.
    static void logoutApp();

    bool isLoginState = false;
    // Texts through the validity filter: absent, null, "", "(null)" and "null" read "".
    std::string userid, nickname, usernumber, avatar, gender, age, birthday, balance, level, levelstr, point,
        love_num, bei_love_num, live_photo_num, guizhu, gxqm, emotion, job, province, isachor, mobile, bindphone,
        weixin_nickname, bindwechat, network_level, network_guizhu, network_guard;
    // Texts taken as stored.
    std::string shouyi, tgurl;
    int64_t applysign_pass = 0;  // 2: certification under review
    std::shared_ptr<UserLoginSignModel> usersign;
    // "男" for gender 1, "女" for 0 (also empty or not a number), "保密" otherwise.
    std::string sex;

private:
    UserInfo() = default;
    void refresh(const core::Json& record);
    void clear();
};

}  // namespace vyx
