/*
 * Turns the filters a user has set into one search request and the reply into a capped list of
 * users. The optional members carry the state: unset ones are skipped, while the service name and
 * page size are written for each request.
 */
#include "home/search/SearchModel.h"

#include <cstddef>
#include <utility>

#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"

namespace vyx {

core::Json SearchModel::parameters() const {
    core::Json parameters = core::Json::object();
    // Holds pointers to the members so that nothing is copied; pagesize is not among them, as the
    // fixed number is sent instead.
    const std::pair<const char*, const std::optional<std::string>*> filters[] = {
        {"page", &page},       {"age_type", &age_type},   {"sex", &sex},   {"city_id", &city_id},
        {"xingzuo", &xingzuo}, {"time_type", &time_type}, {"word", &word},
    };
    for (const auto& [name, value] : filters) {
        // One dereference reaches the optional and two its text, so a set but empty filter is
        // still sent.
        if (*value) parameters[name] = **value;
    }
    parameters["service"] = "App.PublicClass.Searchall";
    parameters["pagesize"] = pageSize();
    return parameters;
}

void SearchModel::querySearchKey(const SearchModel& filters, std::function<void(std::optional<UserList> users)> complete) {
    // The parameters are a new object built at the call, so later changes to the filters don't
    // reach a request already sent.
    ServiceQuery::formPost(filters.parameters(), true,
                           [complete = std::move(complete)](const core::Json* data, const std::string&) {
                               if (!complete) return;
                               // Nullopt means the request failed; a search that matched nobody
                               // gives an empty list instead.
                               if (!data) return complete(std::nullopt);
                               complete(UserListModel::modelArrayWithDictArray(
                                   SafeAccess::objectForKey(*data, "list"), static_cast<std::size_t>(pageSize())));
                           });
}

}  // namespace vyx
