/*
 * Answers a PK invitation by scanning the anchors fixture for an anchor on air with the asked
 * number. The envelope code is 200 either way; "status" inside the data tells whether the
 * invitation went out.
 */
#include "devserver/PKServices.h"

#include <string>

#include "devserver/FixtureFiles.h"

namespace vyx::devserver::PKServices {

AppServerReply appointpk(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto anchors = FixtureFiles::json(fixtures / "rooms" / "anchors.json");
    const std::string number = request.parameter("tousernumber").value_or("");
    // An empty number must not reach the loop, where it would match a record whose "usernumber" is
    // missing.
    if (anchors.is_object() && !number.empty()) {
        for (const auto& [userid, anchor] : anchors.items()) {
            if (!anchor.is_object()) continue;
            const auto onAir = anchor.find("istart");
            const auto info = anchor.find("achorinfo");
            // Only the JSON value true counts as on air. The user id in the reply is the record's
            // key, not a field of it.
            if (onAir == anchor.end() || *onAir != core::Json(true) || info == anchor.end()) continue;
            if (core::json::textOrEmpty(*info, "usernumber") != number) continue;
            return AppServerReply::envelope(200, "",
                                            {{"status", 1},
                                             {"msg", "邀请已发出"},
                                             {"touserinfo",
                                              {{"nickname", core::json::textOrEmpty(*info, "nickname")},
                                               {"toroomnumber", number},
                                               {"touserid", userid},
                                               {"avatar", core::json::textOrEmpty(*info, "avatar")}}}});
        }
    }
    // An unknown number and an anchor off air end in the same answer.
    return AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "对方不在直播中"}});
}

}  // namespace vyx::devserver::PKServices
