/*
 * Calls the two room services directly, with no server running, and checks the JSON they answer
 * for the anchors in the shared fixture folder. Every case becomes a request in replyTo, which
 * passes it to the service and parses the reply body. The fixtures decide which rooms are open,
 * locked or off air, so changing those rooms means changing the expected values here.
 */
#include "devserver/RoomServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vyx::devserver::room_services_test_cpp {

using Service = std::function<AppServerReply(const RecordedRequest&, const std::filesystem::path&)>;

// A nullopt leaves the parameter out of the request while "" sends it empty, so the cases can tell
// a missing value from an empty one.
core::Json replyTo(const Service& service, const std::optional<std::string>& touserid,
                   const std::optional<std::string>& pass) {
    RecordedRequest request;
    if (touserid) request.parameters.emplace_back("touserid", *touserid);
    if (pass) request.parameters.emplace_back("pass", *pass);
    return core::json::parse(service(request, VYX_DEVSERVER_FIXTURES).body);
}

TEST(RoomServicesTest, TheEntryCheckTellsOnAirAndPasswordByAnchor) {
    struct Case {
        std::optional<std::string> touserid;
        bool istart, ispass;
    };
    const std::vector<Case> cases = {
        {"10086", true, false},  // the open room
        {"10021", true, true},   // the password room
        {"10300", false, false},  // off air
        {"55555", false, false},  // unknown
        {"", false, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        const auto reply = replyTo(RoomServices::intobefor, c.touserid, std::nullopt);
        // Compares the whole reply, so an extra or missing field fails as well. Off-air and
        // unknown anchors still answer code 200, with both flags false.
        EXPECT_EQ(reply, (core::Json{{"code", 200}, {"msg", ""}, {"data", {{"istart", c.istart}, {"ispass", c.ispass}}}}))
            << c.touserid.value_or("(none)");
    }
}

TEST(RoomServicesTest, ThePasswordRoomLetsInOnlyItsPassword) {
    struct Case {
        std::string touserid;
        std::optional<std::string> pass;
        bool letIn;
    };
    const std::vector<Case> cases = {
        {"10021", "1234", true},  {"10021", "4321", false}, {"10021", "", false},
        {"10021", std::nullopt, false}, {"10086", std::nullopt, true}, {"10086", "anything", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touserid + " " + c.pass.value_or("(no pass)"));
        const auto reply = replyTo(RoomServices::joinroom, c.touserid, c.pass);
        // A refusal also has code 200 and differs only in its data. Any other code ends the test
        // here and leaves the later cases unrun.
        ASSERT_EQ(reply["code"], 200);
        EXPECT_EQ(reply["data"]["pass"], c.letIn);
        EXPECT_EQ(reply["data"].contains("achorinfo"), c.letIn) << "a closed room shows nothing of itself";
        // A refused reply has no "achorinfo" to look into.
        if (c.letIn) {
            EXPECT_EQ(reply["data"]["achorinfo"]["userid"], c.touserid);
        }
    }
}

TEST(RoomServicesTest, TheOpenRoomHasThreeNeighboursAndAnUnknownAnchorFails) {
    const auto open = replyTo(RoomServices::joinroom, "10086", std::nullopt);
    EXPECT_EQ(open["data"]["achorinfo"]["usernumber"], "8801");
    // Stops on a wrong size, since an empty list would let the loop below pass without checking a
    // single neighbour.
    ASSERT_EQ(open["data"]["showlist"].size(), 3u);
    for (const auto& neighbour : open["data"]["showlist"]) {
        EXPECT_EQ(replyTo(RoomServices::intobefor, neighbour["userid"], std::nullopt)["data"]["istart"], true);
    }
    EXPECT_EQ(replyTo(RoomServices::joinroom, "55555", std::nullopt)["code"], 400);
}

}  // namespace vyx::devserver::room_services_test_cpp
