/*
 * Checks that rendering can go on while items load on a second thread, and that settings reach the
 * JSON under their own names. Both tests work on the one shared manager, so the exact frame count
 * holds only when the counter starts at zero.
 */
#include "platform/kits/BeautyManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "testing/TestEnvironment.h"

namespace vyx::kits::beauty_manager_test {

class BeautyManagerTest : public vyx::testing::AppTest {};

TEST_F(BeautyManagerTest, FramesRenderWhileStickersLoadOnAnotherThread) {
    auto& manager = BeautyManager::shareManager();
    std::atomic<bool> loading{true};
    std::thread loader([&] {
        // The last index is 199, which is odd, so "yuguan" is the item left at the end.
        for (int i = 0; i < 200; ++i) manager.loadItem(i % 2 ? "yuguan" : "mask_hat");
        loading = false;
    });
    int64_t frames = 0;
    while (loading) {
        EXPECT_EQ(manager.renderItemsToTexture(3, 720, 1280), 3u | 0x8000'0000u);
        ++frames;
    }
    // Joining before the final checks ensures that the thread has ended before its captured locals
    // go out of scope.
    loader.join();
    EXPECT_EQ(manager.renderedFrames(), frames);
    EXPECT_EQ(manager.loadedItem(), "yuguan");
}

TEST_F(BeautyManagerTest, SettingsBecomeOneJsonObjectNamedAsTheSettings) {
    auto& manager = BeautyManager::shareManager();
    manager.settings().blurShape = 1;
    manager.settings().filtersCHName["tokyo"] = "东京";
    const auto json = manager.settings().toJson();
    EXPECT_EQ(json["blurShape"], 1);
    EXPECT_EQ(json["filtersCHName"]["tokyo"], "东京");
    EXPECT_EQ(json["selectedFilter"], manager.settings().selectedFilter);
    manager.resetForTesting();
    EXPECT_EQ(manager.settings(), BeautySettings{});
}

}  // namespace vyx::kits::beauty_manager_test
