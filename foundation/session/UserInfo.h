#pragma once
// The current user: the record the server sent at login (or the profile the user centre
// loaded later), kept as readable JSON text under the user-defaults key "user_Information".
// The user is logged in exactly while that text is a dictionary with at least one entry.
// The login token is not part of the record: the server client keeps it apart.
//
//   auto user = UserInfo::sharedUserInfo();            // re-read from the store on every call
//   if (user->isLoginState) nameLabel->setText(user->nickname);
//
// Every update is the answer to a request, and the record it lands in must be the one the
// request was sent for: the caller takes the login stamp when the request leaves and hands
// it to the update with the reply. A reply for a user who has logged out since (even one who
// logged in again) or for another user then changes nothing.
//
//   const auto asked = UserInfo::currentLogin();
//   client.requestWithMethod(..., [asked](const HttpResponse& r) { UserInfo::storeServerBalance(asked, r.response); });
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
    // The login a request was sent for: the user and the count of logins and logouts at the
    // time. Current only until the next login or logout.
    struct LoginStamp {
        std::string userid;
        uint64_t login = 0;
    };
    static LoginStamp currentLogin();

    // The one object, refreshed from the stored record.
    static std::shared_ptr<UserInfo> sharedUserInfo();

    // Replaces the record with the dictionary, without its "token". Action 0 (a login) posts
    // kUserLoginStateUpdateNTSNames, action 1 (an update) kUserUpdateUserInformationNTSNames;
    // another action, or a store that cannot be written, shows the fail tip and posts
    // nothing. Answers whether the store was written. A login ends every earlier stamp.
    static bool insertLoginInfo(const core::Json& info, int action);
    // Lays a newer copy of the asked user's record (the user centre's profile reply) over the
    // stored one as an update: its keys replace theirs, "token" excepted, and keys it lacks
    // keep their values. Answers false and changes nothing for anything that is no
    // dictionary and for a dictionary whose "userid" is not the asked user's.
    static bool mergeUserRecord(const LoginStamp& asked, const core::Json& data);

    // The updates answer false and change nothing while logged out and when the asked login
    // is no longer the current one; otherwise they store the changed record as an update
    // (action 1) and answer its result.
    // Sets the key to the value's text (a number 3 becomes "3").
    static bool updateDBField(const LoginStamp& asked, const std::string& key, const core::Json& info);
    // Sets "balance" to the whole coins the server sent (WholeCoins::fromJson); anything else
    // ("12.7", 1e300, a text past 64 bits) changes nothing and answers false.
    static bool storeServerBalance(const LoginStamp& asked, const core::Json& balance);
    // Adds the signed amount of whole coins to the balance, in 64-bit integers (a sum past
    // the limits stays at the limit); a spend above the balance changes nothing, answers
    // false and shows the tip "余额不足,请先充值". An amount, or a stored balance, that is
    // not a finite whole number changes nothing and answers false.
    static bool updateUserBanlance(const LoginStamp& asked, double amount);
    // Sets "applysign_pass" to the number.
    static bool updateUserApplySign(const LoginStamp& asked, int64_t applySign);
    static bool updateUserBrithday(const LoginStamp& asked, const std::string& birthday);
    // Sets "mobile" and "bindphone" = "1".
    static bool updateUserMobile(const LoginStamp& asked, const std::string& mobile);
    // Sets "weixin_nickname" and "bindwechat" = "1".
    static bool updateUserWechatNickName(const LoginStamp& asked, const std::string& nickname);

    // The local logout: the token and the stored device name, the record and the saved beauty
    // settings go, and every stamp taken before; then kUserLoginStateUpdateNTSNames. Nothing
    // is sent to the server.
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
