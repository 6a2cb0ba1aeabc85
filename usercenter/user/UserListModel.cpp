/*
 * Turns the three kinds of list request into one paged form POST and its reply into user records.
 * Each public query only picks the service and its extra parameter, then hands over to queryList,
 * which adds the paging and converts the answer through usersFromData. The caller gets an empty
 * optional for a refusal and an empty vector for an accepted reply without users.
 */
#include "usercenter/user/UserListModel.h"

#include <utility>

#include "foundation/network/ServiceQuery.h"

namespace vyx {

namespace user_list_model_cpp {

void queryList(core::Json parameters, int page, UserListModel::ListComplate complate) {
    parameters["pagesize"] = UserListModel::pageSize();
    parameters["page"] = page;
    ServiceQuery::formPost(parameters, true, [complate = std::move(complate)](const core::Json* data, const std::string&) {
        // Without a callback the request is still sent, but its reply is not converted.
        if (!complate) return;
        // Null data marks a refused request, and nullopt keeps it distinct from an empty page.
        if (!data) return complate(std::nullopt);
        complate(UserListModel::usersFromData(*data, static_cast<std::size_t>(UserListModel::pageSize())));
    });
}

}  // namespace user_list_model_cpp

// Ties each reply key to its member; a new member stays empty until it is listed here too.
ModelFieldList UserListModel::fields() {
    return {field("userid", &UserListModel::userid),       field("gender", &UserListModel::gender),
            field("avatar", &UserListModel::avatar),       field("nickname", &UserListModel::nickname),
            field("age", &UserListModel::age),             field("guizhu", &UserListModel::guizhu),
            field("signature", &UserListModel::signature), field("gxqm", &UserListModel::gxqm),
            field("birthday", &UserListModel::birthday),   field("usernumber", &UserListModel::usernumber)};
}

UserListModel::Users UserListModel::usersFromData(const core::Json& data, std::size_t most) {
    // Tested first, so that the lookup below runs only on an object that has the key; null data
    // ends here with no users.
    if (!data.is_object() || !data.contains("list")) return {};
    return modelArrayWithDictArray(data["list"], most);
}

void UserListModel::queryUserListWithURLString(const std::string& service, int page, ListComplate complate) {
    user_list_model_cpp::queryList({{"service", service}}, page, std::move(complate));
}

void UserListModel::queryOtherUserListWithURLString(const std::string& service, const std::string& otherUserId,
                                                    int page, ListComplate complate) {
    user_list_model_cpp::queryList({{"service", service}, {"touserid", otherUserId}}, page, std::move(complate));
}

void UserListModel::queryGuardUserListWithPage(int page, int guardType, ListComplate complate) {
    user_list_model_cpp::queryList({{"service", "App.User.Guard"}, {"type", guardType}}, page, std::move(complate));
}

}  // namespace vyx
