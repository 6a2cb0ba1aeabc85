/*
 * Binds the banner's JSON keys to its text members, key and member spelled alike.
 */
#include "foundation/session/UserBannerModel.h"

namespace vyx {

ModelFieldList UserBannerModel::fields() {
    using M = UserBannerModel;
    // A member without an entry here has no key to be filled from, so a new one needs both its
    // declaration and a row.
    return {field("ids", &M::ids),         field("app_open", &M::app_open),     field("start_date", &M::start_date),
            field("position", &M::position), field("current", &M::current),   field("end_date", &M::end_date),
            field("roomnumber", &M::roomnumber), field("picSrc", &M::picSrc), field("url", &M::url),
            field("x", &M::x),             field("title", &M::title),           field("color", &M::color),
            field("order", &M::order),     field("txt", &M::txt),               field("y", &M::y),
            field("picSrcThum", &M::picSrcThum), field("uimgh", &M::uimgh),   field("img_w_scale", &M::img_w_scale)};
}

}  // namespace vyx
