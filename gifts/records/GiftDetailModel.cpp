/*
 * Fetches the room's gifts or the viewer's backpack and turns the reply into records. Both public
 * queries share queryList and differ only in the service name they pass; fields pairs each member
 * with its key in the reply.
 */
#include "gifts/records/GiftDetailModel.h"

#include <utility>

#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"

namespace vyx {
namespace gift_detail_model_cpp {

void queryList(const char* service, GiftDetailModel::ListComplate complate) {
    ServiceQuery::formPost(
        {{"service", service}}, false, [complate = std::move(complate)](const core::Json* data, const std::string&) {
            // An empty completion is allowed; the reply is then dropped.
            if (!complate) return;
            // A null pointer marks a failed query. A successful reply without a list goes on to
            // the conversion and gives an empty vector, so callers can tell the two apart.
            if (!data) return complate(std::nullopt);
            complate(GiftDetailModel::modelArrayWithDictArray(SafeAccess::objectForKey(*data, "list"),
                                                              GiftDetailModel::kMostShown));
        });
}

}  // namespace gift_detail_model_cpp

ModelFieldList GiftDetailModel::fields() {
    using M = GiftDetailModel;
    return {field("giftflash", &M::giftflash), field("giftcateid", &M::giftcateid), field("giftname", &M::giftname),
            field("giftimage", &M::giftimage), field("giftid", &M::giftid),         field("giftprice", &M::giftprice),
            field("type", &M::type),           field("color", &M::color),           field("num", &M::num)};
}

void GiftDetailModel::queryLiveRoomGIFTListComplate(ListComplate complate) {
    gift_detail_model_cpp::queryList("App.Goods.LiveGoodlist", std::move(complate));
}

void GiftDetailModel::queryLiveRoomPacksackListComplate(ListComplate complate) {
    gift_detail_model_cpp::queryList("App.Seeding.Giftstore", std::move(complate));
}

}  // namespace vyx
