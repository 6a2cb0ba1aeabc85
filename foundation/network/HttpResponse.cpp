/*
 * Turns a reply body into a plain status, message and payload value. A parse that yields anything
 * but a dictionary ends in the local failure, so callers get a usable value either way.
 */
#include "foundation/network/HttpResponse.h"

#include <utility>

#include "platform/core/Text.h"

namespace vyx {
namespace http_response_cpp {

const core::Json& memberOrNull(const core::Json& object, const char* key) {
    static const core::Json null;
    // Returns a reference into the caller's object, or to one shared null, so nothing is copied;
    // the object must outlive the result.
    auto found = object.find(key);
    return found == object.end() ? null : *found;
}

}  // namespace http_response_cpp

HttpResponse HttpResponse::cacheResponse() {
    return initCode(kLocalFailureStatus, "", nullptr);
}

HttpResponse HttpResponse::initCode(int64_t code, std::string message, core::Json data) {
    HttpResponse response;
    response.status = code;
    response.message = std::move(message);
    response.response = std::move(data);
    return response;
}

HttpResponse HttpResponse::responseWithReplyBody(std::string_view body, std::size_t maxListElements) {
    core::Json reply = core::json::parse(body, maxListElements);
    if (!reply.is_object()) return cacheResponse();
    using http_response_cpp::memberOrNull;
    // Found through the non-const local reply, so that a large payload can be moved out.
    auto data = reply.find("data");
    return initCode(core::text::integerFromJson(memberOrNull(reply, "code")),
                    core::text::textFromJson(memberOrNull(reply, "msg")),
                    data == reply.end() ? core::Json() : std::move(*data));
}

}  // namespace vyx
