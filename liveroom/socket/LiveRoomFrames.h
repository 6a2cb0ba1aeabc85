#pragma once
// Every frame the app sends to the live-room websocket server, one builder each, so the
// wire format of the room protocol lives in one place. A frame is a flat dictionary:
// "type" plus its own fields, every value text except the chat frame's "status" (a number).
//
//   auto sender = FrameSender::current(anchorInfoModel->usernumber);
//   wsTool->sendMessage(LiveRoomFrames::chat(sender, text, isBarrage, anchorInfoModel->showid));
//
// Nearly every frame names the user ("token", the stored login token) and the room
// ("roomnumber", the room anchor's `usernumber`, on both sides). A builder gives nothing
// when either is empty, since the server could place no such frame; the client sends
// nothing for nothing. The PK invitation also needs the other room and the length.
//
// Threading: pure functions, except FrameSender::current, which reads the credential store.

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace vyx {

// Who sends a frame, and from which room.
struct FrameSender {
    std::string token;
    std::string roomnumber;

    // The stored login token (empty when none) with the given room number.
    static FrameSender current(std::string roomnumber);
};

namespace LiveRoomFrames {

using Frame = std::optional<core::Json>;

// "ping": the answer to the server's keep-alive.
core::Json ping();

// --- Both sides ---
// "j": joins the room, each time the socket opens.
Frame join(const FrameSender& sender);
// "b": a chat line, "status" 1; a barrage line, "status" 0 with the show's "showid".
Frame chat(const FrameSender& sender, const std::string& msg, bool isBarrage, const std::string& showid);
// "d": gives a gift, "action" "1" from the backpack, else "0"; `giftnum` the chosen count.
Frame gift(const FrameSender& sender, bool fromPacksack, const std::string& giftnum, const std::string& giftid,
           const std::string& showid);
// "endshow": leaves the room.
Frame endshow(const FrameSender& sender);

// --- The anchor's side: connect-mic and PK ---
// "okliu": the stream mix for the PK layout succeeded.
Frame okliu(const FrameSender& sender);
// "startlianmai": accepts the connect-mic invitation of the anchor of `toroomnumber`.
Frame startlianmai(const FrameSender& sender, const std::string& toroomnumber);
// "refuse" with "status" "2": refuses a connect-mic invitation.
Frame refuseConnectMic(const FrameSender& sender, const std::string& toroomnumber);
// "refuse" with "status" "1": refuses a PK invitation.
Frame refusePK(const FrameSender& sender, const std::string& toroomnumber);
// "appointpk": accepts a PK invitation; `time` is the invitation's "pktime".
Frame appointpk(const FrameSender& sender, const std::string& toroomnumber, const std::string& time);
// "cancellianmai": withdraws the connect-mic invitation sent to `toroomnumber`.
Frame cancellianmai(const FrameSender& sender, const std::string& toroomnumber);
// "endlianmai": ends connect-mic (the room's anchor only).
Frame endlianmai(const FrameSender& sender);
// "p": invites the connected anchor (`toroomnumber`, his `tousernumber`) to a PK of `time`
// minutes; nothing while either is empty.
Frame pkInvite(const FrameSender& sender, const std::string& toroomnumber, const std::string& time);
// "cancelpk": withdraws the PK invitation.
Frame cancelpk(const FrameSender& sender);
// "accounts": the PK countdown ran out; asks for the result (the room's anchor only).
Frame accounts(const FrameSender& sender);
// "pkend": the punishment countdown ran out (the room's anchor only).
Frame pkend(const FrameSender& sender);
// "closepk": ends the PK early (the room's anchor only).
Frame closepk(const FrameSender& sender);

}  // namespace LiveRoomFrames
}  // namespace vyx
