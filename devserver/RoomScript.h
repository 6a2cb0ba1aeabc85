#pragma once
// A timed script of frames for one room of the room stand-in: each step sends its frame
// to the room a given number of seconds after the script starts, and a looping script
// starts again every `loop` seconds, so a room the program serves never runs dry.
//
//   {"roomnumber": "8801", "loop": 30,
//    "steps": [{"at": 1, "frame": {"type": "j", "data": {...}}},
//              {"at": 2.5, "frame": {"type": "ping"}}]}
//
// A script is read whole or refused: the room number is non-empty text, "loop" (when
// present) a number of at least kShortestLoop seconds, every "at" a number from 0 (and
// below "loop"), every frame an object with a text "type".
//
// Threading: a plain value.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::devserver {

class RoomScript {
public:
    // Shorter loops would flood a room, and a loop of 0 would never end a catch-up.
    static constexpr double kShortestLoop = 0.5;

    struct Step {
        double at = 0;
        core::Json frame;
    };

    // Nothing for a script that breaks the rules above.
    static std::optional<RoomScript> fromJson(const core::Json& script);

    const std::string& roomnumber() const { return roomnumber_; }
    // The frames whose time falls at or after `from` and before `to` seconds since the
    // script started, in time order (steps of the same time in script order).
    std::vector<core::Json> framesBetween(double from, double to) const;

private:
    std::string roomnumber_;
    std::optional<double> loop_;
    std::vector<Step> steps_;
};

}  // namespace vyx::devserver
