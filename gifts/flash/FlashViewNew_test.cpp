/*
 * Exercises the player through real animation files written to a temporary home, with the run loop
 * advanced by hand. The fixture's load writes a file, creates the player and records its events as
 * short strings, which the tests compare after moving time on. At the usual 20 frames per second a
 * frame lasts 50 ms, so the 40-frame animation used in many tests takes 2 seconds per pass. Other
 * tests check file lookup, images, scale and offset without playing anything.
 */
#include "gifts/flash/FlashViewNew.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/ui/Window.h"
#include "testing/FlashFileWriter.h"
#include "testing/TestEnvironment.h"

namespace vyx::flash_view_new_test_cpp {

using testing::FlashFileSpec;
using testing::FlashKeyFrameSpec;

// Recorded events begin with their number: 0 start, 1 frame, 2 loop, 3 stop, 4 mark. Players made
// by load are kept in `players` so that TearDown can stop them.
class FlashViewNewTest : public testing::AppTest {
protected:
    std::filesystem::path folder() const { return home() / "anims"; }
    std::filesystem::path bundle() const { return home() / "Package"; }
    std::vector<std::string> events;
    std::vector<std::shared_ptr<FlashViewNew>> players;

    // A playing player lives until it stops.
    void TearDown() override {
        // Stopping reports to the handler, which writes into `events`, so this has to happen while
        // the fixture still exists.
        for (const auto& player : players) player->stop();
        AppTest::TearDown();
    }

    void SetUp() override {
        AppTest::SetUp();
        auto settings = store::Settings::current();
        // Points the package at an empty place under the test's home, so a lookup there finds what
        // the test wrote and nothing else.
        settings.bundlePath = bundle().string();
        store::Settings::setCurrent(settings);
    }

    static std::string pngOf(int width, int height) {
        // Four bytes per pixel, all of the same value; the tests look at the image's size and
        // presence, not its colours.
        return ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(width * height * 4, 200))->pngData();
    }

    // One animation "anim" of one layer whose key frame covers every frame.
    static FlashFileSpec oneLayer(std::uint16_t frames, std::uint16_t frameRate = 20) {
        FlashFileSpec spec;
        spec.frameRate = frameRate;
        spec.textures = {"a.png"};
        FlashKeyFrameSpec key;
        key.duration = frames;
        spec.anims.push_back({"anim", frames, {{{key}}}});
        return spec;
    }

    std::shared_ptr<FlashViewNew> load(const FlashFileSpec& spec, const std::string& name = "gift") {
        writeFile(folder() / (name + ".flabin"), testing::flabinBytes(spec));
        auto player = FlashViewNew::initWithFlashName(name, folder());
        if (player) {
            players.push_back(player);
            // Gives "1:39" for frame 39, "2:1" for the first completed loop, "4:second@1" for a
            // mark and a bare "0" or "3" for events without data. The handler is attached after
            // loading, so it records playback alone.
            player->setOnEventBlock([this](std::int32_t event, const core::Json& data) {
                std::string text = std::to_string(event);
                if (event == FlashViewEventMark)
                    text += ":" + data["mark"].get<std::string>() + "@" + data["index"].dump();
                else if (!data.is_null())
                    text += ":" + data.dump();
                events.push_back(text);
            });
        }
        return player;
    }

    // Events of one kind, in order.
    std::vector<std::string> only(char kind) const {
        std::vector<std::string> kept;
        // Comparing one character is enough because the event numbers used here have a single
        // digit.
        for (const auto& event : events)
            if (event[0] == kind) kept.push_back(event);
        return kept;
    }

    static void advanceMs(double ms) { core::RunLoop::main().advance(ms / 1000); }
};

