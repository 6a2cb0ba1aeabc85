#pragma once
// One entry of a ranking list: a user with what every ranking view shows of them (picture,
// name, sex badge, noble badge) and the two scores the rankings are about, an anchor's points
// and a spender's contribution. The class operations fetch the first entries of a site-wide
// ranking or of one user's fans ranking; a ranking is never paged further.
//
//   RankListModel::queryRankListWithRankURL("App.User.Renqi", "2", 30, [](auto list) {
//       if (!list) return;             // refused: the server's message has shown as a tip
//       ...                            // entry 0 is first place
//   });
//
// Threading: main thread only; completions run on the main queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

inline constexpr const char* kAnchorRankService = "App.User.Renqi";
inline constexpr const char* kSpenderRankService = "App.User.Costlist";
inline constexpr const char* kFansRankService = "App.User.Pointlist";

class RankListModel : public Model<RankListModel> {
public:
    std::string userid, gender, avatar, nickname, age, guizhu, signature, gxqm, birthday, usernumber, totalcost, point;

    static ModelFieldList fields();

    using RankList = std::vector<std::shared_ptr<RankListModel>>;
    // The entries in ranking order, or nothing when the server refused the list.
    using Complate = std::function<void(std::optional<RankList> list)>;

    // The first `pageSize` entries of the ranking `service` for the period `type`.
    static void queryRankListWithRankURL(const std::string& service, const std::string& type, int pageSize,
                                         Complate complate);
    // The first `pageSize` fans of `fanToUser`. Without a user nothing is sent and the
    // completion never runs.
    static void queryFanRankListWithType(const std::string& type, int pageSize, const std::string& fanToUser,
                                         Complate complate);
};

}  // namespace vyx
