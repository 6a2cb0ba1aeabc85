/*
 * Holds the two parts the anchor lists share: the table that ties reply keys to the common fields,
 * and the parameters of a page request. The derived records start their own field tables from the
 * first, and query() passes the second on to send().
 */
#include "home/records/HomePage_AnchorModel.h"

namespace vyx {

ModelFieldList HomePage_AnchorModel::anchorFields() {
    using M = HomePage_AnchorModel;
    // A member missing from this table is not filled from a reply in any of the derived records.
    return {field("ids", &M::ids),           field("userid", &M::userid),       field("nickname", &M::nickname),
            field("showcover", &M::showcover), field("upload_cover", &M::upload_cover),
            field("viewernum", &M::viewernum), field("gender", &M::gender),     field("age", &M::age),
            field("birthday", &M::birthday), field("place", &M::place),         field("province", &M::province),
            field("city", &M::city),         field("roomnumber", &M::roomnumber), field("usernumber", &M::usernumber),
            field("gxqm", &M::gxqm),         field("pwd", &M::pwd),             field("islove", &M::islove),
            field("is_start", &M::is_start)};
}

namespace AnchorPageQuery {

// The numbers stay JSON integers here. For the hot list's page 2 this gives pagesize 26, page 2,
// type "hot" and show "show".
core::Json parameters(const std::string& type, const std::string& show, int page, int pageSize) {
    return {{"service", "App.Live.Index"}, {"pagesize", pageSize}, {"page", page}, {"type", type}, {"show", show}};
}

}  // namespace AnchorPageQuery

}  // namespace vyx
