#pragma once
// One entry of a ranking: a user with what they gave (`totalcost`) or earned (`point`),
// as the ranking screen's rows and the room's online-user panel show it.
//
//   RankListModel::queryRankListWithRankURL("App.User.Costlist", "1", 30,
//       [](std::optional<RankListModel::List> entries) { if (!entries) return; ... });
//
// Both queries are form POSTs without the loading indicator: a 200 reply gives the entries
// of its data's "list"; any other reply shows the server's message as a 1 s tip and the
// completion gets nothing.
//
// Threading: main thread only; completions run on the main queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class RankListModel : public Model<RankListModel> {
public:
    std::string userid, avatar, nickname, gender, birthday, totalcost, point, guizhu;

    static ModelFieldList fields();

    using List = std::vector<std::shared_ptr<RankListModel>>;
    using ListComplate = std::function<void(std::optional<List> entries)>;

    // The fans ranking of `toUserId` (App.User.Pointlist). For an empty id nothing is sent
    // and the completion is never called.
    static void queryFanRankListWithType(const std::string& type, int pageSize, const std::string& toUserId,
                                         ListComplate complate);
    // A ranking service by name, for a period type.
    static void queryRankListWithRankURL(const std::string& service, const std::string& type, int pageSize,
                                         ListComplate complate);
};

}  // namespace vyx
