/*
 * Asks the server for a room's detail, follows its anchor and fetches the anchor's month rank,
 * handing each answer to a completion. Each query refuses empty ids first, then posts a form whose
 * callback gets either the reply's data or a null pointer for a failure. The detail and the rank
 * become models, while the follow is reduced to a boolean and a text.
 */
#include "liveroom/records/LivePlayerModel.h"

#include <cstddef>
#include <utility>

#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"
#include "platform/core/Text.h"

namespace vyx {
namespace live_player_model_cpp {

// The room change reads a neighbour list of two or three rooms and leaves a longer one
// alone, so four entries say all a longer list says, without mapping the rest.
constexpr std::size_t kNeighboursRead = 4;

}  // namespace live_player_model_cpp

ModelFieldList LivePlayerModel::fields() {
    using M = LivePlayerModel;
    return {field("pass", &M::pass), field("achorinfo", &M::achorinfo), field("showlist", &M::showlist)};
}

bool LivePlayerModel::queryLiveRoomDetailWithAnchorUserId(const std::string& anchorUserId,
                                                          const std::string& password, DetailComplate complate) {
    // Returning before the post keeps the promise that false means no completion.
    if (anchorUserId.empty()) return false;
    core::Json parameters = {{"service", "App.Seeding.Joinroom"}, {"touserid", anchorUserId}};
    // Only an empty password counts as none; a single space is still sent.
    if (!password.empty()) parameters["pass"] = password;
    ServiceQuery::formPost(parameters, true,
                           [complate = std::move(complate)](const core::Json* data, const std::string&) {
                               if (!complate) return;
                               // The list is cut before mapping, so a reply with six rooms creates
                               // four neighbour models. A failed request gives a null detail,
                               // whereas a good reply with parts missing still gives a record.
                               complate(data ? modelWithDictionary(SafeAccess::dictionaryWithListCut(
                                                   *data, "showlist", live_player_model_cpp::kNeighboursRead))
                                             : nullptr);
                           });
    return true;
}

bool LivePlayerModel::inLiveRoomFocusUserWithUid(const std::string& userId, const std::string& roomNumber,
                                                 FocusComplate complate) {
    if (userId.empty() || roomNumber.empty()) return false;
    ServiceQuery::formPost({{"service", "App.Seeding.Love"}, {"touserid", userId}, {"roomnumber", roomNumber}}, false,
                           [complate = std::move(complate)](const core::Json* data, const std::string& message) {
                               if (!complate) return;
                               if (!data) return complate(false, message);
                               // A 200 reply alone is not success: with status 0 the follow
                               // answers false together with the server's msg, and a missing msg
                               // gives empty text.
                               complate(core::text::boolFromJson(SafeAccess::objectForKey(*data, "status")),
                                        core::text::textFromJson(SafeAccess::objectForKey(*data, "msg")));
                           });
    return true;
}

bool LivePlayerModel::queryAnchorMonthRankWithAnchorUserId(const std::string& anchorUserId,
                                                           MonthRankComplate complate) {
    if (anchorUserId.empty()) return false;
    ServiceQuery::formPost(
        {{"service", "App.Seeding.Monthrank"}, {"touserid", anchorUserId}}, false,
        [complate = std::move(complate)](const core::Json* data, const std::string&) {
            if (!complate) return;
            // The record sits one level deeper than usual, under a "data" key inside the reply's
            // own data.
            complate(data ? LiveRoomAnchorMonthRankModel::modelWithDictionary(SafeAccess::objectForKey(*data, "data"))
                          : nullptr);
        });
    return true;
}

}  // namespace vyx
