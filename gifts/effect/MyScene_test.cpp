/*
 * Plays atlas packages written to disk through a presented scene and checks the parent's end
 * count, the sprite and the music. showAtlas() runs the main run loop until the worker's result
 * has reached the scene. From there each test moves time forward with advance(), so it can look
 * just before and just after an expected end.
 */
#include "gifts/effect/MyScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gifts/effect/EffectPackage.h"
#include "platform/core/RunLoop.h"
#include "platform/store/PropertyList.h"
#include "testing/GiftEffectPackages.h"
#include "testing/TestEnvironment.h"

namespace vyx::my_scene_test {

namespace packages = testing::GiftEffectPackages;

// Counts the ends it hears, so a test can tell a missing end from a doubled one. The sound switch
// can be changed between effects.
struct Parent : EffectSceneParent {
    bool soundOn = true;
    int ends = 0;
    bool isSwitchSoundOn() const override { return soundOn; }
    void sceneDidEndEffect() override { ++ends; }
};

class MySceneTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Gives the scene its parent before any effect starts; without one, ends would go unheard
        // and music would not play.
        scene->presentOver(*host, parent);
    }

    // Writes the package under its prefix and shows its atlas frames, once they are read.
    void showAtlas(const std::string& prefix, packages::Files files) {
        const auto folder = home() / "packages" / prefix;
        packages::writeFolder(folder, files);
        // The package's config.ini holds JSON.
        const auto config = core::Json::parse(files["config.ini"]);
        // Both values are noted before the effect starts, because a package either adds a sprite
        // or ends at once. Comparing counts also works while an older sprite is still in the
        // scene, where a test for "has children" would pass too early.
        const auto children = scene->children().size();
        const int ends = parent->ends;
        scene->showCPPGift(EffectPackage::playerDictionary(config, prefix, folder));
        EXPECT_FALSE(scene->textureAtlasUse()) << "read on a worker, not here";
        // A failed ASSERT leaves only this helper, not the test, so the tests check sprite()
        // themselves.
        ASSERT_TRUE(core::RunLoop::main().runUntil(
            [&] { return scene->children().size() != children || parent->ends != ends; }, 20));
    }
    std::shared_ptr<kits::SpriteNode> sprite() const {
        // Takes the front child only, so a test with two sprites keeps the one it needs in a
        // local.
        return scene->children().empty() ? nullptr : scene->children().front();
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }

    // The scene holds its parent weakly; this member is what keeps it alive.
    std::shared_ptr<Parent> parent = std::make_shared<Parent>();
    // Differs from the 360 x 640 scene on purpose of the checks below, which expect sizes and
    // positions in scene units.
    std::shared_ptr<ui::View> host = ui::View::create({0, 0, 375, 667});
    std::shared_ptr<MyScene> scene = MyScene::create(MyScene::kEffectSize);
};

TEST_F(MySceneTest, AtlasFramesPlayInNumberOrderSkippingNamesWithoutATexture) {
    showAtlas("7001", packages::atlas("7001", {"10.png", "2.png", "5@2x.png", "1.png"},
                                      {{"rate", 0.5}, {"repeat", 1}}));
    EXPECT_EQ(scene->animationArr(), (std::vector<std::string>{"10", "2", "5@2x", "1"}));
    EXPECT_EQ(scene->dataArr(), (std::vector<std::string>{"1", "2", "5@2x", "10"}));
    ASSERT_TRUE(sprite());
    const auto atlas = scene->textureAtlasUse();
    EXPECT_FALSE(atlas->textureNamed("5@2x")) << "the atlas knows that entry as 5";
    std::vector<kits::SpriteTexturePtr> shown;
    // Reads the texture at 0, 0.5 and 1 second and checks for an early end at 0.49, 0.99 and 1.49.
    // The end is due at 1.5; a slot kept for "5@2x" would move it to 2.
    for (int step = 0; step < 3; ++step) {
        shown.push_back(sprite()->texture());
        advance(0.49);
        EXPECT_EQ(parent->ends, 0);
        advance(0.01);
    }
    EXPECT_EQ(shown, (std::vector<kits::SpriteTexturePtr>{atlas->textureNamed("1"), atlas->textureNamed("2"),
                                                          atlas->textureNamed("10")}));
    EXPECT_EQ(parent->ends, 1) << "three textures of half a second";
}

