#include "platform/kits/TXLivePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::kits::tx_live_player_test {

// Keeps what it is told in arrival order, events apart from network reports, so a test can check
// both count and content.
class RecordingListener : public TXLivePlayListener {
public:
    void onPlayEvent(int eventId, const core::Json& param) override { events.push_back({eventId, param}); }
    void onNetStatus(const core::Json& param) override { statuses.push_back(param); }

    std::vector<std::pair<int, core::Json>> events;
    std::vector<core::Json> statuses;
};

class TXLivePlayerTest : public vyx::testing::AppTest {
protected:
    // A container with two views already in it, so the insert index shows.
    void SetUp() override {
        AppTest::SetUp();
        container->addSubview(ui::View::create());
        container->addSubview(ui::View::create());
        // Index 1 lies between the two views, so the result differs from an append (index 2) and
        // from an insert at the front of the list (index 0).
        player->setupVideoWidget({}, container, 1);
    }

    std::shared_ptr<ui::View> container = ui::View::create({0, 0, 375, 667});
    std::shared_ptr<TXLivePlayer> player = TXLivePlayer::create();
};

TEST_F(TXLivePlayerTest, TheVideoFillsItsContainerAtTheIndexAndNamesWhatItPlays) {
    ASSERT_EQ(container->subviews().size(), 3u);
    EXPECT_EQ(container->subviews()[1], player->videoView());
    EXPECT_EQ(player->startPlay("rtmp://play/live/8801", PLAY_TYPE_LIVE_RTMP_ACC), 0);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->playURL(), "rtmp://play/live/8801");
    EXPECT_EQ(player->playType(), PLAY_TYPE_LIVE_RTMP_ACC);
    EXPECT_EQ(player->videoView()->text(), "rtmp://play/live/8801");

    container->setFrame({0, 100, 187, 300});
    container->layoutIfNeeded();
    EXPECT_EQ(player->videoView()->frame(), (ui::Rect{0, 0, 187, 300})) << "a zero frame follows the container";
}

TEST_F(TXLivePlayerTest, AnEmptyAddressStartsNothing) {
    // Taken out first, so the null superview at the end shows that a refused start does not put
    // the view back.
    player->removeVideoWidget();
    EXPECT_EQ(player->startPlay("", PLAY_TYPE_LIVE_RTMP_ACC), -1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->playURL(), "");
    EXPECT_EQ(player->videoView()->superview(), nullptr);
}

TEST_F(TXLivePlayerTest, AfterStopAndRemovalTheNextPlayShowsInTheSameContainerAgain) {
    player->startPlay("rtmp://play/live/8801", PLAY_TYPE_LIVE_RTMP_ACC);
    player->stopPlay();
    player->removeVideoWidget();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->videoView()->superview(), nullptr);
    EXPECT_EQ(player->videoView()->text(), "");
    // Removal takes the view out but keeps the container, which lets the next start show it again
    // without a new setup.
    EXPECT_EQ(player->videoContainer(), container);

    player->startPlay("rtmp://play/live/8950", PLAY_TYPE_LIVE_RTMP_ACC);
    EXPECT_EQ(player->videoView()->superview(), container);
    EXPECT_EQ(container->subviews()[1], player->videoView());
    EXPECT_EQ(player->videoView()->text(), "rtmp://play/live/8950");
    // The log opens with the setup made in SetUp; the reads in between leave no entry.
    EXPECT_EQ(player->calls(), (std::vector<std::string>{"setupVideoWidget", "startPlay", "stopPlay",
                                                         "removeVideoWidget", "startPlay"}));
}

TEST_F(TXLivePlayerTest, SettingsAreKeptAndEventsReachTheListenerWithTheirMessage) {
    auto listener = std::make_shared<RecordingListener>();
    auto config = TXLivePlayConfig::create();
    config->setBAutoAdjustCacheTime(false);
    config->setMinAutoAdjustCacheTime(1.0);
    config->setMaxAutoAdjustCacheTime(1.0);
    player->setDelegate(listener);
    player->setEnableHWAcceleration(true);
    player->setConfig(config);
    EXPECT_EQ(player->delegate(), listener);
    EXPECT_TRUE(player->enableHWAcceleration());
    EXPECT_EQ(player->config(), config);
    EXPECT_FALSE(player->config()->bAutoAdjustCacheTime());

    player->simulatePlayEvent(2004, "视频播放开始", {{"EVT_TIME", 12}});
    player->simulateNetStatus({{"NET_SPEED", 800}});
    ASSERT_EQ(listener->events.size(), 1u);
    EXPECT_EQ(listener->events[0].first, 2004);
    // The message joins the event's own parameters under EVT_MSG, beside EVT_TIME.
    EXPECT_EQ(listener->events[0].second, (core::Json{{"EVT_TIME", 12}, {"EVT_MSG", "视频播放开始"}}));
    EXPECT_EQ(listener->statuses, (std::vector<core::Json>{{{"NET_SPEED", 800}}}));

    listener.reset();
    player->simulatePlayEvent(2006, "播放结束");  // a listener that went is not called
}

}  // namespace vyx::kits::tx_live_player_test
