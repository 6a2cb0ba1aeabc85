/*
 * Answers a ranking request by checking its page size, then looking up the service and its "type"
 * in the fixture file and copying the leading entries.
 */
#include "devserver/RankLists.h"

#include <string>

#include "devserver/FixtureFiles.h"
#include "devserver/PagedLists.h"

namespace vyx::devserver::RankLists {

AppServerReply ranking(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto size = PagedLists::positive(request, "pagesize");
    if (!size) return AppServerReply::envelope(400, "页码错误");
    const auto lists = FixtureFiles::json(fixtures / "lists" / "rankings.json");
    // Lookups are made only on objects; anything else becomes null here and ends as an empty list
    // with code 200.
    const auto service = lists.is_object() ? lists.value(request.service, core::Json()) : core::Json();
    const auto type = request.parameter("type").value_or("");
    const auto entries = service.is_object() ? service.value(type, core::Json()) : core::Json();
    core::Json list = core::Json::array();
    if (entries.is_array()) {
        for (const auto& entry : entries) {
            // Checked before adding, so a "pagesize" of 3 stops after three entries.
            if (list.size() == *size) break;
            list.push_back(entry);
        }
    }
    return AppServerReply::envelope(200, "", {{"list", list}});
}

}  // namespace vyx::devserver::RankLists
