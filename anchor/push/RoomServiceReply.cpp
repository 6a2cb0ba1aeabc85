/*
 * Puts the limits on a request and sifts what comes back in stages: status, content type, then
 * body. code() reads the service's own result from an object that replyObject let through.
 */
#include "anchor/push/RoomServiceReply.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/core/Text.h"

namespace vyx::RoomServiceReply {
namespace room_service_reply_cpp {

bool isJsonContentType(std::string type) {
    // Parameters, blanks and case are dropped before the comparison: "Text/HTML; charset=utf-8"
    // becomes "text/html" and is accepted. Without a ';' find gives npos and substr keeps the
    // whole value.
    type = type.substr(0, type.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 6> kAccepted = {
        "application/json", "text/json", "text/javascript", "text/html", "text/xml", "text/plain"};
    return std::find(kAccepted.begin(), kAccepted.end(), type) != kAccepted.end();
}

}  // namespace room_service_reply_cpp

net::HttpRequest limited(net::HttpRequest request) {
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBytes = kMaxReplyBytes;
    return request;
}

std::optional<core::Json> replyObject(const net::HttpResult& result) {
    if (!result.isSuccess()) return std::nullopt;
    auto type = result.header("Content-Type");
    if (!type || !room_service_reply_cpp::isJsonContentType(*type)) return std::nullopt;
    // Parsed last, so a body that came with the wrong status or type costs no parsing.
    auto reply = core::json::parse(result.body);
    if (!reply.is_object()) return std::nullopt;
    return reply;
}

int64_t code(const core::Json& reply) {
    auto it = reply.find("code");
    return it == reply.end() ? 0 : core::text::integerFromJson(*it);
}

}  // namespace vyx::RoomServiceReply
