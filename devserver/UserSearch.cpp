/*
 * Searches the user fixture by a plain substring match and answers the matches in file order. A
 * fixture that is not an array gives an empty list with code 200, not an error.
 */
#include "devserver/UserSearch.h"

#include <string>

#include "devserver/FixtureFiles.h"

namespace vyx::devserver::UserSearch {

namespace user_search_cpp {
constexpr std::size_t kMostUsers = 30;

bool holds(const core::Json& user, const char* field, const std::string& word) {
    const auto found = user.find(field);
    // The match is byte for byte, so case counts. An empty word is found at position 0 of every
    // string, but a field that is missing or not a string still fails.
    return found != user.end() && found->is_string() && found->get_ref<const std::string&>().find(word) != std::string::npos;
}
}  // namespace user_search_cpp

AppServerReply searchall(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto users = FixtureFiles::json(fixtures / "lists" / "App.PublicClass.Searchall.json");
    const std::string word = request.parameter("word").value_or("");
    core::Json list = core::Json::array();
    if (users.is_array()) {
        for (const auto& user : users) {
            // Checked before adding, so the list stops at exactly 30.
            if (list.size() == user_search_cpp::kMostUsers) break;
            if (!user.is_object()) continue;
            if (user_search_cpp::holds(user, "nickname", word) || user_search_cpp::holds(user, "usernumber", word)) {
                list.push_back(user);
            }
        }
    }
    return AppServerReply::envelope(200, "", {{"list", list}});
}

}  // namespace vyx::devserver::UserSearch
