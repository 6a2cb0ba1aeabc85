#include "devserver/RankLists.h"

#include <fstream>
#include <iterator>
#include <string>

#include "devserver/PagedLists.h"

namespace vyx::devserver::RankLists {

AppServerReply ranking(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto size = PagedLists::positive(request, "pagesize");
    if (!size) return AppServerReply::envelope(400, "页码错误");
    std::ifstream in(fixtures / "lists" / "rankings.json", std::ios::binary);
    const auto lists = core::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    const auto service = lists.is_object() ? lists.value(request.service, core::Json()) : core::Json();
    const auto type = request.parameter("type").value_or("");
    const auto entries = service.is_object() ? service.value(type, core::Json()) : core::Json();
    core::Json list = core::Json::array();
    if (entries.is_array()) {
        for (const auto& entry : entries) {
            if (list.size() == *size) break;
            list.push_back(entry);
        }
    }
    return AppServerReply::envelope(200, "", {{"list", list}});
}

}  // namespace vyx::devserver::RankLists
