/*
 * Drives one push component through its direct calls and reads the effect from the pusher's
 * recorded calls and state, the beauty manager and the bytes kept in the user defaults. Addresses
 * go straight into startPushVideo, so no login or room service takes part. The fixture makes a
 * component for each test, while the beauty manager is reached through a shared accessor, so a
 * test that loops over cases resets it between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "anchor/push/LiveRoom.h"
#include "foundation/session/SessionNotifications.h"
#include "platform/core/Json.h"
#include "platform/kits/BeautyManager.h"
#include "platform/kits/BeautyPanelView.h"
#include "platform/kits/TXLivePush.h"
#include "platform/store/UserDefaults.h"
#include "testing/TestEnvironment.h"

namespace vyx::live_room_push_test {

class LiveRoomPushTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<LiveRoom> liveRoom_ = LiveRoom::create();

    // Asks the component anew on each call, because the pusher changes over a test: it is null
    // after quitLiveRoom and another object after the next preview.
    const std::shared_ptr<kits::TXLivePush>& pusher() const { return liveRoom_->livePusher(); }

    // A missing key gives an empty Json instead of a parse of nothing, so a test that expects
    // saved settings fails on its is_object check.
    core::Json storedBeautySettings() const {
        auto bytes = store::UserDefaults::standard().dataForKey(kSaveBeautyParamsKeys);
        return bytes ? core::json::parse(*bytes) : core::Json();
    }
};

TEST_F(LiveRoomPushTest, StartPushWithoutAnAddressAnswersMinus1000AndTheRunningPushGoesOn) {
    ASSERT_EQ(liveRoom_->startPushVideo("rtmp://push.example/live/8801"), 0);
    // A copy of the call list; finding it equal at the end shows that the turned-down addresses
    // caused neither a stop nor a start.
    const auto callsBefore = pusher()->calls();
    for (const core::Json& address : {core::Json(""), core::Json(nullptr), core::Json()}) {
        SCOPED_TRACE(address.dump());
        EXPECT_EQ(liveRoom_->startPushVideo(address), -1000);
        EXPECT_TRUE(liveRoom_->isPushData());
        EXPECT_EQ(liveRoom_->currentRTMPURL(), "rtmp://push.example/live/8801");
    }
    EXPECT_EQ(pusher()->calls(), callsBefore);
}

TEST_F(LiveRoomPushTest, ANewAddressWhilePublishingStopsThenStartsAndPassesTheKitsResultThrough) {
    ASSERT_EQ(liveRoom_->startPushVideo("rtmp://push.example/live/8801"), 0);
    EXPECT_EQ(liveRoom_->startPushVideo("rtmp://room.example/live/8801_mix"), 0);
    EXPECT_EQ(liveRoom_->currentRTMPURL(), "rtmp://room.example/live/8801_mix");
    const auto& calls = pusher()->calls();
    // Guards the index below: with fewer than two calls, size() - 2 would wrap around. Only the
    // last two entries matter, as the earlier ones belong to the first start.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "stopPush");
    EXPECT_EQ(calls.back(), "startPush");

    // The kit's own result must reach the caller unchanged, here -5. A failed start also leaves
    // the component not publishing, although a push was running before the call.
    pusher()->setStartPushResult(-5);
    EXPECT_EQ(liveRoom_->startPushVideo("rtmp://room.example/live/other"), -5);
    EXPECT_FALSE(liveRoom_->isPushData());
}

TEST_F(LiveRoomPushTest, TheFrontCameraIsMirroredTheBackIsNotAndTheTorchFlagFlipsWhateverTheCameraDid) {
    EXPECT_TRUE(liveRoom_->frontCamera());
    // A new pusher is unmirrored even though the front camera is on; the mirror follows the camera
    // only from the first switch onwards.
    EXPECT_FALSE(pusher()->mirror());

    liveRoom_->switchCamera();
    EXPECT_FALSE(liveRoom_->frontCamera());
    EXPECT_FALSE(pusher()->mirror());
    liveRoom_->setToggleTorch();
    EXPECT_TRUE(pusher()->torch());

    liveRoom_->switchCamera();
    EXPECT_TRUE(liveRoom_->frontCamera());
    EXPECT_TRUE(pusher()->mirror());
    // Switching cameras moves the pusher's mirror but not the component's own flag, which is still
    // false here when the pusher is already mirrored.
    EXPECT_FALSE(liveRoom_->videoMirror());
    // The torch was turned on with the back camera and the flag outlived the switch, so this
    // toggle goes from true to false and the next one back to true.
    liveRoom_->setToggleTorch();
    EXPECT_FALSE(pusher()->torch());
    liveRoom_->setToggleTorch();
    EXPECT_TRUE(pusher()->torch());

    // One entry for each switchCamera above, so the kit hears of both directions.
    const auto beautyCalls = kits::BeautyManager::shareManager().calls();
    EXPECT_EQ(std::count(beautyCalls.begin(), beautyCalls.end(), "onCameraChange"), 2);

    liveRoom_->setVideMirror();
    EXPECT_TRUE(pusher()->mirror());
}

TEST_F(LiveRoomPushTest, AfterQuitCallsReportNothingAndAPreviewMakesAFreshPusher) {
    auto screen = ui::View::create({0, 0, 375, 667});
    liveRoom_->startLocalPreview(screen);
    ASSERT_EQ(liveRoom_->startPushVideo("rtmp://push.example/live/8801"), 0);
    // Holding the old pusher keeps it alive after the quit, so its state can still be read and the
    // fresh one can be told apart from it by address.
    const auto first = pusher();
    liveRoom_->quitLiveRoom();
    EXPECT_FALSE(first->isPublishing());
    EXPECT_EQ(first->delegate(), nullptr);

    // Without a pusher the getters answer null, false or empty text, a good address is answered
    // like a missing one with -1000, and switchCamera and pausePush must return quietly.
    EXPECT_EQ(pusher(), nullptr);
    EXPECT_FALSE(liveRoom_->isPushData());
    EXPECT_FALSE(liveRoom_->frontCamera());
    EXPECT_EQ(liveRoom_->currentRTMPURL(), "");
    EXPECT_EQ(liveRoom_->startPushVideo("rtmp://push.example/live/8801"), -1000);
    liveRoom_->switchCamera();
    liveRoom_->pausePush();

    // A null view is no reason to make a pusher; only the preview on a real view brings one back.
    liveRoom_->startLocalPreview(nullptr);
    EXPECT_EQ(pusher(), nullptr);
    liveRoom_->startLocalPreview(screen);
    ASSERT_NE(pusher(), nullptr);
    EXPECT_NE(pusher(), first);
    // The fresh pusher has to be set up in full again: video configuration, pause picture,
    // microphone volume, both delegates and the preview view.
    EXPECT_EQ(pusher()->config().videoFPS, 24);
    EXPECT_EQ(pusher()->config().videoEncodeGop, 1);
    EXPECT_EQ(pusher()->config().pauseImg, "pause_publish");
    EXPECT_FLOAT_EQ(pusher()->micVolume(), 3.0f);
    EXPECT_FALSE(pusher()->mirror());
    EXPECT_EQ(pusher()->delegate(), liveRoom_);
    EXPECT_EQ(pusher()->videoProcessDelegate(), liveRoom_);
    EXPECT_EQ(pusher()->previewView()->superview(), screen);
}

TEST_F(LiveRoomPushTest, APausedPushKeepsPublishingThePausePicture) {
    ASSERT_EQ(liveRoom_->startPushVideo("rtmp://push.example/live/8801"), 0);
    liveRoom_->pausePush();
    // A pause is not a stop: isPushData stays true while the picture goes out, and resuming clears
    // the picture.
    EXPECT_TRUE(liveRoom_->isPushData());
    EXPECT_EQ(pusher()->publishedPausePicture(), "pause_publish");
    liveRoom_->resumePush();
    EXPECT_EQ(pusher()->publishedPausePicture(), "");
}

TEST_F(LiveRoomPushTest, PanelValuesAreSavedAndOnlyABeautyFilterReplacesTheKitsFilter) {
    struct Case {
        const char* name;
        std::string panelFilter;
        std::string storedFilter;
        double storedFilterLevel;
    };
    const auto& defaults = kits::BeautyManager::shareManager().settings();
    // The default filter and its level are copied into the first case here, before the loop
    // changes the manager, so they stay the expected values.
    const std::vector<Case> cases = {
        {"outside the beauty filters", "tokyo", defaults.selectedFilter, defaults.selectedFilterLevel},
        {"a beauty filter", "fennen", "fennen", 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a filter left by one case could decide the result of the next.
        kits::BeautyManager::shareManager().resetForTesting();
        auto panel = kits::BeautyPanelView::create();
        auto values = panel->values();
        values.skinDetect = false;
        values.heavyBlur = 1;
        // 0.25 and 0.75 have exact binary values, so the equality checks on the stored numbers
        // meet no rounding.
        values.colorLevel = 0.25;
        values.chinLevel = 0.75;
        values.selectedFilter = c.panelFilter;
        values.selectedFilterLevel = 0.8;
        panel->setValues(values);

        liveRoom_->syncBeautyParams(panel);

        const auto stored = storedBeautySettings();
        ASSERT_TRUE(stored.is_object());
        // The stored names differ from the panel's: heavyBlur is kept as blurShape, colorLevel as
        // whiteLevel and chinLevel as jewLevel. For "tokyo" the panel's level 0.8 is dropped
        // together with the filter.
        EXPECT_EQ(stored["skinDetectEnable"], false);
        EXPECT_EQ(stored["blurShape"], 1);
        EXPECT_EQ(stored["whiteLevel"], 0.25);
        EXPECT_EQ(stored["jewLevel"], 0.75);
        EXPECT_EQ(stored["selectedFilter"], c.storedFilter);
        EXPECT_EQ(stored["selectedFilterLevel"], c.storedFilterLevel);
        EXPECT_EQ(kits::BeautyManager::shareManager().settings().selectedFilter, c.storedFilter);
    }
}

TEST_F(LiveRoomPushTest, SavedBeautySettingsArePrettyJsonWithTheKitsTypes) {
    liveRoom_->saveBeautyParams();
    const auto bytes = store::UserDefaults::standard().dataForKey(kSaveBeautyParamsKeys);
    ASSERT_TRUE(bytes);
    // rfind from position 0 can only match at the very start, so this demands an opening brace, a
    // line break and a two-space indent before the first key.
    EXPECT_EQ(bytes->rfind("{\n  \"", 0), 0u) << *bytes;
    const auto stored = core::json::parse(*bytes);
    ASSERT_TRUE(stored.is_object());
    // An exact count, so adding or dropping a saved setting fails here and has to be deliberate.
    EXPECT_EQ(stored.size(), 32u);
    EXPECT_TRUE(stored["blurShape"].is_number_integer());
    EXPECT_TRUE(stored["skinDetectEnable"].is_boolean());
    EXPECT_TRUE(stored["blurLevel"].is_number());
    EXPECT_TRUE(stored["beautyFiltersDataSource"].is_array());
    EXPECT_TRUE(stored["filtersCHName"].is_object());
    EXPECT_TRUE(stored["selectedItem"].is_string());
}

TEST_F(LiveRoomPushTest, DefaultBeautyParamsRunsItsHandlerBeforeReturning) {
    bool ran = false;
    // The handler captures a local by reference and no run loop turns before the check, so it must
    // run inside the call.
    liveRoom_->defaultBeautyParams([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(LiveRoomPushTest, BeautyItemsLoadOnShowAndGoOnHide) {
    auto& manager = kits::BeautyManager::shareManager();
    liveRoom_->loadFUProps();
    liveRoom_->loadFUPropsItem("yuguan");
    EXPECT_EQ(manager.loadedItem(), "yuguan");
    EXPECT_TRUE(manager.filterLoaded());
    EXPECT_TRUE(manager.settings().enableMaxFaces);
    liveRoom_->destoryFUProps();
    EXPECT_EQ(manager.loadedItem(), "");
    // The whole list is compared in order, so an additional call fails too. loadFUProps accounts
    // for the first three entries, the item for the fourth and destoryFUProps for the last two.
    const std::vector<std::string> expected = {"loadItem:noitem",  "loadFilter", "setEnableMaxFaces:YES",
                                               "loadItem:yuguan",  "destoryAnimojiFaxxBundle", "destoryItems"};
    EXPECT_EQ(manager.calls(), expected);
}

TEST_F(LiveRoomPushTest, EachCameraFrameIsRenderedByTheKitOnTheVideoThreadAtWholePixels) {
    // The size is cut, not rounded: 720.9 by 1280.5 becomes 720 by 1280, where rounding would give
    // 721 wide. Input 7 comes back as 0x80000007, with the top bit set.
    const uint32_t encoded = pusher()->simulateVideoFrame(7, 720.9, 1280.5);
    EXPECT_EQ(encoded, 7u | 0x8000'0000u);
    EXPECT_EQ(kits::BeautyManager::shareManager().renderedFrames(), 1);
    EXPECT_EQ(kits::BeautyManager::shareManager().lastFrameSize(), std::make_pair(720, 1280));
}

}  // namespace vyx::live_room_push_test