TEST_F(FlashViewNewTest, FileIsSearchedInThePackageFirstAndJsonFirstWithinOnePlace) {
    // Each file's animation is named after its place and format, so the loaded name tells which
    // file won.
    auto named = [](const char* animName) {
        auto spec = oneLayer(4);
        spec.anims[0].animName = animName;
        return spec;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::filesystem::path, std::string>> files;  // relative to home
        const char* expected;                                              // nullptr: no player
    };
    std::vector<Case> cases = {
        {"package binary over folder JSON",
         {{"Package/gift.flabin", testing::flabinBytes(named("package-bin"))},
          {"anims/gift.flajson", testing::flajsonDocument(named("folder-json")).dump()}},
         "package-bin"},
        {"package JSON over package binary",
         {{"Package/gift.flabin", testing::flabinBytes(named("package-bin"))},
          {"Package/gift.flajson", testing::flajsonDocument(named("package-json")).dump()}},
         "package-json"},
        {"folder JSON over folder binary",
         {{"anims/gift.flabin", testing::flabinBytes(named("folder-bin"))},
          {"anims/gift.flajson", testing::flajsonDocument(named("folder-json")).dump()}},
         "folder-json"},
        {"folder binary alone", {{"anims/gift.flabin", testing::flabinBytes(named("folder-bin"))}}, "folder-bin"},
        {"no file", {}, nullptr},
        {"a damaged file", {{"anims/gift.flabin", "\x14"}}, nullptr},
    };
    for (const auto& c : cases) {
        // Both places are emptied for each case, or a file left by the one before could win the
        // search.
        std::filesystem::remove_all(bundle());
        std::filesystem::remove_all(folder());
        for (const auto& [path, bytes] : c.files) writeFile(home() / path, bytes);
        auto player = FlashViewNew::initWithFlashName("gift", folder());
        if (!c.expected) {
            EXPECT_FALSE(player) << c.what;
            continue;
        }
        ASSERT_TRUE(player) << c.what;
        EXPECT_TRUE(player->isInitOk());
        EXPECT_EQ(player->animNames(), std::vector<std::string>{c.expected}) << c.what;
    }
    EXPECT_FALSE(FlashViewNew::initWithFlashName("../anims/gift", folder())) << "a base name is a plain file name";
}

