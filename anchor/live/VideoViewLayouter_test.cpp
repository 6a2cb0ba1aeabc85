/*
 * Runs the layouter on remote video holders in a room view of 375 x 667 and checks the frames and
 * superviews it leaves behind. The fixture makes holders without putting their views in the room,
 * so each test decides what is attached before a layout. The tests go from the shared band,
 * through a repeated layout and an empty list, to the full screen and tile helpers.
 */
#include "anchor/live/VideoViewLayouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::video_view_layouter_test_cpp {

// The default screen is 375 x 667: the band is 187.5 wide and 333.5 high.
class VideoViewLayouterTest : public ::testing::Test {
protected:
    // Numbers run on from 20002, so the holders of one list never share a number.
    VideoViewLayouter::Sessions holders(std::size_t count) {
        VideoViewLayouter::Sessions made;
        for (std::size_t i = 0; i < count; ++i) made.push_back(RemoteVideoHolder::create(20002 + i));
        return made;
    }

    std::shared_ptr<ui::View> room = ui::View::create({0, 0, 375, 667});
    VideoViewLayouter layouter;
};

TEST_F(VideoViewLayouterTest, TheFirstTwoPicturesShareTheBandFromTheTopOffset) {
    struct Case {
        std::string name;
        std::size_t count;
        std::vector<ui::Rect> placed;
    };
    // `placed` follows the order of the sessions. A session past its end is expected to be out of
    // the room, which is how the row with three holders and two rects checks the third.
    const std::vector<Case> cases = {
        {"none", 0, {}},
        {"one takes the right half", 1, {{187.5, 100, 187.5, 333.5}}},
        {"two side by side", 2, {{0, 100, 187.5, 333.5}, {187.5, 100, 187.5, 333.5}}},
        {"a third is left out", 3, {{0, 100, 187.5, 333.5}, {187.5, 100, 187.5, 333.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sessions = holders(c.count);
        // Every view is in the room before the layout. Otherwise the null superview of the third
        // would prove nothing, since it would never have been attached.
        for (const auto& holder : sessions) room->addSubview(holder->videoView());
        layouter.layoutSessions(sessions, 100, room);
        EXPECT_EQ(layouter.topMargin(), 100);
        for (std::size_t i = 0; i < sessions.size(); ++i) {
            const auto& view = sessions[i]->videoView();
            if (i < c.placed.size()) {
                EXPECT_EQ(view->superview(), room);
                EXPECT_EQ(view->frame(), c.placed[i]);
            } else {
                EXPECT_EQ(view->superview(), nullptr) << "taken out and not added again";
            }
        }
        // A copy of the list, because each removal changes the room's own children during the
        // loop. The next row then starts with an empty room.
        const auto placed = room->subviews();
        for (const auto& child : placed) child->removeFromSuperview();
    }
}

TEST_F(VideoViewLayouterTest, ANewLayoutMovesThePictureToTheNewTop) {
    const auto sessions = holders(1);
    layouter.layoutSessions(sessions, 100, room);
    layouter.layoutSessions(sessions, 140, room);
    EXPECT_EQ(sessions[0]->videoView()->frame(), (ui::Rect{187.5, 140, 187.5, 333.5}));
    // The second layout must not leave the same view in the room twice.
    EXPECT_EQ(room->subviews().size(), 1u);
}

TEST_F(VideoViewLayouterTest, AnEmptyListTakesNothingOut) {
    const auto other = ui::View::create({1, 2, 3, 4});
    room->addSubview(other);
    layouter.layoutSessions({}, 100, room);
    EXPECT_EQ(other->superview(), room);
    EXPECT_EQ(other->frame(), (ui::Rect{1, 2, 3, 4}));
}

TEST_F(VideoViewLayouterTest, TheOtherLayoutsFillTheRoomOrLineUpTiles) {
    const auto sessions = holders(2);
    VideoViewLayouter::layoutFullScreenView(sessions[0]->videoView(), room);
    EXPECT_EQ(sessions[0]->videoView()->frame(), room->bounds());
    // The tiles are 100 wide with gaps of 5: the first starts at 5, the second at 5 + 100 + 5 =
    // 110. The first view also has to give up its full screen frame.
    VideoViewLayouter::layoutSmallViews(VideoViewLayouter::viewListFromSessions(sessions, 2), room);
    EXPECT_EQ(sessions[0]->videoView()->frame(), (ui::Rect{5, 65, 100, 100}));
    EXPECT_EQ(sessions[1]->videoView()->frame(), (ui::Rect{110, 65, 100, 100}));
}

}  // namespace vyx::video_view_layouter_test_cpp
