/*
 * Fetches ranking lists and turns the reply into models. Both queries only assemble their
 * parameters and hand over to `send`, which posts them, tells a refusal from a list and cuts the
 * list to the requested size.
 */
#include "home/rank/RankListModel.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "foundation/network/ServiceQuery.h"

namespace vyx {

namespace rank_list_model_cpp {

// A ranking shows the entries it asked for: a server that sends more has the rest ignored.
void send(const core::Json& parameters, int pageSize, RankListModel::Complate complate) {
    ServiceQuery::formPost(parameters, false,
                           [pageSize, complate = std::move(complate)](const core::Json* data, const std::string&) {
                               // No data means a refusal and is passed on as nullopt, which
                               // callers can tell apart from a ranking without entries.
                               if (!data) return complate(std::nullopt);
                               // `value` is asked only of an object; other data is treated like a
                               // missing list. The limit is clamped first, since a page size of -1
                               // cast to size_t would become a huge number and cut nothing.
                               complate(RankListModel::modelArrayWithDictArray(
                                   data->is_object() ? data->value("list", core::Json()) : core::Json(),
                                   static_cast<std::size_t>(std::max(pageSize, 0))));
                           });
}

}  // namespace rank_list_model_cpp

// Pairs each key of a list entry with the member it fills; a new member needs its own line here.
ModelFieldList RankListModel::fields() {
    using M = RankListModel;
    return {field("userid", &M::userid),       field("gender", &M::gender),       field("avatar", &M::avatar),
            field("nickname", &M::nickname),   field("age", &M::age),             field("guizhu", &M::guizhu),
            field("signature", &M::signature), field("gxqm", &M::gxqm),           field("birthday", &M::birthday),
            field("usernumber", &M::usernumber), field("totalcost", &M::totalcost), field("point", &M::point)};
}

void RankListModel::queryRankListWithRankURL(const std::string& service, const std::string& type, int pageSize,
                                             Complate complate) {
    // The page size is passed twice: in the parameters for the server, and separately as the limit
    // applied to its reply.
    rank_list_model_cpp::send({{"service", service}, {"type", type}, {"pagesize", pageSize}}, pageSize,
                              std::move(complate));
}

void RankListModel::queryFanRankListWithType(const std::string& type, int pageSize, const std::string& fanToUser,
                                             Complate complate) {
    // Returns without calling `complate`, so a caller must not rely on the completion to end a
    // loading state.
    if (fanToUser.empty()) return;
    rank_list_model_cpp::send({{"service", kFansRankService}, {"type", type}, {"pagesize", pageSize}, {"touserid", fanToUser}},
                              pageSize, std::move(complate));
}

}  // namespace vyx
