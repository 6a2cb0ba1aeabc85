/*
 * Maps the user's profile to and from its dictionary form and runs the two server queries behind
 * the "me" screen. The field table drives both directions, so a reply read into a model comes back
 * out under the same keys. The two profile overloads share one request: the short one wraps its
 * completion and passes it to the other. Both requests branch on the reply's status, showing the
 * tip before the completion on a failure.
 */
#include "foundation/session/UserModel.h"

#include <cstddef>
#include <utility>

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/VyxHttpClient.h"

namespace vyx {

ModelFieldList UserModel::fields() {
    using M = UserModel;
    // Each string is a key of the server's reply and of the stored record alike, so renaming one
    // also stops older stored records from filling that member.
    return {field("isLoginState", &M::isLoginState),
            field("gender", &M::gender),
            field("live_photo_num", &M::live_photo_num),
            field("userid", &M::userid),
            field("balance", &M::balance),
            field("level", &M::level),
            field("levelstr", &M::levelstr),
            field("avatar", &M::avatar),
            field("love_num", &M::love_num),
            field("token", &M::token),
            field("point", &M::point),
            field("nickname", &M::nickname),
            field("usernumber", &M::usernumber),
            field("bei_love_num", &M::bei_love_num),
            field("age", &M::age),
            field("guizhu", &M::guizhu),
            field("gxqm", &M::gxqm),
            field("birthday", &M::birthday),
            field("emotion", &M::emotion),
            field("job", &M::job),
            field("province", &M::province),
            field("applysign_pass", &M::applysign_pass),
            field("isachor", &M::isachor),
            field("sex", &M::sex),
            field("shouyi", &M::shouyi),
            field("tgurl", &M::tgurl),
            field("bindphone", &M::bindphone),
            field("bindwechat", &M::bindwechat),
            field("weixin_nickname", &M::weixin_nickname),
            field("mobile", &M::mobile),
            field("network_guard", &M::network_guard),
            field("network_guizhu", &M::network_guizhu),
            field("network_level", &M::network_level)};
}

void UserModel::queryUserAllMessageComplate(ProfileComplate complate) {
    // The lambda's two parameters select the other overload; with one parameter this call would
    // choose itself again and never reach the network.
    queryUserAllMessageComplate([complate = std::move(complate)](std::shared_ptr<UserModel> user, const core::Json&) {
        if (complate) complate(std::move(user));
    });
}

void UserModel::queryUserAllMessageComplate(ProfileDataComplate complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.User.Myinfo"}}, false,
        [complate = std::move(complate)](const HttpResponse& response) {
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                // An empty completion is allowed, so it is tested before each call; the return
                // below keeps a failure from also reaching the success call.
                if (complate) complate(nullptr, core::Json());
                return;
            }
            // The data is passed by reference out of the response, so a caller that needs it after
            // the completion returns must copy it.
            if (complate) complate(modelWithDictionary(response.response), response.response);
        });
}

void UserModel::queryUserBannnerComplate(BannersComplate complate) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Resources.Picall"}, {"type", "mobile_user"}}, false,
        [complate = std::move(complate)](const HttpResponse& response) {
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                // No value marks a failure, while an empty list means the server answered without
                // banners; callers can keep old banners in the first case only.
                if (complate) complate(std::nullopt);
                return;
            }
            const core::Json& list = SafeAccess::objectForKey(response.response, "list");
            // A page of banners at most, however many the server lists: the carousel holds no more.
            const auto page = static_cast<std::size_t>(UserBannerModel::pageSize());
            if (complate) complate(UserBannerModel::modelArrayWithDictArray(list, page));
        });
}

}  // namespace vyx
