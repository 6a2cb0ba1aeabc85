/*
 * Fetches one user's profile and turns the reply into a record. The query picks the request type
 * by comparing the id with the logged-in user's, then cuts the photo list before the field table
 * maps the reply, so an overlong list never reaches the mapper.
 */
#include "usercenter/user/SeeUserModel.h"

#include <utility>

#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"
#include "foundation/session/UserInfo.h"

namespace vyx {

ModelFieldList SeeUserModel::fields() {
    using M = SeeUserModel;
    // `show_list` alone is held as JSON and names the shape it expects; the others are flags or
    // text, so even `age` and `level` are strings.
    return {field("isachor", &M::isachor),     field("isshow", &M::isshow),
            field("isfav", &M::isfav),         field("showcover", &M::showcover),
            field("userid", &M::userid),       field("province", &M::province),
            field("emotion", &M::emotion),     field("guizhu", &M::guizhu),
            field("avatar", &M::avatar),       field("gxqm", &M::gxqm),
            field("birthday", &M::birthday),   field("totalcost", &M::totalcost),
            field("nickname", &M::nickname),   field("level", &M::level),
            field("job", &M::job),             field("usernumber", &M::usernumber),
            field("gender", &M::gender),       field("age", &M::age),
            field("show_list", &M::show_list, JsonShape::list)};
}

void SeeUserModel::queryUserInfoWithUId(const std::string& uId, bool showHUD, Complate complate) {
    // The callback is dropped here too, so a caller that waits for it has to check the id first.
    if (uId.empty()) return;
    const bool own = uId == UserInfo::sharedUserInfo()->userid;
    ServiceQuery::formPost(
        {{"service", "App.User.Userinfo"}, {"touserid", uId}, {"type", own ? 1 : 0}}, showHUD,
        [complate = std::move(complate)](const core::Json* data, const std::string&) {
            if (!complate) return;
            // Null data marks a failed reply, so this return must come before `*data` is read
            // below.
            if (!data) return complate(nullptr);
            // The mapper reads no more photos than the header shows.
            complate(modelWithDictionary(
                SafeAccess::dictionaryWithListCut(SafeAccess::objectForKey(*data, "userinfo"), "show_list", kMostPhotos)));
        });
}

}  // namespace vyx
