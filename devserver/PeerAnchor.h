#pragma once
// A second anchor on air for the room stand-in, scripted by a table (rooms/peer-anchor.json):
// some seconds after the anchor of `room` joins its room the peer invites him to connect-mic
// ("p" 10), and every frame that anchor sends for the link is answered with the table's
// frames for its type ("refuse" by "refuse/" and its status): "startlianmai" with "p" 1
// and the peer's play address, a PK invitation with "p" 5 and the points, "accounts" with
// the result, and so on. "p" and "okliu" frames carry the peer's record under their own
// fields.
//
//   {"room": "900200", "inviteDelay": 4, "peer": {"touserid": "20002", ...},
//    "answers": {"startlianmai": [{"type": "p", "data": {"type": "1"}}], ...}}
//
// A table is read whole or refused: a room, a delay of 0 or more, a peer record and an
// answers object whose lists hold frames with a text "type" and an object "data".
//
// Threading: a plain value.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::devserver {

class PeerAnchor {
public:
    static std::optional<PeerAnchor> fromJson(const core::Json& table);

    // The room whose anchor the peer talks to, and how long after his join it invites him.
    const std::string& room() const { return room_; }
    double inviteDelay() const { return inviteDelay_; }
    // "p" 10: the connect-mic invitation.
    core::Json invitation() const;
    // The peer's answer to a frame from the anchor of room(); a PK invitation without a
    // length, or a frame the table does not list, gets none.
    std::vector<core::Json> answer(const core::Json& frame) const;

private:
    core::Json withPeer(const core::Json& frame) const;

    std::string room_;
    double inviteDelay_ = 0;
    core::Json peer_;
    std::map<std::string, std::vector<core::Json>> answers_;
};

}  // namespace vyx::devserver
