/*
 * Sends the two ranking requests and turns each reply's "list" into model entries for the caller.
 * Both queries hand their completion to one shared adapter, so they treat failed replies and entry
 * parsing alike. They differ in where the service name comes from and in the extra user id that
 * the fans ranking carries.
 */
#include "home/records/RankListModel.h"

#include <utility>

#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"

namespace vyx {
namespace rank_list_model_cpp {

// Wraps the caller's completion into the form the service query expects. A null data pointer
// becomes nullopt, so a caller can tell a failed request from a ranking with no entries. An empty
// completion is allowed and ignored.
ServiceQuery::Complate entriesTo(RankListModel::ListComplate complate) {
    return [complate = std::move(complate)](const core::Json* data, const std::string&) {
        if (!complate) return;
        if (!data) return complate(std::nullopt);
        complate(RankListModel::modelArrayWithDictArray(SafeAccess::objectForKey(*data, "list")));
    };
}

}  // namespace rank_list_model_cpp

ModelFieldList RankListModel::fields() {
    using M = RankListModel;
    // Ties each reply key to the member it fills; a member missing here would stay empty after
    // parsing.
    return {field("userid", &M::userid),       field("avatar", &M::avatar),       field("nickname", &M::nickname),
            field("gender", &M::gender),       field("birthday", &M::birthday),   field("totalcost", &M::totalcost),
            field("point", &M::point),         field("guizhu", &M::guizhu)};
}

void RankListModel::queryFanRankListWithType(const std::string& type, int pageSize, const std::string& toUserId,
                                             ListComplate complate) {
    // Returning here also drops the completion, so a caller must not wait for it to end a loading
    // state.
    if (toUserId.empty()) return;
    ServiceQuery::formPost({{"service", "App.User.Pointlist"},
                            {"type", type},
                            {"pagesize", std::to_string(pageSize)},
                            {"touserid", toUserId}},
                           false, rank_list_model_cpp::entriesTo(std::move(complate)));
}

void RankListModel::queryRankListWithRankURL(const std::string& service, const std::string& type, int pageSize,
                                             ListComplate complate) {
    ServiceQuery::formPost({{"service", service}, {"type", type}, {"pagesize", pageSize}}, false,
                           rank_list_model_cpp::entriesTo(std::move(complate)));
}

}  // namespace vyx
