/*
 * Turns five user and feed actions into one form post that varies in its service name, id
 * parameter and empty-id text. Each action hands these to a shared send helper, which either
 * answers at once or posts the request. Replies then pass through answerReply, which reduces them
 * to a flag and a text.
 */
#include "foundation/network/HttpList.h"

#include "foundation/network/VyxHttpClient.h"
#include "platform/core/Text.h"

namespace vyx {

namespace http_list_cpp {

constexpr const char* kEmptyUserId = "uId为空";
constexpr const char* kEmptyDynamicId = "动态Id为空";

// The pointers own nothing; the callers pass string literals or the constants above. An Action
// lives only as long as the call to send, so the reply callback must not hold a reference to it.
struct Action {
    const char* service;
    const char* parameter;
    const char* emptyIdMessage;
};

void send(const Action& action, const core::Json& id, HttpList::SuccessComplate complate) {
    // Ids may be numbers or texts: 42 and "42" are both sent as "42", and null becomes the empty
    // text that stops here.
    const std::string idText = core::text::textFromJson(id);
    if (idText.empty()) {
        if (complate) complate(false, action.emptyIdMessage);
        return;
    }
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", action.service}, {action.parameter, idText}}, false,
        [complate = std::move(complate)](const HttpResponse& response) { HttpList::answerReply(response, complate); });
}

}  // namespace http_list_cpp

void HttpList::answerReply(const HttpResponse& response, const SuccessComplate& complate) {
    if (!complate) return;
    // The reply's own status outranks the one in its data: a 700 reply whose data says "status" 1
    // still answers false, with the reply's message.
    if (response.status != 200) {
        complate(false, response.message);
        return;
    }
    const core::Json& data = response.response;
    // Looking up a key with at() throws on anything but an object, so data such as [1] has to
    // leave here.
    if (!data.is_object()) {
        complate(false, "");
        return;
    }
    // The contains tests guard at(), which throws on a missing key. Data holding only a "msg" of 7
    // answers false and "7".
    const bool done = data.contains("status") && core::text::boolFromJson(data.at("status"));
    complate(done, data.contains("msg") ? core::text::textFromJson(data.at("msg")) : "");
}

void HttpList::focusUserWithUId(const core::Json& uId, SuccessComplate complate) {
    http_list_cpp::send({"App.Live.Addfollow", "touserid", http_list_cpp::kEmptyUserId}, uId, std::move(complate));
}

// Like, report and delete all send their id as "photoid"; the service name alone decides what
// happens to the post.
void HttpList::clickedStarWithDynamicId(const core::Json& dynamicId, SuccessComplate complate) {
    http_list_cpp::send({"App.Live.Giveup", "photoid", http_list_cpp::kEmptyDynamicId}, dynamicId,
                        std::move(complate));
}

void HttpList::reportWithDynamicId(const core::Json& dynamicId, SuccessComplate complate) {
    http_list_cpp::send({"App.Live.Report", "photoid", http_list_cpp::kEmptyDynamicId}, dynamicId,
                        std::move(complate));
}

void HttpList::deleteWithDynamicId(const core::Json& dynamicId, SuccessComplate complate) {
    http_list_cpp::send({"App.Live.Deletedynamic", "photoid", http_list_cpp::kEmptyDynamicId}, dynamicId,
                        std::move(complate));
}

void HttpList::reportUserWithUserId(const core::Json& userId, SuccessComplate complate) {
    http_list_cpp::send({"App.User.Reportuser", "reporuserid", http_list_cpp::kEmptyUserId}, userId,
                        std::move(complate));
}

}  // namespace vyx
