// The video player stand-in: time follows the run loop's clock, the end comes at the movie's
// duration and is posted with its item, seeks complete on a later turn.

#include "platform/kits/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "devserver/AppServer.h"
#include "devserver/FeedVideos.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::video_player_test {

// Serves a real 7 second movie from a local server, since items load their duration from a web
// address, and collects the object of each end notification in `ends`.
class VideoPlayerTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        devserver::AppServer::Options options;
        options.files = home() / "served";
        options.checkRequests = false;
        std::filesystem::create_directories(options.files);
        std::ofstream(options.files / "seven.mp4", std::ios::binary) << devserver::FeedVideos::movie(7, 1);
        server = std::make_unique<devserver::AppServer>(options);
        ASSERT_TRUE(server->start());
        path = server->baseURL() + "files/seven.mp4";
        core::NotificationCenter::defaultCenter().addObserver(observer, kVideoPlayerItemDidPlayToEndTime,
                                                              [this](const core::Notification& notification) {
                                                                  ends.push_back(notification.object);
                                                              });
    }
    // Waits until the read has settled either way; a failed read ends the wait too, so tests that
    // need the duration check it themselves. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value.
    std::shared_ptr<VideoPlayerItem> readyItem() {
        auto item = VideoPlayerItem::create(path);
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return item->status() != VideoPlayerItem::Status::Unknown; }));
        return item;
    }
    std::unique_ptr<devserver::AppServer> server;
    std::string path;
    std::shared_ptr<core::Object> observer = std::make_shared<core::Object>();
    std::vector<core::ObjectPtr> ends;
};

TEST_F(VideoPlayerTest, PlayingReachesTheEndAtTheDurationAndPostsItsItem) {
    auto item = readyItem();
    ASSERT_EQ(item->duration(), 7.0);
    auto player = VideoPlayer::create(item);
    player->play();
    // Just short of the 7 second end; the next step brings the total to 7.1.
    core::RunLoop::main().advance(6.9);
    EXPECT_TRUE(ends.empty());
    core::RunLoop::main().advance(0.2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], item);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(item->secondsPlayedToEnd(), 7);
}

TEST_F(VideoPlayerTest, APauseStopsTheClockAndASeekCompletesOnALaterTurn) {
    auto item = readyItem();
    auto player = VideoPlayer::create(item);
    player->play();
    core::RunLoop::main().advance(3);
    player->pause();
    // Far beyond the 4 seconds that were left, so a timer surviving the pause would have posted an
    // end.
    core::RunLoop::main().advance(60);
    EXPECT_TRUE(ends.empty());
    bool sought = false;
    item->seekToTime(0, [&](bool finished) { sought = finished; });
    EXPECT_FALSE(sought);
    core::RunLoop::main().drain();
    EXPECT_TRUE(sought);
    player->play();
    // The seek went back to 0, so the whole 7 seconds must pass again before the single end.
    core::RunLoop::main().advance(7.1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, TestsRaiseTheEndAndAFailure) {
    auto item = readyItem();
    auto player = VideoPlayer::create(item);
    player->play();
    item->simulatePlayToEnd();
    EXPECT_EQ(ends.size(), 1u);
    // The end has already stopped the player, so the check below shows that play() refuses a
    // failed item, not just that the failure paused it.
    item->simulateFailed();
    player->play();
    EXPECT_FALSE(player->isPlaying());
    // Even an empty address is not judged inside create(); the status is still Unknown right after
    // it.
    EXPECT_EQ(VideoPlayerItem::create("")->status(), VideoPlayerItem::Status::Unknown);
}

TEST_F(VideoPlayerTest, AnItemWithoutAWebAddressFails) {
    // SetUp wrote a readable movie at this path, so the failure comes from the kind of address,
    // not from a missing file.
    const auto local = home() / "served" / "seven.mp4";
    for (const std::string& address : {local.string(), "file://" + local.string()}) {
        SCOPED_TRACE(address);
        auto item = VideoPlayerItem::create(address);
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return item->status() != VideoPlayerItem::Status::Unknown; }));
        EXPECT_EQ(item->status(), VideoPlayerItem::Status::Failed);
        EXPECT_FALSE(item->duration());
    }
}

TEST_F(VideoPlayerTest, AnEndReachedAfterASeekToItSaysNoTimeWasPlayed) {
    auto item = readyItem();
    auto player = VideoPlayer::create(item);
    player->play();
    core::RunLoop::main().advance(3);
    // The end is raised after 3 seconds, yet the figure is 7: it measures from where playing
    // started (0) to the movie's end, not the time that passed.
    item->simulatePlayToEnd();
    EXPECT_DOUBLE_EQ(item->secondsPlayedToEnd(), 7);
    item->seekToTime(7, {});
    player->play();
    // Starting at 7 of 7 leaves 0 seconds, so the planned end fires without advancing the clock,
    // and 7 - 7 gives 0.
    core::RunLoop::main().drain();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_DOUBLE_EQ(item->secondsPlayedToEnd(), 0);
}

}  // namespace vyx::kits::video_player_test
