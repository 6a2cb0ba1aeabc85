#pragma once
// The logged-in user's whole profile as the server returns it from "App.User.Myinfo". The
// user centre's "me" screen loads it on each refresh, shows it, and stores its dictionary
// form as the new current-user record, so its fields are exactly that record's keys. The
// same class carries the query for the "me" screen's banners.
//
//   UserModel::queryUserAllMessageComplate([](std::shared_ptr<UserModel> user) {
//       if (user) UserInfo::insertLoginInfo(user->modelToJSONObject(), 1);   // nothing: keep the old record
//   });
//
// Both queries send a form POST without the loading indicator and call their completion
// exactly once, on the main queue. A failure shows the reply's message as a 1 s tip (nothing
// when it has none) and hands the completion nothing.
//
// Threading: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"
#include "foundation/session/UserBannerModel.h"

namespace vyx {

class UserModel : public Model<UserModel> {
public:
    using ProfileComplate = std::function<void(std::shared_ptr<UserModel> user)>;
    // The model and the reply's data as it came, for a caller that must tell the keys the
    // server sent from the ones the model fills in.
    using ProfileDataComplate = std::function<void(std::shared_ptr<UserModel> user, const core::Json& data)>;
    using BannersComplate = std::function<void(std::optional<std::vector<std::shared_ptr<UserBannerModel>>> banners)>;

    bool isLoginState = false;
    std::string gender, live_photo_num, userid, balance, level, levelstr, avatar, love_num, token, point, nickname,
        usernumber, bei_love_num, age, guizhu, gxqm, birthday, emotion, job, province;
    int64_t applysign_pass = 0;  // 2: certification under review
    std::string isachor, sex, shouyi, tgurl, bindphone, bindwechat, weixin_nickname, mobile, network_guard,
        network_guizhu, network_level;

    static ModelFieldList fields();

    // "App.User.Myinfo"; the login token travels with the common parameters. A 200 reply
    // gives a model of its data (an empty one when the data is no dictionary).
    static void queryUserAllMessageComplate(ProfileComplate complate);
    // The same query; a failure hands no model and a null data.
    static void queryUserAllMessageComplate(ProfileDataComplate complate);
    // "App.Resources.Picall" of type "mobile_user". A 200 reply gives the data's "list" as
    // banners (an empty list when it is missing or no list).
    static void queryUserBannnerComplate(BannersComplate complate);
};

}  // namespace vyx