TEST_F(FlashViewNewTest, LoadBuildsLayersTopmostHighestAndDecodesTexturesFromTheImageFolder) {
    FlashFileSpec spec = oneLayer(4);
    spec.textures = {"a.png", "../x.png", "missing.png"};
    // Three copies of one layer, so the indices checked below can come only from their order in
    // the file: the first layer gets the highest.
    spec.anims[0].layers.resize(3, spec.anims[0].layers[0]);
    writeFile(folder() / "gift" / "a.png", pngOf(4, 2));
    // Lies exactly where "../x.png" leads from the image folder, so the refusal checked below is
    // due to the name and not to an absent file.
    writeFile(folder() / "x.png", pngOf(4, 2));
    auto player = load(spec);
    ASSERT_TRUE(player);
    std::vector<std::int32_t> indices;
    for (const auto& layer : player->rootNode()->anim("anim")->layers()) indices.push_back(layer->index());
    EXPECT_EQ(indices, (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_TRUE(player->animImageWithName("a.png"));
    EXPECT_FALSE(player->animImageWithName("../x.png")) << "not a plain file name: never read";
    EXPECT_FALSE(player->animImageWithName("missing.png"));
    EXPECT_DOUBLE_EQ(player->tool()->implicitAnimDuration, 1.0 / 20);
}

TEST_F(FlashViewNewTest, OneLoopStopsOnTheTickThatReachesTheLastFrame) {
    auto player = load(oneLayer(40));
    ASSERT_TRUE(player);
    player->play("anim", 1);
    std::weak_ptr<FlashViewNew> weak = player;
    // With the test's own references gone, the display link's callback is what keeps the player
    // alive. TearDown then has nothing left to stop, so the animation must end by itself.
    player.reset();
    players.clear();
    ASSERT_TRUE(weak.lock()) << "the display link holds a playing player";
    EXPECT_EQ(events, std::vector<std::string>{"0"});
    // Frame 39 is due at 39 * 50 = 1950 ms, and the single pass ends there without waiting for
    // that frame's own 50 ms to run out.
    advanceMs(2100);
    EXPECT_EQ(events.back(), "3");
    EXPECT_TRUE(only('2').empty());
    auto frames = only('1');
    EXPECT_EQ(frames.front(), "1:0");
    EXPECT_EQ(frames.back(), "1:39");
    // The two extra events are the start and the stop; a final pass adds no loop event.
    EXPECT_EQ(events.size(), frames.size() + 2);
    EXPECT_FALSE(weak.lock()) << "stopped, the link lets it go";
}

TEST_F(FlashViewNewTest, LoopsAreReportedUntilTheAskedNumberStops) {
    auto player = load(oneLayer(40));
    player->play("anim", 3);
    // The passes end at about 1950, 3950 and 5950 ms. The third one shows up as the stop, which
    // leaves two loop events.
    advanceMs(6100);
    EXPECT_EQ(only('2'), (std::vector<std::string>{"2:1", "2:2"}));
    EXPECT_EQ(only('3').size(), 1u);
    EXPECT_EQ(events.back(), "3");

    events.clear();
    player->play("anim", 0);
    // A fourth pass ends at about 7950 ms, and with a total of 0 no count stops it.
    advanceMs(8100);
    EXPECT_EQ(only('2'), (std::vector<std::string>{"2:1", "2:2", "2:3", "2:4"})) << "endless";
    EXPECT_TRUE(only('3').empty());
    player->stop();
    EXPECT_EQ(events.back(), "3");
}

TEST_F(FlashViewNewTest, FrameIndexFollowsElapsedTime) {
    auto player = load(oneLayer(40));
    player->play("anim", 1);
    advanceMs(120);
    EXPECT_EQ(only('1').back(), "1:2") << "20 fps: 120 ms in, frame 2";
}

TEST_F(FlashViewNewTest, RangeOutsideTheAnimationOrReversedPlaysAllOfIt) {
    struct Case {
        std::int32_t from, to;
    };
    // The first pair has both ends out of bounds. The others are valid indices in the wrong order,
    // whose lengths would come out as 0 and -24.
    const std::vector<Case> cases = {{-5, 999}, {11, 10}, {30, 5}};
    auto player = load(oneLayer(40));
    for (const auto& c : cases) {
        events.clear();
        player->play("anim", 1, c.from, c.to);
        advanceMs(2100);
        auto frames = only('1');
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), "1:0") << c.from << ".." << c.to;
        EXPECT_EQ(frames.back(), "1:39") << c.from << ".." << c.to;
        for (const auto& frame : frames) EXPECT_LE(std::stoi(frame.substr(2)), 39) << c.from << ".." << c.to;
        EXPECT_EQ(events.back(), "3");
    }
}

TEST_F(FlashViewNewTest, MarkOnTheRangesFirstFrameIsRaisedAtTheWrapNotAtTheStart) {
    auto spec = oneLayer(4);
    // `key` refers into the vector that grows below, so it is filled in before push_back may move
    // the elements.
    auto& key = spec.anims[0].layers[0].keyFrames[0];
    key.duration = 1;
    key.mark = "first";
    FlashKeyFrameSpec rest;
    rest.frameIndex = 1;
    rest.duration = 3;
    rest.mark = "second";
    spec.anims[0].layers[0].keyFrames.push_back(rest);
    auto player = load(spec);
    // Two loops are needed: with one, playback would stop on frame 3, before the wrap that raises
    // the first frame's mark.
    player->play("anim", 2);
    // At 190 ms frame 3 is showing and the wrap is due at 200 ms; the next 30 ms carry playback
    // past it.
    advanceMs(190);
    EXPECT_EQ(only('4'), std::vector<std::string>{"4:second@1"});
    advanceMs(30);
    EXPECT_EQ(only('4'), (std::vector<std::string>{"4:second@1", "4:first@0"}));
}

