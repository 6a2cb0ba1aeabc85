/*
 * Maps a room banner's reply keys to its members and fetches the banners of a room. The query goes
 * straight to the HTTP client, so it shows the failure tip itself before telling the caller.
 */
#include "liveroom/records/LiveRoomBannerModel.h"

#include <utility>

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/VyxHttpClient.h"

namespace vyx {
ModelFieldList LiveRoomBannerModel::fields() {
    using M = LiveRoomBannerModel;
    return {field("ids", &M::ids),
            field("app_open", &M::app_open),
            field("start_date", &M::start_date),
            field("end_date", &M::end_date),
            field("position", &M::position),
            field("current", &M::current),
            field("order", &M::order),
            field("title", &M::title),
            field("color", &M::color),
            field("txt", &M::txt),
            field("roomnumber", &M::roomnumber),
            field("picSrc", &M::picSrc),
            field("picSrcThum", &M::picSrcThum),
            field("url", &M::url),
            field("x", &M::x),
            field("y", &M::y),
            field("img_w_scale", &M::img_w_scale),
            field("uimgh", &M::uimgh)};
}

void LiveRoomBannerModel::queryLiveRoomBannerWithRoomId(const std::string& roomId, ListComplate complate) {
    // An empty room id sends nothing and never completes, so a caller must not wait for an answer.
    if (roomId.empty()) return;
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Seeding.Showbanner"}, {"roomnumber", roomId}}, false,
        [complate = std::move(complate)](const HttpResponse& response) {
            // Status 0 is the failure case; the tip shows even when no completion was given, and
            // the completion then gets no value.
            if (response.status == 0) {
                HUDShow::showHudTipStr(response.message);
                if (complate) complate(std::nullopt);
                return;
            }
            if (complate) {
                // The list is limited to kMostShown entries as it is mapped.
                complate(modelArrayWithDictArray(SafeAccess::objectForKey(response.response, "list"), kMostShown));
            }
        });
}

}  // namespace vyx
