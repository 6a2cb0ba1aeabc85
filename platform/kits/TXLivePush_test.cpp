#include "platform/kits/TXLivePush.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "testing/TestEnvironment.h"

namespace vyx::kits::tx_live_push_test {

// Its answer depends on all three arguments, so a lost or swapped-out one shows in the result. The
// thread id is written on the video thread and read after simulateVideoFrame has joined it.
class CountingHook : public TXVideoCustomProcessDelegate {
public:
    uint32_t onPreProcessTexture(uint32_t texture, double width, double height) override {
        thread = std::this_thread::get_id();
        return texture + static_cast<uint32_t>(width + height);
    }
    std::thread::id thread;
};

class TXLivePushTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<TXLivePush> pusher_ = TXLivePush::create(TXLivePushConfig{.pauseImg = "pause_publish"});
};

TEST_F(TXLivePushTest, ItsConfigIsACopyThatChangesNothingUntilGivenBack) {
    auto config = pusher_->config();
    config.videoBitratePIN = 800;
    EXPECT_EQ(pusher_->config().videoBitratePIN, 700);
    pusher_->setConfig(config);
    EXPECT_EQ(pusher_->config().videoBitratePIN, 800);
}

TEST_F(TXLivePushTest, APausedPushStillPublishesItsPausePictureAndAStopEndsBoth) {
    ASSERT_EQ(pusher_->startPush("rtmp://push.example/live/1"), 0);
    pusher_->pausePush();
    EXPECT_TRUE(pusher_->isPublishing());
    EXPECT_EQ(pusher_->publishedPausePicture(), "pause_publish");
    pusher_->stopPush();
    EXPECT_FALSE(pusher_->isPublishing());
    EXPECT_EQ(pusher_->publishedPausePicture(), "");
}

TEST_F(TXLivePushTest, AStartResultOtherThanZeroStartsNothing) {
    pusher_->setStartPushResult(-1);
    EXPECT_EQ(pusher_->startPush("rtmp://push.example/live/1"), -1);
    EXPECT_FALSE(pusher_->isPublishing());
    // The address is stored only after the result check, so it is still empty here.
    EXPECT_EQ(pusher_->rtmpURL(), "");
}

TEST_F(TXLivePushTest, ThePreviewFillsItsViewAndAFrameReachesTheHookOnTheVideoThread) {
    auto view = ui::View::create({0, 0, 375, 667});
    ASSERT_EQ(pusher_->startPreview(view), 0);
    EXPECT_EQ(pusher_->previewView()->superview(), view);
    EXPECT_EQ(pusher_->previewView()->frame(), view->bounds());

    // With no hook set the texture comes back unchanged; with the hook below it is 5 + 10 + 20 =
    // 35.
    EXPECT_EQ(pusher_->simulateVideoFrame(5, 10, 20), 5u);
    auto hook = std::make_shared<CountingHook>();
    pusher_->setVideoProcessDelegate(hook);
    EXPECT_EQ(pusher_->simulateVideoFrame(5, 10, 20), 35u);
    EXPECT_NE(hook->thread, std::this_thread::get_id());
}

}  // namespace vyx::kits::tx_live_push_test
