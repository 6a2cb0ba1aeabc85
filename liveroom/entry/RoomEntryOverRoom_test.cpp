// Entering another room from the page that lies above a joined audience screen: the room
// beneath leaves its websocket room before the new one joins.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "liveroom/audience/AudienceTerLiveFinishVC.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "testing/LiveRoomTest.h"

namespace vyx::room_entry_over_room_test {

class RoomEntryOverRoomTest : public testing::LiveRoomTest {};

// The replacement has to be a new audience screen, not the first one retuned to anchor 10230.
TEST_F(RoomEntryOverRoomTest, AnOnAirAnchorFromTheEndedPageReplacesTheRoomAfterOneEndshow) {
    auto room = AudienceTerVC::create();
    room->setUserId("10086");
    push(room);
    // Waiting for the first join frame makes sure the room is really joined before the ended page
    // covers it.
    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 1; }));
    auto ended = AudienceTerLiveFinishVC::create();
    push(ended);

    ended->selectLiveAnchorWithUserId("10230");
    // Three frames are due in total: the first join, one endshow and the second join.
    ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 3; }));

    const auto frames = sentFrames();
    EXPECT_EQ(sentTypes(), (std::vector<std::string>{"j", "endshow", "j"}));
    // The endshow names 8801, the room being left, and the join after it names 8950, the room of
    // the chosen anchor.
    EXPECT_EQ(frames[1]["roomnumber"], "8801");
    EXPECT_EQ(frames[2]["roomnumber"], "8950");
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto replacement = std::dynamic_pointer_cast<AudienceTerVC>(navigation->topViewController());
    ASSERT_TRUE(replacement);
    EXPECT_NE(replacement, room);
    EXPECT_EQ(replacement->userId(), "10230");
    EXPECT_TRUE(room->wsTool()->isClosed());
    replacement->closeTheLiveRoom();
}

}  // namespace vyx::room_entry_over_room_test
