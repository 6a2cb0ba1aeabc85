/*
 * Builds each room frame by handing a type and its own fields to one helper, which adds the
 * sender's token and room number or gives nothing when either is empty. That keeps the sender
 * check in one place; ping needs no sender and bypasses it, while pkInvite adds a check of its
 * own. Nothing is sent from here: callers get a value to pass on, or nullopt.
 */
#include "liveroom/socket/LiveRoomFrames.h"

#include <utility>

#include "foundation/network/VyxHttpClient.h"

namespace vyx {
namespace live_room_frames_cpp {

// The frame of `type` from `sender` with its own fields, or nothing without a token or room.
LiveRoomFrames::Frame frame(const char* type, const FrameSender& sender, core::Json fields = core::Json::object()) {
    if (sender.token.empty() || sender.roomnumber.empty()) return std::nullopt;
    // The common keys are written last, so they win over a builder's field of the same name.
    fields["type"] = type;
    fields["token"] = sender.token;
    fields["roomnumber"] = sender.roomnumber;
    return fields;
}

}  // namespace live_room_frames_cpp

FrameSender FrameSender::current(std::string roomnumber) {
    // A missing token becomes an empty one, which makes the builders that take this sender give
    // nothing.
    return {VyxHttpClient::userLoginToken().value_or(""), std::move(roomnumber)};
}

namespace LiveRoomFrames {

core::Json ping() { return {{"type", "ping"}}; }

Frame join(const FrameSender& sender) { return live_room_frames_cpp::frame("j", sender); }

Frame chat(const FrameSender& sender, const std::string& msg, bool isBarrage, const std::string& showid) {
    core::Json fields = {{"msg", msg}, {"status", isBarrage ? 0 : 1}};
    // A chat line leaves the key out altogether, whatever `showid` the caller passed.
    if (isBarrage) fields["showid"] = showid;
    return live_room_frames_cpp::frame("b", sender, std::move(fields));
}

Frame gift(const FrameSender& sender, bool fromPacksack, const std::string& giftnum, const std::string& giftid,
           const std::string& showid) {
    // The count and ids go out as given; only an incomplete sender makes this builder give
    // nothing.
    return live_room_frames_cpp::frame("d", sender,
                 {{"action", fromPacksack ? "1" : "0"}, {"giftnum", giftnum}, {"giftid", giftid}, {"showid", showid}});
}

Frame endshow(const FrameSender& sender) { return live_room_frames_cpp::frame("endshow", sender); }

Frame okliu(const FrameSender& sender) { return live_room_frames_cpp::frame("okliu", sender); }

Frame startlianmai(const FrameSender& sender, const std::string& toroomnumber) {
    return live_room_frames_cpp::frame("startlianmai", sender, {{"toroomnumber", toroomnumber}});
}

// Differs from refusePK in "status" alone, so the two values must stay distinct.
Frame refuseConnectMic(const FrameSender& sender, const std::string& toroomnumber) {
    return live_room_frames_cpp::frame("refuse", sender, {{"status", "2"}, {"toroomnumber", toroomnumber}});
}

Frame refusePK(const FrameSender& sender, const std::string& toroomnumber) {
    return live_room_frames_cpp::frame("refuse", sender, {{"status", "1"}, {"toroomnumber", toroomnumber}});
}

// Carries the same fields as pkInvite; only the type tells an acceptance from an invitation.
Frame appointpk(const FrameSender& sender, const std::string& toroomnumber, const std::string& time) {
    return live_room_frames_cpp::frame("appointpk", sender, {{"toroomnumber", toroomnumber}, {"time", time}});
}

Frame cancellianmai(const FrameSender& sender, const std::string& toroomnumber) {
    return live_room_frames_cpp::frame("cancellianmai", sender, {{"toroomnumber", toroomnumber}});
}

Frame endlianmai(const FrameSender& sender) { return live_room_frames_cpp::frame("endlianmai", sender); }

Frame pkInvite(const FrameSender& sender, const std::string& toroomnumber, const std::string& time) {
    // Checked here because the helper looks only at the sender and would let empty fields through.
    if (toroomnumber.empty() || time.empty()) return std::nullopt;
    return live_room_frames_cpp::frame("p", sender, {{"toroomnumber", toroomnumber}, {"time", time}});
}

// This builder and the three below add no fields, so the helper's default empty object serves.
Frame cancelpk(const FrameSender& sender) { return live_room_frames_cpp::frame("cancelpk", sender); }

Frame accounts(const FrameSender& sender) { return live_room_frames_cpp::frame("accounts", sender); }

Frame pkend(const FrameSender& sender) { return live_room_frames_cpp::frame("pkend", sender); }

Frame closepk(const FrameSender& sender) { return live_room_frames_cpp::frame("closepk", sender); }

}  // namespace LiveRoomFrames
}  // namespace vyx
