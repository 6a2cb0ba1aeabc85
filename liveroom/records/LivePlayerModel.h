#pragma once
// The room-detail reply, and the room services the room screen asks of the anchor it
// shows: the detail itself (may the viewer watch, who the anchor is, which rooms lie
// around it), following the anchor from inside the room, and the anchor's month rank.
//
//   LivePlayerModel::queryLiveRoomDetailWithAnchorUserId(anchorId, password,
//       [weak](std::shared_ptr<LivePlayerModel> detail) { if (!detail) return; ... detail->achorinfo ... });
//
// Each service is a form POST; a reply other than 200 shows its message as a 1 s tip and
// the completion gets nothing (NO and the message for the follow). A 200 reply with parts
// missing gives empty records: `pass` NO, no anchor, no neighbours. A service whose
// required id is empty sends nothing and never calls its completion; it answers false so
// the caller can go on without waiting.
//
// Threading: main thread only; completions run on the main queue.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"
#include "liveroom/records/AnchorShowListModel.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "liveroom/records/LiveRoomAnchorMonthRankModel.h"

namespace vyx {

class LivePlayerModel : public Model<LivePlayerModel> {
public:
    // True for an open room and for a password room given the right password.
    bool pass = false;
    std::shared_ptr<LiveRoomAnchorModel> achorinfo;
    // At most the first four the server lists: the room change reads two or three.
    std::vector<std::shared_ptr<AnchorShowListModel>> showlist;

    static ModelFieldList fields();

    using DetailComplate = std::function<void(std::shared_ptr<LivePlayerModel> detail)>;
    using FocusComplate = std::function<void(bool success, const std::string& message)>;
    using MonthRankComplate = std::function<void(std::shared_ptr<LiveRoomAnchorMonthRankModel> rank)>;

    // "App.Seeding.Joinroom" with the loading indicator; "pass" goes only when the password
    // is not empty. Needs the anchor id.
    static bool queryLiveRoomDetailWithAnchorUserId(const std::string& anchorUserId, const std::string& password,
                                                    DetailComplate complate);
    // "App.Seeding.Love": a 200 reply answers its data's "status" read as a boolean and its
    // "msg", with no tip of its own. Needs both ids.
    static bool inLiveRoomFocusUserWithUid(const std::string& userId, const std::string& roomNumber,
                                           FocusComplate complate);
    // "App.Seeding.Monthrank": the record is the reply's data "data". Needs the anchor id.
    static bool queryAnchorMonthRankWithAnchorUserId(const std::string& anchorUserId, MonthRankComplate complate);
};

}  // namespace vyx
