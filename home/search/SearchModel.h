#pragma once
// The filters of a user search and the search itself. A filter that was never set is left
// out of the request; once set it can change but not go away (the text can become empty,
// and then searches for the empty text).
//
//   auto filters = SearchModel::create();
//   filters->page = "1"; filters->word = "小";
//   SearchModel::querySearchKey(*filters, [](std::optional<UserList> users) { ... });
//
// Threading: main thread only; the completion runs on the main queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "usercenter/user/UserListModel.h"

namespace vyx {

using UserList = std::vector<std::shared_ptr<UserListModel>>;

class SearchModel : public core::Object {
public:
    static std::shared_ptr<SearchModel> create() { return std::make_shared<SearchModel>(); }

    // How many users one search gives at most.
    static int pageSize() { return 30; }

    std::optional<std::string> pagesize, page, age_type, sex, city_id, xingzuo, time_type, word;

    // The request: the filters that were set under their own names, "service", and
    // "pagesize" as the number pageSize() whatever the model held.
    core::Json parameters() const;

    // Searches with the loading indicator. A 200 reply gives the first pageSize() users of
    // its "list"; any other reply shows its message as a tip and gives nothing.
    static void querySearchKey(const SearchModel& filters, std::function<void(std::optional<UserList> users)> complete);
};

}  // namespace vyx
