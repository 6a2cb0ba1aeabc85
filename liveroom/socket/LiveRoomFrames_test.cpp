/*
 * Checks the builders against one table of complete expected frames, then runs the same table with
 * incomplete senders to see that each entry gives nothing. An entry holds a function from a sender
 * to a frame, with further arguments fixed in a lambda, so builders of different signatures share
 * the loops. A new builder is covered by both loops once it has an entry. The last test stores a
 * login token and reads it back through FrameSender::current.
 */
#include "liveroom/socket/LiveRoomFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/network/VyxHttpClient.h"
#include "testing/TestEnvironment.h"

namespace vyx::live_room_frames_test {

using Builder = std::function<LiveRoomFrames::Frame(const FrameSender&)>;

// One builder call with its whole result; `name` is printed on failure, since the loops would not
// otherwise show which entry failed.
struct FrameCase {
    const char* name;
    Builder build;
    core::Json expected;  // the frame from the token "tk" in room "8801"
};

// Whole frames are compared, so a missing or extra key fails, as does a text where a number
// belongs. Chat and gift have an entry for each value of their flag: both chat entries pass
// "55012", but only the barrage line may carry it.
const std::vector<FrameCase> kFrames = {
    {"join", LiveRoomFrames::join, {{"type", "j"}, {"token", "tk"}, {"roomnumber", "8801"}}},
    {"chat line", [](auto& s) { return LiveRoomFrames::chat(s, "你好", false, "55012"); },
     {{"type", "b"}, {"token", "tk"}, {"roomnumber", "8801"}, {"msg", "你好"}, {"status", 1}}},
    {"barrage line", [](auto& s) { return LiveRoomFrames::chat(s, "你好", true, "55012"); },
     {{"type", "b"}, {"token", "tk"}, {"roomnumber", "8801"}, {"msg", "你好"}, {"status", 0}, {"showid", "55012"}}},
    {"gift from the backpack", [](auto& s) { return LiveRoomFrames::gift(s, true, "10", "205", "55012"); },
     {{"type", "d"}, {"token", "tk"}, {"roomnumber", "8801"}, {"action", "1"}, {"giftnum", "10"}, {"giftid", "205"},
      {"showid", "55012"}}},
    {"bought gift", [](auto& s) { return LiveRoomFrames::gift(s, false, "1", "101", "55012"); },
     {{"type", "d"}, {"token", "tk"}, {"roomnumber", "8801"}, {"action", "0"}, {"giftnum", "1"}, {"giftid", "101"},
      {"showid", "55012"}}},
    {"endshow", LiveRoomFrames::endshow, {{"type", "endshow"}, {"token", "tk"}, {"roomnumber", "8801"}}},
    {"okliu", LiveRoomFrames::okliu, {{"type", "okliu"}, {"token", "tk"}, {"roomnumber", "8801"}}},
    {"startlianmai", [](auto& s) { return LiveRoomFrames::startlianmai(s, "8950"); },
     {{"type", "startlianmai"}, {"token", "tk"}, {"roomnumber", "8801"}, {"toroomnumber", "8950"}}},
    {"refuse connect-mic", [](auto& s) { return LiveRoomFrames::refuseConnectMic(s, "8950"); },
     {{"type", "refuse"}, {"token", "tk"}, {"roomnumber", "8801"}, {"toroomnumber", "8950"}, {"status", "2"}}},
    {"refuse PK", [](auto& s) { return LiveRoomFrames::refusePK(s, "8950"); },
     {{"type", "refuse"}, {"token", "tk"}, {"roomnumber", "8801"}, {"toroomnumber", "8950"}, {"status", "1"}}},
    {"appointpk", [](auto& s) { return LiveRoomFrames::appointpk(s, "8950", "5"); },
     {{"type", "appointpk"}, {"token", "tk"}, {"roomnumber", "8801"}, {"toroomnumber", "8950"}, {"time", "5"}}},
    {"cancellianmai", [](auto& s) { return LiveRoomFrames::cancellianmai(s, "8950"); },
     {{"type", "cancellianmai"}, {"token", "tk"}, {"roomnumber", "8801"}, {"toroomnumber", "8950"}}},
    {"endlianmai", LiveRoomFrames::endlianmai, {{"type", "endlianmai"}, {"token", "tk"}, {"roomnumber", "8801"}}},
    {"PK invitation", [](auto& s) { return LiveRoomFrames::pkInvite(s, "8950", "10"); },
     {{"type", "p"}, {"token", "tk"}, {"roomnumber", "8801"}, {"toroomnumber", "8950"}, {"time", "10"}}},
    {"cancelpk", LiveRoomFrames::cancelpk, {{"type", "cancelpk"}, {"token", "tk"}, {"roomnumber", "8801"}}},
    {"accounts", LiveRoomFrames::accounts, {{"type", "accounts"}, {"token", "tk"}, {"roomnumber", "8801"}}},
    {"pkend", LiveRoomFrames::pkend, {{"type", "pkend"}, {"token", "tk"}, {"roomnumber", "8801"}}},
    {"closepk", LiveRoomFrames::closepk, {{"type", "closepk"}, {"token", "tk"}, {"roomnumber", "8801"}}},
};

TEST(LiveRoomFramesTest, EachSentFrameCarriesItsTypeAndFields) {
    // An empty optional never equals a frame, so a builder that wrongly gives nothing fails here
    // too.
    for (const auto& c : kFrames) EXPECT_EQ(c.build({"tk", "8801"}), c.expected) << c.name;
    EXPECT_EQ(LiveRoomFrames::ping(), (core::Json{{"type", "ping"}}));
}

TEST(LiveRoomFramesTest, NoFrameIsMadeWithoutTheTokenOrTheRoomNumber) {
    for (const auto& c : kFrames) {
        // One part is emptied at a time, so each half of the sender check is tested by itself.
        EXPECT_FALSE(c.build({"", "8801"})) << c.name;
        EXPECT_FALSE(c.build({"tk", ""})) << c.name;
    }
}

TEST(LiveRoomFramesTest, APKInvitationNeedsTheOtherRoomAndTheLength) {
    // The sender is complete, so only the builder's own check can refuse these.
    EXPECT_FALSE(LiveRoomFrames::pkInvite({"tk", "8801"}, "", "10"));
    EXPECT_FALSE(LiveRoomFrames::pkInvite({"tk", "8801"}, "8950", ""));
}

class FrameSenderTest : public testing::AppTest {};

TEST_F(FrameSenderTest, TheSenderIsTheStoredLoginToken) {
    // Relies on no token being stored when the test starts; the sender then holds an empty text.
    EXPECT_EQ(FrameSender::current("8801").token, "");
    VyxHttpClient::saveUserLoginToken("token-1");
    // Made anew after the save, because a sender keeps the token it was made with.
    const FrameSender sender = FrameSender::current("8801");
    EXPECT_EQ(sender.token, "token-1");
    EXPECT_EQ(sender.roomnumber, "8801");
}

}  // namespace vyx::live_room_frames_test