TEST_F(FlashViewNewTest, PauseHoldsTheFrameAndResumeGoesOnFromIt) {
    auto player = load(oneLayer(40));
    auto window = ui::Window::create();
    // The player is put into a window first because leaving one is what pauses it.
    window->addSubview(player);
    player->play("anim", 1);
    advanceMs(120);
    player->removeFromSuperview();
    EXPECT_TRUE(player->isPaused());
    advanceMs(5000);
    EXPECT_EQ(only('1').back(), "1:2");
    window->addSubview(player);
    EXPECT_FALSE(player->isPaused());
    // Playing time is now 120 + 40 = 160 ms, which is frame 3. Counting the 5000 ms away as well
    // would have landed elsewhere in the animation.
    advanceMs(40);
    EXPECT_EQ(only('1').back(), "1:3") << "not frame 100";
}

TEST_F(FlashViewNewTest, StopOnAnIdlePlayerStillReportsTheStop) {
    auto player = load(oneLayer(40));
    // stop does not ask whether anything plays, and TearDown depends on that when it stops every
    // kept player.
    player->stop();
    EXPECT_EQ(events, std::vector<std::string>{"3"});
}

TEST_F(FlashViewNewTest, SingleFrameAnimationCompletesALoopEachFrame) {
    auto player = load(oneLayer(1));
    player->play("anim", 3);
    // Frame times run out at 50, 100 and 150 ms, giving two loop events and the stop. The frame
    // event comes once, since the index stays 0.
    advanceMs(200);
    EXPECT_EQ(events, (std::vector<std::string>{"0", "1:0", "2:1", "2:2", "3"}));
}

TEST_F(FlashViewNewTest, NothingPlaysWithoutFramesOrUnderAnUnknownName) {
    auto spec = oneLayer(40);
    spec.anims.push_back({"empty", 0, {}});
    auto player = load(spec);
    player->play("empty", 1);
    player->play("unknown", 1);
    advanceMs(100);
    // Not even a start event: play gives up before it reports anything.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(FlashViewNewTest, ScaleModesFitTheDesignSize) {
    struct Case {
        unsigned mode;
        ui::Size frame;
        ui::Point scale;
    };
    std::vector<Case> cases = {
        {0, {360, 640}, {0.5, 0.5}},
        {1, {360, 720}, {0.5625, 0.5625}},
        {2, {360, 720}, {0.5, 0.5625}},
        {3, {360, 720}, {1, 1}},
    };
    auto player = load(oneLayer(4));
    for (const auto& c : cases) {
        // The frame comes first because setScaleMode reads the player's size at the moment of the
        // call.
        player->setFrame({{0, 0}, c.frame});
        player->setScaleMode(c.mode, {720, 1280});
        EXPECT_EQ(player->scale(), c.scale) << "mode " << c.mode;
    }
}

TEST_F(FlashViewNewTest, PlayingDrawsIntoTheInnerViewAndStopTakesTheDrawingAway) {
    writeFile(folder() / "gift" / "a.png", pngOf(4, 2));
    auto player = load(oneLayer(40));
    player->setFrame({0, 0, 360, 640});
    player->setScaleMode(0, {720, 1280});
    player->play("anim", 0);
    // Long enough for one tick of the 60 Hz link, about 17 ms, which draws the first frame.
    advanceMs(20);
    // A reference to the layer's live list, so the same variable shows the removal after the stop.
    const auto& drawing = player->animView()->layer()->sublayers();
    ASSERT_EQ(drawing.size(), 1u);
    // The 4 x 2 image at scale 0.5.
    EXPECT_EQ(drawing[0]->bounds(), ui::Rect(0, 0, 2, 1));
    player->stop();
    EXPECT_TRUE(drawing.empty());
}

