/*
 * Checks a JSON script once into a plain list of timed steps, then answers which frames fall
 * inside a window of time. It keeps no clock or position: the caller passes the windows, and since
 * they are half-open, adjoining ones such as [0, 1) and [1, 2) neither repeat nor skip a frame.
 */
#include "devserver/RoomScript.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vyx::devserver {

std::optional<RoomScript> RoomScript::fromJson(const core::Json& script) {
    if (!script.is_object()) return std::nullopt;
    RoomScript result;
    const auto roomnumber = script.find("roomnumber");
    if (roomnumber == script.end() || !roomnumber->is_string() || roomnumber->get<std::string>().empty()) {
        return std::nullopt;
    }
    result.roomnumber_ = roomnumber->get<std::string>();
    if (const auto loop = script.find("loop"); loop != script.end()) {
        if (!loop->is_number() || !(loop->get<double>() >= kShortestLoop)) return std::nullopt;
        result.loop_ = loop->get<double>();
    }
    const auto steps = script.find("steps");
    if (steps == script.end() || !steps->is_array()) return std::nullopt;
    for (const auto& step : *steps) {
        if (!step.is_object()) return std::nullopt;
        const auto at = step.find("at");
        const auto frame = step.find("frame");
        if (at == step.end() || !at->is_number() || frame == step.end() || !frame->is_object()) return std::nullopt;
        const double time = at->get<double>();
        // The negated comparison also refuses NaN.
        if (!(time >= 0) || (result.loop_ && time >= *result.loop_)) return std::nullopt;
        const auto type = frame->find("type");
        if (type == frame->end() || !type->is_string()) return std::nullopt;
        result.steps_.push_back({time, *frame});
    }
    return result;
}

std::vector<core::Json> RoomScript::framesBetween(double from, double to) const {
    std::vector<std::pair<double, size_t>> due;  // (time, step), sorted below
    for (size_t i = 0; i < steps_.size(); ++i) {
        const double at = steps_[i].at;
        if (!loop_) {
            if (at >= from && at < to) due.emplace_back(at, i);
            continue;
        }
        // From the round just before `from`, every round that starts before `to`.
        double round = std::max(0.0, std::floor((from - at) / *loop_));
        // The time is computed afresh from the round number, so rounding errors do not add up.
        // With at 2, loop 3 and the window [2, 7), it takes 2 and 5 and stops at 8.
        for (double time = at + round * *loop_; time < to; time = at + (++round) * *loop_) {
            // The first round tried can lie before the window: from 7 with at 2 starts at 5, which
            // is skipped.
            if (time >= from) due.emplace_back(time, i);
        }
    }
    // Pairs compare by time and then by step index, which keeps steps of equal time in script
    // order.
    std::sort(due.begin(), due.end());
    std::vector<core::Json> frames;
    frames.reserve(due.size());
    for (const auto& [time, step] : due) frames.push_back(steps_[step].frame);
    return frames;
}

}  // namespace vyx::devserver
