/*
 * Turns a scripted table into a value that invites an anchor and answers his frames. Everything is
 * checked once while the table is read, so the answering code can use the stored frames without
 * testing them again. An answer is a lookup by frame type, with the peer's record merged into the
 * frames that need it.
 */
#include "devserver/PeerAnchor.h"

#include "devserver/RoomFrames.h"

namespace vyx::devserver {
namespace peer_anchor_cpp {

// answer() reads "type" as a string unguarded and relies on this check.
bool isFrame(const core::Json& frame) {
    return frame.is_object() && frame.contains("type") && frame["type"].is_string() && frame.contains("data") &&
           frame["data"].is_object();
}

}  // namespace peer_anchor_cpp

std::optional<PeerAnchor> PeerAnchor::fromJson(const core::Json& table) {
    if (!table.is_object()) return std::nullopt;
    PeerAnchor anchor;
    anchor.room_ = core::json::textOrEmpty(table, "room");
    const auto delay = table.find("inviteDelay");
    const auto peer = table.find("peer");
    const auto answers = table.find("answers");
    if (anchor.room_.empty() || delay == table.end() || !delay->is_number() || delay->get<double>() < 0 ||
        peer == table.end() || !peer->is_object() || answers == table.end() || !answers->is_object()) {
        return std::nullopt;
    }
    anchor.inviteDelay_ = delay->get<double>();
    anchor.peer_ = *peer;
    for (const auto& [key, frames] : answers->items()) {
        // One bad list or frame refuses the whole table. An empty list adds no key, which answer()
        // treats like a type not listed.
        if (!frames.is_array()) return std::nullopt;
        for (const auto& frame : frames) {
            if (!peer_anchor_cpp::isFrame(frame)) return std::nullopt;
            anchor.answers_[key].push_back(frame);
        }
    }
    return anchor;
}

core::Json PeerAnchor::invitation() const { return RoomFrames::pk(withPeer({{"type", "10"}})); }

std::vector<core::Json> PeerAnchor::answer(const core::Json& frame) const {
    std::string key = core::json::textOrEmpty(frame, "type");
    // A "refuse" frame with status "2" looks up "refuse/2", so each status can have its own
    // script.
    if (key == "refuse") key += "/" + core::json::textOrEmpty(frame, "status");
    if (key == "p" && core::json::textOrEmpty(frame, "time").empty()) return {};
    const auto listed = answers_.find(key);
    if (listed == answers_.end()) return {};
    std::vector<core::Json> frames;
    for (const auto& answer : listed->second) {
        const std::string type = answer["type"].get<std::string>();
        const bool carriesPeer = type == "p" || type == "okliu";
        frames.push_back(RoomFrames::frame(type, carriesPeer ? withPeer(answer["data"]) : answer["data"]));
    }
    return frames;
}

core::Json PeerAnchor::withPeer(const core::Json& fields) const {
    // The peer's record is the base and the given fields go over it, so a frame's own "type" wins
    // over one in the record.
    core::Json data = peer_;
    data.update(fields);
    return data;
}

}  // namespace vyx::devserver