TEST_F(FlashViewNewTest, ImagesOutsideTheTextureListAreFoundByNameOnlyNextToABinaryFile) {
    // This image is in neither file's texture list and stays in place for both halves, so the
    // file's format is the one thing that differs.
    writeFile(folder() / "gift" / "late.png", pngOf(2, 2));
    writeFile(folder() / "gift.flabin", testing::flabinBytes(oneLayer(4)));
    auto binary = FlashViewNew::initWithFlashName("gift", folder());
    ASSERT_TRUE(binary);
    EXPECT_TRUE(binary->animImageWithName("late.png"));

    std::filesystem::remove(folder() / "gift.flabin");
    writeFile(folder() / "gift.flajson", testing::flajsonDocument(oneLayer(4)).dump());
    auto json = FlashViewNew::initWithFlashName("gift", folder());
    ASSERT_TRUE(json);
    EXPECT_FALSE(json->animImageWithName("late.png"));
}

TEST_F(FlashViewNewTest, ReloadStopsQuietlyAndAFailedOneLeavesNothingToPlay) {
    auto player = load(oneLayer(40));
    player->play("anim", 0);
    advanceMs(100);
    auto other = oneLayer(10);
    other.anims[0].animName = "other";
    writeFile(folder() / "other.flabin", testing::flabinBytes(other));
    // Drops the start and frame events recorded so far, so anything found later was caused by the
    // reload.
    events.clear();
    EXPECT_TRUE(player->reload("other", folder()));
    EXPECT_TRUE(events.empty()) << "no stop event";
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->animNames(), std::vector<std::string>{"other"});

    EXPECT_FALSE(player->reload("missing", folder()));
    EXPECT_TRUE(player->isInitOk()) << "keeps the earlier value";
    EXPECT_TRUE(player->animNames().empty());
    // The old tree is dropped before the new file is looked for, so after the failure even the
    // animation that loaded earlier is gone.
    player->play("other", 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(FlashViewNewTest, OffsetFollowsTheOrientationAndThePositionMask) {
    // The main screen is 375 x 667; the player 360 x 640.
    struct Case {
        unsigned design, current, mask;
        ui::Point offset;
    };
    // The sides differ by 667 - 375 = 292, half of which is 146. Mask 0x0A uses 667 - 360 = 307
    // and 640 - 667 = -27, and orientation 2 flips the signs. The last two rows keep the caller's
    // own offset, because the design orientation matches or is 0.
    std::vector<Case> cases = {
        {2, 1, 0x30, {146, -146}},
        {2, 1, 0x0A, {307, -27}},
        {1, 2, 0x30, {-146, 146}},
        {1, 2, 0x0A, {-307, 27}},
        {2, 1, 0x00, {0, 0}},
        {2, 3, 0x30, {0, 0}},
        {1, 1, 0x30, {5, 6}},
        {0, 2, 0x30, {5, 6}},
    };
    for (const auto& c : cases) {
        // A new player for each case, because the setters ignore a value equal to the present one.
        auto player = load(oneLayer(4));
        player->setFrame({0, 0, 360, 640});
        player->setAnimOffset({5, 6});
        // This setter computes nothing by itself, so it goes before the orientation change that
        // works out the offset.
        player->setDesignScreenOrientation(c.design);
        player->setAnimPosMask(c.mask);
        player->setScreenOrientation(c.current);
        EXPECT_EQ(player->animOffset(), c.offset) << c.design << " " << c.current << " " << c.mask;
    }
}

TEST_F(FlashViewNewTest, StopAtFrameIndexLeavesThatFrameShown) {
    writeFile(folder() / "gift" / "a.png", pngOf(4, 2));
    auto player = load(oneLayer(40));
    player->setFrame({0, 0, 360, 640});
    player->setScaleMode(0, {720, 1280});
    player->play("anim", 0);
    advanceMs(20);
    player->stopAtFrameIndex(5, "anim");
    EXPECT_EQ(events.back(), "3");
    // Work still queued from the stop gets its chance to run; the frame drawn afterwards has to
    // outlast it.
    core::RunLoop::main().drain();
    EXPECT_FALSE(player->isPlaying());
    // One layer and not two: the playing frame's layer was taken away before frame 5 was drawn.
    EXPECT_EQ(player->animView()->layer()->sublayers().size(), 1u);
}

}  // namespace vyx::flash_view_new_test_cpp
