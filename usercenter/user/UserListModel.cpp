#include "usercenter/user/UserListModel.h"

namespace vyx {

ModelFieldList UserListModel::fields() {
    return {field("ids", &UserListModel::ids),           field("userid", &UserListModel::userid),
            field("nickname", &UserListModel::nickname), field("avatar", &UserListModel::avatar),
            field("gender", &UserListModel::gender),     field("age", &UserListModel::age),
            field("guizhu", &UserListModel::guizhu),     field("gxqm", &UserListModel::gxqm),
            field("usernumber", &UserListModel::usernumber)};
}

}  // namespace vyx
