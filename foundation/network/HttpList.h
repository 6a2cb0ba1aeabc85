#pragma once
// Five small actions that screens of several parts of the app share: follow a user, like,
// report or delete a feed post, and report a user. Each checks the id, sends one app-server
// request and answers whether the action was done and a text for the user; the caller
// decides whether to show that text.
//
//   HttpList::focusUserWithUId(userId, [weak](bool success, const std::string& message) {
//       HUDShow::showHudTipStr(message); ... });
//
// An id is empty when it is null, absent (a null Json) or an empty text; an empty id sends
// nothing and answers NO at once. A 200 reply answers its data's "status" read as a boolean
// (core::text::boolFromJson; missing is NO) and "msg"; any other reply answers NO and its
// message.
//
// Threading: main thread only. Answers arrive on the main queue, the empty-id answer inside
// the call.

#include <functional>
#include <string>

#include "platform/core/Json.h"

namespace vyx {

struct HttpResponse;

class HttpList {
public:
    using SuccessComplate = std::function<void(bool success, const std::string& message)>;

    // "App.Live.Addfollow"; an empty id answers NO, "uId为空".
    static void focusUserWithUId(const core::Json& uId, SuccessComplate complate);
    // "App.Live.Giveup", "App.Live.Report", "App.Live.Deletedynamic"; an empty id answers
    // NO, "动态Id为空".
    static void clickedStarWithDynamicId(const core::Json& dynamicId, SuccessComplate complate);
    static void reportWithDynamicId(const core::Json& dynamicId, SuccessComplate complate);
    static void deleteWithDynamicId(const core::Json& dynamicId, SuccessComplate complate);
    // "App.User.Reportuser"; an empty id answers NO, "uId为空", like its companions.
    static void reportUserWithUserId(const core::Json& userId, SuccessComplate complate);

    // The answer rule above, for other services that reply the same way (the store's
    // purchases, the props' switches).
    static void answerReply(const HttpResponse& response, const SuccessComplate& complate);

    HttpList() = delete;
};

}  // namespace vyx
