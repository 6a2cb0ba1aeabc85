/*
 * Loads the banners and the ticker lines with a single request and reads both lists into the same
 * record type. The completion runs once with the two results together, so they are either both
 * present or both absent.
 */
#include "home/records/HomePage_Hot_BannerModel.h"

#include "foundation/network/ServiceQuery.h"

namespace vyx {

ModelFieldList HomePage_Hot_BannerModel::fields() {
    using M = HomePage_Hot_BannerModel;
    // One table serves banners and ticker lines; as the members are all strings, numbers such as
    // `x` or `img_w_scale` are left for the reader to convert.
    return {field("ids", &M::ids),           field("title", &M::title),           field("picSrc", &M::picSrc),
            field("app_open", &M::app_open), field("url", &M::url),               field("short_add", &M::short_add),
            field("picSrcThum", &M::picSrcThum), field("start_date", &M::start_date), field("end_date", &M::end_date),
            field("position", &M::position), field("order", &M::order),           field("current", &M::current),
            field("roomnumber", &M::roomnumber), field("x", &M::x),               field("y", &M::y),
            field("uimgh", &M::uimgh),       field("img_w_scale", &M::img_w_scale), field("color", &M::color),
            field("txt", &M::txt)};
}

void HomePage_Hot_BannerModel::queryHomePageBannerComplete(
    std::function<void(std::optional<List> banners, std::optional<List> lines)> complete) {
    ServiceQuery::formPost({{"service", "App.Live.Banner"}}, true,
                           [complete = std::move(complete)](const core::Json* data, const std::string&) {
                               if (!complete) return;
                               if (!data) return complete(std::nullopt, std::nullopt);
                               // value() throws on anything but an object, so other data is
                               // replaced by an empty object and both lists come out empty.
                               const core::Json reply = data->is_object() ? *data : core::Json::object();
                               // Each list has its own limit of kMostShown, and a missing key
                               // gives an empty list without affecting the other one.
                               complete(modelArrayWithDictArray(reply.value("list", core::Json()), kMostShown),
                                        modelArrayWithDictArray(reply.value("gglist", core::Json()), kMostShown));
                           });
}

}  // namespace vyx