TEST_F(MySceneTest, TwentyFramesAtATenthRepeatedTwiceEndAtFourSecondsAndLeaveTheScene) {
    showAtlas("7001", packages::atlas("7001", packages::frameNames(20), {{"rate", 0.1}, {"repeat", 2}}));
    ASSERT_TRUE(sprite());
    EXPECT_TRUE(scene->isPlayingEffect());
    // 20 frames x 0.1 seconds x 2 rounds make 4 seconds, checked here from both sides.
    advance(3.99);
    EXPECT_EQ(parent->ends, 0);
    advance(0.02);
    EXPECT_EQ(parent->ends, 1);
    EXPECT_FALSE(sprite());
    EXPECT_FALSE(scene->textureAtlasUse());
    EXPECT_TRUE(scene->animationArr().empty());
    // Leaves time for a second, wrong report to show up.
    advance(10);
    EXPECT_EQ(parent->ends, 1);
}

TEST_F(MySceneTest, AnAtlasClaimingAnHourOrMoreEndsAtSixtySeconds) {
    struct Case {
        const char* what;
        core::Json config;
    };
    // With ten frames these claim 10 x 360 = 3600 seconds and 10 x 0.1 x 1000000 = 1000000
    // seconds, both far past the limit.
    const std::vector<Case> cases = {
        {"an hour of frames", {{"rate", 360}, {"repeat", 1}}},
        {"a million repeats", {{"rate", 0.1}, {"repeat", 1000000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the count starts again for each.
        parent->ends = 0;
        showAtlas("7001", packages::atlas("7001", packages::frameNames(10), c.config));
        ASSERT_TRUE(sprite());
        advance(MyScene::kMaxAtlasSeconds - 0.01);
        EXPECT_EQ(parent->ends, 0);
        EXPECT_TRUE(sprite());
        // The limit counts from the moment the sprite is shown, so the time spent loading the
        // package does not shift it.
        advance(0.01);
        EXPECT_EQ(parent->ends, 1);
        EXPECT_FALSE(sprite()) << "the sprite leaves too";
    }
}

TEST_F(MySceneTest, AFrameWiderThanTheSceneIsFittedToItsWidthAndEveryFrameIsCentred) {
    struct Case {
        double width, height;
        ui::Size shown;
    };
    // The first is halved both ways, the second is narrower than the scene and keeps its size, and
    // the third shows that the height follows the width instead of filling the scene.
    const std::vector<Case> cases = {{720, 1280, {360, 640}}, {300, 500, {300, 500}}, {720, 100, {360, 50}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        showAtlas("7001", packages::atlas("7001", {"1.png"}, {{"rate", 0.1}, {"repeat", 1}}, c.width, c.height));
        ASSERT_TRUE(sprite());
        EXPECT_EQ(sprite()->size(), c.shown);
        EXPECT_EQ(sprite()->position(), (ui::Point{180, 320}));
        // The single frame lasts 0.1 seconds, so its sprite has left before the next case looks
        // for its own.
        advance(0.2);
    }
}

TEST_F(MySceneTest, MusicPlaysOnlyWithTheParentsSoundOnLoopingRepeatTimesAtEightTenths) {
    struct Case {
        const char* what;
        bool soundOn;
        std::string music;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"sound on", true, packages::mp3(), true},
        {"sound off", false, packages::mp3(), false},
        {"a file that is no MP3", true, "not music", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        parent->soundOn = c.soundOn;
        auto files = packages::atlas("7001", packages::frameNames(3), {{"rate", 0.1}, {"repeat", 2}});
        files["7001.mp3"] = c.music;
        showAtlas("7001", files);
        ASSERT_TRUE(sprite()) << "the frames play with or without music";
        // A copy of the pointer, because stop() resets the scene's own and the player must still
        // be there to be asked afterwards.
        const auto music = scene->backgroundMusicPlayer();
        ASSERT_EQ(music != nullptr, c.plays);
        if (music) {
            EXPECT_TRUE(music->isPlaying());
            EXPECT_EQ(music->numberOfLoops(), 2);
            EXPECT_DOUBLE_EQ(music->volume(), 0.8);
        }
        // Three frames of 0.1 seconds, played twice, end at 0.6, well within this second.
        advance(1);
        if (music) {
            EXPECT_FALSE(music->isPlaying()) << "the music stops with the effect";
        }
    }
}

TEST_F(MySceneTest, AnAtlasEndingAfterStopChangesNothingForTheEffectAfterIt) {
    showAtlas("7001", packages::atlas("7001", packages::frameNames(10), {{"rate", 0.1}, {"repeat", 1}}));
    // Held strongly, so its parent can still be checked once it has left the scene.
    const auto first = sprite();
    scene->stop();
    EXPECT_EQ(parent->ends, 1);
    EXPECT_TRUE(first->hasActions()) << "a running sprite plays on";

    showAtlas("7002", packages::atlas("7002", packages::frameNames(10), {{"rate", 0.2}, {"repeat", 1}}));
    // The first sprite's 10 x 0.1 = 1 second is over, but its effect number is out of date, so the
    // count stays at 1. The second effect needs 10 x 0.2 = 2 seconds and is only halfway.
    advance(1.01);
    EXPECT_EQ(first->parent(), nullptr) << "the first sprite leaves the scene";
    EXPECT_EQ(parent->ends, 1);
    EXPECT_TRUE(scene->isPlayingEffect());
    EXPECT_TRUE(scene->textureAtlasUse());
    advance(1);
    EXPECT_EQ(parent->ends, 2);
}

TEST_F(MySceneTest, AnAtlasOverThePixelBudgetEndsAtOnceAsDamagedAndTheNextOnePlays) {
    // Four sheets of 9 megapixels each under their own paths: 36 in all, over the 32 of the
    // budget.
    const std::string big = packages::png(3000, 3000);
    packages::Files files = {{"config.ini", packages::config({{"rate", 0.5}, {"repeat", 1}})}};
    core::Json images = core::Json::array();
    for (int n = 1; n <= 4; ++n) {
        const std::string path = std::to_string(n) + "_sheet.png";
        files[path] = big;
        const core::Json entry = {{"name", std::to_string(n) + ".png"},
                                  {"textureRect", "{{0, 0}, {3000, 3000}}"},
                                  {"spriteSourceSize", "{3000, 3000}"}};
        images.push_back({{"path", path}, {"size", "{3000, 3000}"}, {"subimages", {entry}}});
    }
    files["gift.plist"] = store::PropertyList::xml({{"images", images}}).value_or("");
    showAtlas("gift", files);
    // Three of the sheets, 27 megapixels, would fit the budget, yet no sprite is expected: the
    // package is refused as a whole, not played with the frames that fit.
    EXPECT_EQ(parent->ends, 1) << "a damaged package ends at once";
    EXPECT_FALSE(sprite());

    // Shows that the pixels counted for the refused package do not weigh on the next atlas.
    showAtlas("7001", packages::atlas("7001", packages::frameNames(2), {{"rate", 0.5}, {"repeat", 1}}));
    ASSERT_TRUE(sprite());
    EXPECT_TRUE(scene->isPlayingEffect());
    EXPECT_EQ(parent->ends, 1);
}

}  // namespace vyx::my_scene_test
