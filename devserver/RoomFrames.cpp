/*
 * Turns typed arguments or ready-made records into room frames, nearly all of them through
 * frame(), which sets the type and moves the payload in. ping() builds its object directly and so
 * has no "data" key, while withHeat() works on a frame that is already built.
 */
#include "devserver/RoomFrames.h"

namespace vyx::devserver::RoomFrames {

core::Json frame(const std::string& type, core::Json data) {
    return core::Json{{"type", type}, {"data", std::move(data)}};
}

core::Json withHeat(core::Json frame, const std::string& heat) {
    // Indexing a frame without "data" inserts null, which becomes an object here, so
    // withHeat(ping(), "5") gives {"type": "ping", "data": {"heat": "5"}}. Data of another kind,
    // such as text, is replaced.
    if (!frame["data"].is_object()) frame["data"] = core::Json::object();
    frame["data"]["heat"] = heat;
    return frame;
}

core::Json ping() { return core::Json{{"type", "ping"}}; }

core::Json join(core::Json user) { return frame("j", std::move(user)); }

core::Json chat(core::Json line) { return frame("b", std::move(line)); }

core::Json gift(core::Json gift) { return frame("d", std::move(gift)); }

// The doubled braces make a one-pair object; a single pair would build the array ["tip", tip].
core::Json tip(const std::string& tip) { return frame("g", {{"tip", tip}}); }

core::Json show(core::Json line) { return frame("a", std::move(line)); }

core::Json points(const std::string& roomnumber, const std::string& ponit) {
    return frame("upponit", {{"roomnumber", roomnumber}, {"ponit", ponit}});
}

core::Json ranking(core::Json user) { return frame("ranking", std::move(user)); }

core::Json leave(const std::string& userid) { return frame("deluser", {{"userid", userid}}); }

core::Json kickOut(const std::string& msg) { return frame("o", {{"msg", msg}}); }

core::Json userFieldChanged(const std::string& key, const std::string& value) {
    return frame("upuser", {{"key", key}, {"value", value}});
}

core::Json pk(core::Json event) { return frame("p", std::move(event)); }

core::Json pkPoints(core::Json points) { return frame("pksendgift", std::move(points)); }

// An explicit empty object keeps "data" from being null.
core::Json roomOut() { return frame("roomout", core::Json::object()); }

core::Json balance(bool status, int type, const std::string& balance) {
    return frame("upuserprice", {{"status", status}, {"type", type}, {"balance", balance}});
}

core::Json pkLayout(core::Json event) { return frame("okliu", std::move(event)); }

core::Json connectMicWithdrawn(int type, const std::string& msg) {
    return frame("cancellianmai", {{"type", type}, {"msg", msg}});
}

}  // namespace vyx::devserver::RoomFrames
