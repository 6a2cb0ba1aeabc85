/*
 * Checks both halves of the script class with small scripts built by script() and step(): parsing
 * refuses each broken rule, and window queries return the right frames in the right order. types()
 * reduces frames to their type names, so an expected result reads as a short list of words.
 */
#include "devserver/RoomScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::devserver::room_script_test_cpp {

core::Json script(core::Json loop, core::Json steps) {
    core::Json json{{"roomnumber", "8801"}, {"steps", std::move(steps)}};
    // A null loop leaves the key out, because a "loop" that is present but null would itself be
    // refused.
    if (!loop.is_null()) json["loop"] = std::move(loop);
    return json;
}

core::Json step(core::Json at, const std::string& type) { return {{"at", std::move(at)}, {"frame", {{"type", type}}}}; }

std::vector<std::string> types(const std::vector<core::Json>& frames) {
    std::vector<std::string> names;
    for (const auto& frame : frames) names.push_back(frame["type"]);
    return names;
}

TEST(RoomScriptTest, ScriptsThatBreakTheRulesAreRefusedWhole) {
    struct Case {
        const char* what;
        core::Json json;
    };
    const std::vector<Case> cases = {
        {"not an object", core::Json::array()},
        {"no room number", {{"steps", core::Json::array()}}},
        {"an empty room number", {{"roomnumber", ""}, {"steps", core::Json::array()}}},
        {"a room number that is a number", {{"roomnumber", 8801}, {"steps", core::Json::array()}}},
        {"no steps", {{"roomnumber", "8801"}}},
        {"a loop that is text", script("30", {step(1, "g")})},
        {"a loop too short to play", script(0.1, {step(0, "g")})},
        {"a loop of zero", script(0, {step(0, "g")})},
        {"a step at or past the loop", script(5, {step(1, "g"), step(5, "b")})},
        {"a step before the start", script(nullptr, {step(-1, "g")})},
        {"a step time that is text", script(nullptr, {step("1", "g")})},
        {"a frame without a type", script(nullptr, {{{"at", 1}, {"frame", {{"data", {}}}}}})},
        {"a frame that is text", script(nullptr, {{{"at", 1}, {"frame", "g"}}})},
    };
    // The label is printed on failure, since the loop would otherwise not tell which case was
    // accepted.
    for (const auto& c : cases) EXPECT_FALSE(RoomScript::fromJson(c.json)) << c.what;
    // A script with no steps is still valid, which shows that the refusals above are not caused by
    // the helper's basic shape.
    EXPECT_TRUE(RoomScript::fromJson(script(30, core::Json::array())));
}

TEST(RoomScriptTest, FramesFallDueInTimeOrderAndLoopingScriptsStartAgain) {
    // The steps are out of time order on purpose, so the expected lists hold only if the query
    // sorts them.
    const auto looping = RoomScript::fromJson(script(3, {step(2, "ping"), step(0, "j"), step(1, "b"), step(1, "d")}));
    const auto once = RoomScript::fromJson(script(nullptr, {step(0, "j"), step(4, "g")}));
    ASSERT_TRUE(looping && once);
    EXPECT_EQ(looping->roomnumber(), "8801");

    struct Case {
        // Refers to the script inside an optional declared above, which outlives the table.
        const RoomScript& script;
        double from, to;
        std::vector<std::string> types;
    };
    // In the window from 2 to 7 the loop of 3 gives ping at 2, j at 3, b and d at 4, ping at 5 and
    // j at 6. From 299 to 301, ping falls at 2 + 99 * 3 = 299 and j at 300, while b at 301 is left
    // out because the end is exclusive.
    const std::vector<Case> cases = {
        {*looping, 0, 1, {"j"}},
        {*looping, 1, 2, {"b", "d"}},  // same time: script order
        {*looping, 0.5, 0.5, {}},
        {*looping, 2, 7, {"ping", "j", "b", "d", "ping", "j"}},
        {*looping, 299, 301, {"ping", "j"}},
        {*once, 0, 4, {"j"}},
        {*once, 4, 1000, {"g"}},
        {*once, 5, 1000, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(types(c.script.framesBetween(c.from, c.to)), c.types) << c.from << " to " << c.to;
    }
}

}  // namespace vyx::devserver::room_script_test_cpp
