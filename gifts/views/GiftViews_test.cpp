/*
 * Tests the effect player by feeding it gift entries and ending effects by hand with
 * effectDidFinish, so no test waits for a real animation. What played is read from playedEffects,
 * which grows over the player's life, and what waits from queuedEffects. Each test gets its own
 * player with queueing, effects and sound switched on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/popups/PopupHelper.h"
#include "gifts/views/TarnAnimationView.h"
#include "testing/MainWindowTest.h"

namespace vyx::gift_views_test {

class GiftViewsTest : public vyx::testing::MainWindowTest {
protected:
    void TearDown() override {
        // The popup helper is shared by the whole process, so it is reset before the window goes;
        // otherwise a popup could carry over into the next test.
        PopupHelper::sharedInstance()->resetForTesting();
        MainWindowTest::TearDown();
    }
};

// The giftinfo argument may be any JSON value, which lets cases pass an empty object or a plain
// string in its place.
core::Json receivedGift(core::Json giftinfo) { return {{"userid", "20001"}, {"giftinfo", std::move(giftinfo)}}; }

class EffectPlayerTest : public GiftViewsTest {
protected:
    void SetUp() override {
        GiftViewsTest::SetUp();
        player_ = TarnAnimationView::create({0, 0, 375, 667});
        player_->initAniView();
        // With all three switches on, an entry that doesn't play was refused for its content or by
        // a switch the test itself turned off.
        player_->setIsQueue(true);
        player_->setAniPlaying(true);
        player_->setIsSwitchSoundOn(true);
    }
    // The same id gives an equal entry each time, so tests can compare the player's state with a
    // fresh call.
    static core::Json effect(const std::string& giftid) {
        return receivedGift({{"giftid", giftid}, {"gifturl", "https://img.vyxlive.example/gift/" + giftid + ".zip"},
                             {"version", "1"}});
    }
    std::shared_ptr<TarnAnimationView> player_;
};

// One usable name is enough: a package address or a gift id, as text or number. Empty and null
// values count as absent, and a version alone starts nothing.
TEST_F(EffectPlayerTest, AnEntryNamingNeitherPackageNorGiftPlaysNothing) {
    struct Case {
        const char* name;
        core::Json gift;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"a mount with an empty car", receivedGift(core::Json::object()), false},
        {"empty texts", receivedGift({{"gifturl", ""}, {"giftid", ""}, {"version", "3"}}), false},
        {"null names", receivedGift({{"gifturl", nullptr}, {"giftid", nullptr}}), false},
        {"no giftinfo", {{"userid", "20001"}}, false},
        {"giftinfo that is no object", receivedGift("rocket"), false},
        {"no dictionary", core::Json::array({1, 2}), false},
        {"only the package address", receivedGift({{"gifturl", "https://img.vyxlive.example/gift/5.zip"}}), true},
        {"only the gift id", receivedGift({{"giftid", "5"}}), true},
        {"a gift id as a number", receivedGift({{"giftid", 5}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the effect of the case before; otherwise a playable entry would wait in the queue
        // instead of starting.
        player_->stop();
        const size_t playedBefore = player_->playedEffects().size();
        player_->playgame(c.gift);
        // The list of played effects isn't emptied by stop, so each case compares the growth: 1 if
        // the entry played, 0 if not.
        EXPECT_EQ(player_->playedEffects().size() - playedBefore, c.plays ? 1u : 0u);
        EXPECT_TRUE(player_->queuedEffects().empty());
    }
}

// The first effect starts at once and two wait. Each finish starts the next one, so the third
// finish leaves nothing playing.
TEST_F(EffectPlayerTest, EffectsPlayOneAfterAnotherInArrivalOrder) {
    player_->playgame(effect("1"));
    player_->playgame(effect("2"));
    player_->playgame(effect("3"));
    EXPECT_EQ(player_->currentEffect(), effect("1"));
    EXPECT_EQ(player_->queuedEffects().size(), 2u);
    player_->effectDidFinish();
    EXPECT_EQ(player_->currentEffect(), effect("2"));
    player_->effectDidFinish();
    player_->effectDidFinish();
    EXPECT_TRUE(player_->currentEffect().is_null());
    EXPECT_EQ(player_->playedEffects(), (std::vector<core::Json>{effect("1"), effect("2"), effect("3")}));
}

// Effect 2 is waiting and effect 3 arrives while effects are off; both are lost. Switching back on
// restores neither, so only 1 and 4 are in the played list.
TEST_F(EffectPlayerTest, WithEffectsOffArrivalsAreDroppedAndSwitchingOnPlaysOnlyLaterOnes) {
    player_->playgame(effect("1"));
    player_->playgame(effect("2"));
    player_->setAniPlaying(false);
    player_->playgame(effect("3"));
    EXPECT_TRUE(player_->queuedEffects().empty());

    player_->setAniPlaying(true);
    player_->effectDidFinish();
    EXPECT_TRUE(player_->currentEffect().is_null()) << "what waited or arrived while off never plays";
    player_->playgame(effect("4"));
    EXPECT_EQ(player_->playedEffects(), (std::vector<core::Json>{effect("1"), effect("4")}));
}

TEST_F(EffectPlayerTest, MusicStartsOnlyWithTheSoundOn) {
    player_->setIsSwitchSoundOn(false);
    player_->playgame(effect("1"));
    EXPECT_FALSE(player_->isMusicPlaying());
    player_->setIsSwitchSoundOn(true);
    player_->playgame(effect("2"));
    // Effect 2 was queued behind the silent effect 1. Finishing 1 starts it with the sound on, and
    // that start is what brings the music.
    player_->effectDidFinish();
    EXPECT_TRUE(player_->isMusicPlaying());
}

TEST_F(EffectPlayerTest, StopEndsTheEffectAndEmptiesTheQueue) {
    player_->playgame(effect("1"));
    player_->playgame(effect("2"));
    player_->stop();
    EXPECT_TRUE(player_->currentEffect().is_null());
    EXPECT_FALSE(player_->isMusicPlaying());
    EXPECT_TRUE(player_->queuedEffects().empty());
    // After stop the player is idle but still usable: a new effect starts at once instead of
    // joining a queue.
    player_->playgame(effect("3"));
    EXPECT_EQ(player_->currentEffect(), effect("3"));
}

}  // namespace vyx::gift_views_test
