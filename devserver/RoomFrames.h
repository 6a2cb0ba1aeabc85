#pragma once
// Every frame the live-room server sends to the app, one builder per type, so the room
// stand-in, its scripts and the tests speak the same wire format. A frame is one JSON
// object {"type", "data"}; inside "data" values are text unless the app reads them as
// numbers (a chat line's "type" and "time", a balance change's "status" and "type").
//
//   host.sendToRoom("8801", RoomFrames::tip("主播离开一下,精彩不中断"));
//   host.sendToClient(client, RoomFrames::kickOut("你已被踢出房间"));
//
// Records (a room user, a chat line, a gift, a PK event) are passed as the JSON the app
// maps them from; the builders only name and wrap them. Any data may also carry "heat",
// which the room shows whatever the type: withHeat adds it.
//
// Threading: pure functions.

#include <string>

#include "platform/core/Json.h"

namespace vyx::devserver::RoomFrames {

// {"type": type, "data": data}.
core::Json frame(const std::string& type, core::Json data);
// The same frame with data.heat set.
core::Json withHeat(core::Json frame, const std::string& heat);

// "ping": the keep-alive, which carries no data.
core::Json ping();
// "j": a room user (JoinUserModel's fields, "car" an object) has joined.
core::Json join(core::Json user);
// "b": a chat line (the chat-line record's fields).
core::Json chat(core::Json line);
// "d": a gift given in the room (giftnum, nickname, ..., giftinfo an object).
core::Json gift(core::Json gift);
// "g": a system tip.
core::Json tip(const std::string& tip);
// "a": a chat-line record shown by its type: 1 a rich barrage line, 2 an ordinary
// barrage line, 3 a site-wide gift notice.
core::Json show(core::Json line);
// "upponit": the anchor of `roomnumber` has `ponit` points today.
core::Json points(const std::string& roomnumber, const std::string& ponit);
// "ranking": a room user with a new contribution ("cost").
core::Json ranking(core::Json user);
// "deluser": the user has left the room.
core::Json leave(const std::string& userid);
// "o": the viewer is put out of the room with a message.
core::Json kickOut(const std::string& msg);
// "upuser": one field of the viewer's own room record changed.
core::Json userFieldChanged(const std::string& key, const std::string& value);
// "p": a connect-mic or PK event (AnchorPKModel's fields; "type" "1" to "12").
core::Json pk(core::Json event);
// "pksendgift": the live PK points.
core::Json pkPoints(core::Json points);
// "roomout": the show has ended.
core::Json roomOut();
// "upuserprice": the viewer's balance changed; status false with type 1 means a gift
// could not be paid for.
core::Json balance(bool status, int type, const std::string& balance);
// "okliu": the PK picture is mixed; the record is as for "p".
core::Json pkLayout(core::Json event);
// "cancellianmai": a connect-mic invitation was withdrawn (type 1) with a message.
core::Json connectMicWithdrawn(int type, const std::string& msg);

}  // namespace vyx::devserver::RoomFrames
