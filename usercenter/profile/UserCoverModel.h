#pragma once
// One cover photo of the current user: `path` is shown, `ids` (the JSON "id") names it
// for deletion.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class UserCoverModel : public Model<UserCoverModel> {
public:
    using Covers = std::vector<std::shared_ptr<UserCoverModel>>;

    std::string path, ids, userid, addtime;

    static ModelFieldList fields() {
        return {field("path", &UserCoverModel::path), field("ids", &UserCoverModel::ids),
                field("userid", &UserCoverModel::userid), field("addtime", &UserCoverModel::addtime)};
    }
};

}  // namespace vyx
