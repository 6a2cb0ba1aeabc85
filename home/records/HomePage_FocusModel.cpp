/*
 * Fetches the followed anchors in one unpaged request and turns the reply's data directly into
 * records. The split into `show` and `stop` has its own field table, which the query does not use.
 */
#include "home/records/HomePage_FocusModel.h"

#include "foundation/network/ServiceQuery.h"

namespace vyx {

ModelFieldList HomePage_FocusDetailModel::fields() {
    using M = HomePage_FocusDetailModel;
    return {field("userid", &M::userid),     field("gender", &M::gender),         field("age", &M::age),
            field("nickname", &M::nickname), field("showcover", &M::showcover),   field("viewernum", &M::viewernum),
            field("usernumber", &M::usernumber), field("province", &M::province), field("upload_cover", &M::upload_cover),
            field("gxqm", &M::gxqm),         field("guizhu", &M::guizhu),         field("is_start", &M::is_start)};
}

ModelFieldList HomePage_FocusModel::fields() {
    return {field("show", &HomePage_FocusModel::show), field("stop", &HomePage_FocusModel::stop)};
}

void HomePage_FocusModel::queryUserFocusAnchorComplate(std::function<void(FocusAnchorList anchors)> complate) {
    ServiceQuery::formPost({{"service", "App.Live.Love"}}, true,
                           [complate = std::move(complate)](const core::Json* data, const std::string&) {
                               // An empty function is allowed and drops the reply; calling it
                               // would throw std::bad_function_call.
                               if (!complate) return;
                               // Null data means the query failed, and the caller then gets an
                               // empty list, so it can't tell a failure from following nobody.
                               // Otherwise the data itself is the array, read up to kMostShown
                               // entries.
                               complate(data ? HomePage_FocusDetailModel::modelArrayWithDictArray(*data, kMostShown)
                                             : FocusAnchorList{});
                           });
}

}  // namespace vyx
