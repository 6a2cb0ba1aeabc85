// The video player stand-in: time follows the run loop's clock, the end comes at the movie's
// duration and is posted with its item, seeks complete on a later turn.

#include "platform/kits/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "devserver/FeedVideos.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::video_player_test {

class VideoPlayerTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        path = (home() / "seven.mp4").string();
        std::ofstream(path, std::ios::binary) << devserver::FeedVideos::movie(7, 1);
        core::NotificationCenter::defaultCenter().addObserver(observer, kVideoPlayerItemDidPlayToEndTime,
                                                              [this](const core::Notification& notification) {
                                                                  ends.push_back(notification.object);
                                                              });
    }
    std::shared_ptr<VideoPlayerItem> readyItem() {
        auto item = VideoPlayerItem::create(path);
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return item->status() != VideoPlayerItem::Status::Unknown; }));
        return item;
    }
    std::string path;
    std::shared_ptr<core::Object> observer = std::make_shared<core::Object>();
    std::vector<core::ObjectPtr> ends;
};

TEST_F(VideoPlayerTest, PlayingReachesTheEndAtTheDurationAndPostsItsItem) {
    auto item = readyItem();
    ASSERT_EQ(item->duration(), 7.0);
    auto player = VideoPlayer::create(item);
    player->play();
    core::RunLoop::main().advance(6.9);
    EXPECT_TRUE(ends.empty());
    core::RunLoop::main().advance(0.2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], item);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, APauseStopsTheClockAndASeekCompletesOnALaterTurn) {
    auto item = readyItem();
    auto player = VideoPlayer::create(item);
    player->play();
    core::RunLoop::main().advance(3);
    player->pause();
    core::RunLoop::main().advance(60);
    EXPECT_TRUE(ends.empty());
    bool sought = false;
    item->seekToTime(0, [&](bool finished) { sought = finished; });
    EXPECT_FALSE(sought);
    core::RunLoop::main().drain();
    EXPECT_TRUE(sought);
    player->play();
    core::RunLoop::main().advance(7.1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, TestsRaiseTheEndAndAFailure) {
    auto item = readyItem();
    auto player = VideoPlayer::create(item);
    player->play();
    item->simulatePlayToEnd();
    EXPECT_EQ(ends.size(), 1u);
    item->simulateFailed();
    player->play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(VideoPlayerItem::create("")->status(), VideoPlayerItem::Status::Unknown);
}

}  // namespace vyx::kits::video_player_test
