#pragma once
// One connect-mic or PK event between two anchors, the data of a room frame "p" (its own
// `type`, "1" to "12", says which event) or "okliu" (the mixed PK picture is on). Each
// event reads only some fields: the other anchor (`touserid`, `tousernumber`, his room
// number too, `tousernickname`, `avatar`, his stream `video`), the inviting anchor
// (`nickname`, `toroomnumber`), a chat text (`msg`), the offered PK length in minutes
// (`pktime`) and the length of a PK that starts now in seconds (`time`). Every field is text;
// readers take `type` through core::text::integerValue ("5x" is 5, "abc" selects nothing).
//
// The record also asks the app server for a PK partner:
//
//   AnchorPKModel::selectPKType(2, "8950", [weak](bool ok, const std::string& msg, auto invited) { ... });
//
// Threading: a model of the main thread; the completion runs on the main queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "anchor/pk/AnchorAssignPKModel.h"
#include "foundation/base/BasisModel.h"
#include "platform/core/Json.h"

namespace vyx {

class AnchorPKModel : public Model<AnchorPKModel> {
public:
    static constexpr int64_t kRandomPK = 1;
    static constexpr int64_t kAssignPK = 2;

    using SelectComplate =
        std::function<void(bool ok, const std::string& message, const std::shared_ptr<AnchorAssignPKModel>& invited)>;

    std::string type, touserid, tousernumber, roomkey, tousernickname, avatar, nickname, toroomnumber, msg, pktime, time,
        video;

    static ModelFieldList fields();

    // Kind 1 asks App.Seeding.Randpk for a random opponent; any other kind invites the
    // anchor with the user number through App.Seeding.Appointpk (kind 2 with a missing, null
    // or empty number sends nothing and never completes). ok is the reply's "status" as a
    // truth value; a transport failure gives ok false with the client's message. The invited
    // anchor comes only from Appointpk, even with ok false.
    static void selectPKType(int64_t kind, const core::Json& assignNumber, SelectComplate complate);
};

}  // namespace vyx
