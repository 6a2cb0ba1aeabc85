/*
 * Cuts one page out of a JSON array according to the request's parameters. Page numbers and sizes
 * go through one strict parser, and a value it refuses becomes a code 400 envelope. The live index
 * picks its array from the fixture file first, while the flooded variant makes its entries up from
 * the page number.
 */
#include "devserver/PagedLists.h"

#include <optional>
#include <string>

#include "devserver/FixtureFiles.h"

namespace vyx::devserver::PagedLists {

std::optional<std::size_t> positive(const RecordedRequest& request, const char* name) {
    const auto text = request.parameter(name);
    // Digits only, so signs and blanks are refused. The six-character cap keeps stoul from
    // throwing and the offset product small: 999999 passes, "0000001" does not.
    if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos || text->size() > 6) {
        return std::nullopt;
    }
    const auto number = static_cast<std::size_t>(std::stoul(*text));
    if (number == 0) return std::nullopt;
    return number;
}

AppServerReply page(const core::Json& items, const RecordedRequest& request) {
    const auto size = positive(request, "pagesize");
    if (!size) return AppServerReply::envelope(400, "页码错误");
    return pageOfSize(items, request, *size);
}

AppServerReply pageOfSize(const core::Json& items, const RecordedRequest& request, std::size_t size) {
    const auto page = positive(request, "page");
    if (!page) return AppServerReply::envelope(400, "页码错误");
    core::Json list = core::Json::array();
    if (items.is_array()) {
        // With 40 items and size 36, page 2 starts at index 36 and yields 4; page 3 starts at 72
        // and the loop never runs.
        for (std::size_t at = (*page - 1) * size; at < items.size() && list.size() < size; ++at) list.push_back(items[at]);
    }
    return AppServerReply::envelope(200, "", {{"list", list}});
}

AppServerReply liveIndex(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto lists = FixtureFiles::json(fixtures / "lists" / "App.Live.Index.json");
    const std::string key = request.parameter("type").value_or("") + "/" + request.parameter("show").value_or("");
    const auto found = lists.is_object() ? lists.find(key) : lists.end();
    return page(lists.is_object() && found != lists.end() ? *found : core::Json::array(), request);
}

AppServerReply floodedLiveIndex(const RecordedRequest& request, std::size_t count) {
    const auto page = positive(request, "page");
    if (!page) return AppServerReply::envelope(400, "页码错误");
    core::Json list = core::Json::array();
    // With a count of 30, page 3 covers 50000060 to 50000089, so pages neither overlap nor leave
    // gaps.
    const std::size_t first = kFloodedFirstUserId + (*page - 1) * count;
    for (std::size_t id = first; id < first + count; ++id) {
        list.push_back({{"userid", std::to_string(id)}, {"nickname", "主播" + std::to_string(id)}});
    }
    return AppServerReply::envelope(200, "", {{"list", list}});
}

}  // namespace vyx::devserver::PagedLists
