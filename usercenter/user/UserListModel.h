#pragma once
// One user of a user list (search results, fans, followed users): who they are and what
// their row shows. A row tap opens the page of `userid`.
//
//   auto users = UserListModel::modelArrayWithDictArray(data["list"]);
//
// Threading: a value of the main thread.

#include <string>

#include "foundation/base/BasisModel.h"

namespace vyx {

class UserListModel : public Model<UserListModel> {
public:
    std::string ids, userid, nickname, avatar, gender, age, guizhu, gxqm, usernumber;

    static ModelFieldList fields();
};

}  // namespace vyx
