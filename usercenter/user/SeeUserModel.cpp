#include "usercenter/user/SeeUserModel.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"
#include "foundation/session/UserInfo.h"

namespace vyx {

namespace see_user_model_cpp {

// The profile with only the first `most` photos of its "show_list": the photos are left out
// of the copy the mapper reads, so it never walks more of them than the header shows.
core::Json profileWithFirstPhotos(const core::Json& profile, std::size_t most) {
    core::Json cut = core::Json::object();
    if (!profile.is_object()) return cut;
    for (auto entry = profile.begin(); entry != profile.end(); ++entry) {
        if (entry.key() != "show_list") cut[entry.key()] = entry.value();
    }
    const core::Json& photos = SafeAccess::objectForKey(profile, "show_list");
    if (photos.is_array()) {
        cut["show_list"] = core::Json::array();
        for (std::size_t at = 0; at < std::min(most, photos.size()); ++at) cut["show_list"].push_back(photos[at]);
    }
    return cut;
}

}  // namespace see_user_model_cpp

ModelFieldList SeeUserModel::fields() {
    using M = SeeUserModel;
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
    if (uId.empty()) return;
    const bool own = uId == UserInfo::sharedUserInfo()->userid;
    ServiceQuery::formPost(
        {{"service", "App.User.Userinfo"}, {"touserid", uId}, {"type", own ? 1 : 0}}, showHUD,
        [complate = std::move(complate)](const core::Json* data, const std::string&) {
            if (!complate) return;
            if (!data) return complate(nullptr);
            complate(modelWithDictionary(
                see_user_model_cpp::profileWithFirstPhotos(SafeAccess::objectForKey(*data, "userinfo"), kMostPhotos)));
        });
}

}  // namespace vyx
